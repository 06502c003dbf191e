#include "setup/frontend/setup_window.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "common/win32/ansi.h"
#include "common/win32/controls.h"
#include "common/win32/dpi_change.h"
#include "common/win32/failure_boundary.h"
#include "common/win32/wide.h"
#include "setup/engine/file_copy.h"
#include "setup/engine/install_dir.h"
#include "setup/engine/install_record.h"
#include "setup/engine/message.h"
#include "setup/engine/paths.h"
#include "setup/engine/program_dir_access.h"
#include "setup/engine/running_programs.h"
#include "setup/engine/setup_list.h"
#include "setup/engine/system_entries.h"
#include "setup/engine/uninstall.h"
#include "setup/frontend/about_dialog.h"
#include "setup/frontend/placement.h"
#include "setup/frontend/dir_dialog.h"
#include "setup/frontend/setup_layout.h"
#include "setup/res/resource.h"

namespace setup {
namespace {

constexpr const char* kClassName = "KitwrightSetupWindow";
constexpr const char* kWelcomeText = "This program will install Jotterwick on your computer.";
constexpr const char* kInstallText = "Please choose the directory where you want to install the program:";
constexpr const char* kCopyingText = "Copying files...";

constexpr const char* kAlreadyRunning = "You are already running an instance of ";
constexpr const char* kCannotCreate = "The directory you specified could not be created.";
constexpr const char* kCannotAccess = "An error occurred trying to access the program directory.";
constexpr const char* kTooLong =
    "The directory you specified is too long for the program's files. Please choose a shorter one.";
constexpr const char* kOthersCanChange =
    "Other users can change the files in the directory you specified, so the program there could be replaced. "
    "Please choose another one.";
constexpr const char* kInstalled = " was installed successfully.";
constexpr const char* kFatalInstall = "Sorry, a fatal error occurred while trying to install the program.";
constexpr const char* kAbortQuestion = "Are you sure you want to abort the current installation?";
constexpr const char* kLaunchUninstall =
    "I will now try to launch the uninstall program.\nWe'll see what happens...\n\n"
    "If you want to abort entirely, choose Cancel. Note that some files may remain in the program directory.";
constexpr const char* kExitQuestion = "Are you sure you want to exit Setup?";

constexpr COLORREF kNavy = RGB(0, 0, 128);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);

constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
constexpr DWORD kButton = kChild | WS_TABSTOP | BS_PUSHBUTTON;

// In tab order.
const win32::ControlDesign<layout::Place> kControls[] = {
    {kIdWelcome, "STATIC", kWelcomeText, kChild | SS_LEFT | SS_NOPREFIX, 0, false, layout::kWelcome},
    {kIdInstallLabel, "STATIC", kInstallText, kChild | SS_LEFT | SS_NOPREFIX, 0, false, layout::kInstall},  // wraps
    {kIdDirectory, "EDIT", "", kChild | WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE, false, layout::kDirectory},
    {kIdChangeDir, "BUTTON", "&Browse...", kButton, 0, false, layout::kChangeDir},
    {kIdInstall, "BUTTON", "&Install", kChild | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, true, layout::kInstallButton},
    {kIdCancel, "BUTTON", "&Cancel", kButton, 0, false, layout::kCancel},
    {kIdAbout, "BUTTON", "&About...", kButton, 0, false, layout::kAbout},
    {kIdLine2, "STATIC", "", kChild | SS_ETCHEDHORZ, 0, false, layout::kLine2},
    {kIdCopying, "STATIC", kCopyingText, kChild | SS_LEFT | SS_NOPREFIX, 0, false, layout::kCopying},
    {kIdFile, "STATIC", "", kChild | SS_LEFT | SS_NOPREFIX, 0, false, layout::kFile},
};

int Px(int twips, int dpi) { return win32::TwipsToPixelsAt(twips, dpi); }

constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
constexpr DWORD kExStyle = WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT;

// The full path of a file or directory name; unchanged when it cannot be made.
std::wstring AbsolutePath(const std::wstring& path) {
  wchar_t full[MAX_PATH] = {};
  DWORD length = GetFullPathNameW(path.c_str(), MAX_PATH, full, nullptr);
  return length > 0 && length < MAX_PATH ? std::wstring(full, length) : path;
}

void FillSolid(HDC dc, const RECT& area, COLORREF colour) {
  win32::OwnedBrush brush(CreateSolidBrush(colour));
  FillRect(dc, &area, brush.get());
}

}  // namespace

SetupWindow::SetupWindow() : doneWidth_(layout::kDoneAtStart.width) {}

SetupWindow::~SetupWindow() {
  aboutDialog_.reset();
  dirDialog_.reset();
  if (hwnd()) DestroyWindow(hwnd());  // before the members its handlers use
}

bool SetupWindow::Create() {
  HINSTANCE instance = GetModuleHandleA(nullptr);
  icon_.reset(static_cast<HICON>(LoadImageA(instance, MAKEINTRESOURCEA(IDI_SETUP), IMAGE_ICON, 0, 0, LR_DEFAULTSIZE)));
  owner_.reset(CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, instance, nullptr));
  CreateDialogLike(kClassName, kExStyle, kSetupCaption, kStyle, CW_USEDEFAULT, CW_USEDEFAULT, 0, 0, owner_.get(),
                   icon_.get());
  if (!hwnd()) return false;
  dpi_ = win32::WindowDpi(hwnd());
  SetInsideSize(hwnd(), layout::kWindowWidth, layout::kWindowHeight, dpi_);
  LoadFrameIcon();
  CreateControls();
  return true;
}

void SetupWindow::CreateControls() {
  /* all made = */ win32::CreateControls(
      hwnd(), kControls, [this](const layout::Place& place) { return PixelPlace(place, dpi_); }, dpi_);
}

void SetupWindow::PlaceControls() {
  for (const auto& design : kControls) PlaceControl(GetDlgItem(hwnd(), design.id), design.place, dpi_);
}

// The icon's drawing nearest the DPI's size: 32 pixels at 100 %.
void SetupWindow::LoadFrameIcon() {
  const int size = win32::ScaleToDpi(32, dpi_);
  frameIcon_.reset(static_cast<HICON>(
      LoadImageA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDI_SETUP), IMAGE_ICON, size, size, 0)));
  SendMessageA(hwnd(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(frameIcon_ ? frameIcon_.get() : icon_.get()));
}

// Moved to a monitor of another DPI: the fonts, the icon and the twips of
// every place and of the bar in that DPI's pixels, in the suggested rectangle.
void SetupWindow::OnDpiChanged(int dpi, LPARAM suggestedRect) {
  win32::RescaleChildren(hwnd(), dpi_, dpi, false);
  dpi_ = dpi;
  LoadFrameIcon();
  PlaceControls();
  win32::ApplySuggestedRect(hwnd(), suggestedRect);
  RedrawWindow(hwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void SetupWindow::Load(const std::wstring& arguments) {
  CenterOnScreen(hwnd());
  // Another user's Setup in their own session changes the same machine.
  instance_.emplace(kInstanceName, win32::InstanceScope::machine);
  if (instance_->AnotherIsRunning()) {
    Ask(std::string(kAlreadyRunning) + kMessageTitle, kStyleInformation);
    EndInstaller(kExitAlreadyRunning);
  }
  state_.AppPath = GetPathPart(seams::Current().places->ProgramPathWide());
  ProcessCommand(state_, arguments, *this);
  ReadSettingsFile(state_, *this);
  if (state_.Action == kActionUninstall) {
    TrustRecordedInstallation(state_, *this);
    ProcessUninstall(state_, *this);
  } else if (std::optional<std::wstring> installed = InstalledDirectory(state_.ProgramName)) {
    // An upgrade goes where the program is: a second copy elsewhere would take
    // over its one uninstall entry, and the first could never be removed.
    state_.ProgramDir = *installed;
  }
  win32::SetWideWindowText(Control(kIdDirectory), state_.ProgramDir);
}

void SetupWindow::Show() {
  ShowWindow(hwnd(), SW_SHOW);
  UpdateWindow(hwnd());
  SetForegroundWindow(hwnd());
  SetFocus(Control(kIdDirectory));
}

LRESULT SetupWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case DM_GETDEFID:  // Enter presses Install
      return MAKELONG(kIdInstall, DC_HASDEFID);
    case WM_CLOSE:
      if (Form_QueryUnload()) {
        journal_.Keep();  // ending at once keeps what was copied, without the old copies
        seams::EndProgram(exitCode_);
      }
      return 0;
    case WM_PAINT: {
      win32::PaintDC paint(hwnd());
      PaintBar(paint.dc());
      return 0;
    }
    case WM_DPICHANGED:
      win32::IgnoringFailures([&] { OnDpiChanged(win32::DpiOfChange(wParam), lParam); });
      return 0;
    case WM_PRINTCLIENT:
      PaintBar(reinterpret_cast<HDC>(wParam));
      return 0;
    default:
      return DialogLikeWindow::HandleMessage(message, wParam, lParam);
  }
}

bool SetupWindow::OnCommand(int id, int code, HWND control) {
  if (id == kIdDirectory && code == EN_SETFOCUS) textDir_GotFocus();
  DialogLikeWindow::OnCommand(id, code, control);
  return true;
}

bool SetupWindow::OnButtonClicked(int id) {
  switch (id) {
    case kIdChangeDir:
      btnChangeDir_Click();
      break;
    case kIdInstall:
      btnInstall_Click();
      break;
    case kIdCancel:
      btnCancel_Click();
      break;
    case kIdAbout:
      btnAbout_Click();
      break;
    default:  // IDCANCEL from Esc among them: nothing
      return false;
  }
  return true;
}

// The control that had the focus gets it back, so that keys typed after
// switching to the window go to it; Cancel when that one is disabled.
HWND SetupWindow::FocusOnActivation(HWND remembered) {
  HWND target = remembered && IsWindow(remembered) ? remembered : Control(kIdDirectory);
  return IsWindowEnabled(target) ? target : Control(kIdCancel);
}

void SetupWindow::PaintBar(HDC dc) const {
  const layout::Place& total = layout::kTotal;
  const layout::Place& done = layout::kDoneAtStart;
  RECT frame = PixelPlace(total, dpi_);
  FillSolid(dc, frame, kBlack);
  int border = (std::max)(1, Px(layout::kFrameBorder, dpi_));
  RECT inside{frame.left + border, frame.top + border, frame.right - border, frame.bottom - border};
  FillSolid(dc, inside, kWhite);
  RECT filled = PixelPlace({done.left, done.top, 0, done.height}, dpi_);
  filled.right = Px(done.left + static_cast<int>(std::lround(doneWidth_)), dpi_);
  IntersectRect(&filled, &filled, &inside);  // rounding never spills over the frame
  if (!IsRectEmpty(&filled)) FillSolid(dc, filled, kNavy);
}

void SetupWindow::ShowFileName(const std::string& fileName) {
  win32::SetWideWindowText(Control(kIdFile), win32::Widen(fileName));
  UpdateWindow(Control(kIdFile));
}

double SetupWindow::BarWidth() { return layout::BarRoom(); }

void SetupWindow::SetDoneWidth(double twips) {
  doneWidth_ = twips;
  RECT bar = PixelPlace(layout::kTotal, dpi_);
  InvalidateRect(hwnd(), &bar, FALSE);
  UpdateWindow(hwnd());
}

void SetupWindow::ProcessPendingEvents() { win32::PumpPendingMessages(); }

void SetupWindow::EndInstaller(unsigned exitCode) {
  state_.boolExit = true;
  exitCode_ = exitCode;
  if (hwnd()) SendMessageA(hwnd(), WM_CLOSE, 0, 0);
  seams::RethrowIfProgramEnded();
  seams::EndProgram(exitCode);
}

int SetupWindow::Ask(const std::string& text, UINT style) {
  int answer = seams::Ask(hwnd(), text, kMessageTitle, style);
  seams::RethrowIfProgramEnded();
  return answer;
}

void SetupWindow::RequestClose() {
  SendMessageA(hwnd(), WM_CLOSE, 0, 0);
  seams::RethrowIfProgramEnded();
}

// The caret goes to the end; posted, so that it comes after the dialog
// keyboard handling's select-all on Tab.
void SetupWindow::textDir_GotFocus() {
  HWND text = Control(kIdDirectory);
  int length = GetWindowTextLengthW(text);
  PostMessageW(text, EM_SETSEL, length, length);
}

void SetupWindow::btnChangeDir_Click() {
  if (!dirDialog_) dirDialog_ = std::make_unique<DirDialog>();
  std::wstring chosen = dirDialog_->Run(hwnd());
  if (!chosen.empty()) win32::SetWideWindowText(Control(kIdDirectory), chosen);
}

void SetupWindow::btnAbout_Click() {
  if (!aboutDialog_) aboutDialog_ = std::make_unique<AboutDialog>();
  // Only the working directory of the mail link: its ANSI form does.
  aboutDialog_->Run(hwnd(), frameIcon_ ? frameIcon_.get() : icon_.get(), win32::Narrow(state_.AppPath));
}

void SetupWindow::btnInstall_Click() {
  if (!IsWindowEnabled(Control(kIdInstall))) return;  // Enter while copying
  win32::OnFailure(
      [&] {
        state_.ProgramDir = win32::WideWindowText(Control(kIdDirectory));
        if (!PrepareDirectory() || !NoListedProgramRuns(state_, *this)) return;
        Install();
      },
      [&](const std::exception&) {
        Ask(kFatalInstall, kStyleStop);
        exitCode_ = kExitInstallFailed;
        RequestClose();
      });
}

// Creates the directory (one level) when nothing of its name exists and
// makes it the current one; false, after its message, for another try. A
// directory too long for the list's files is refused before it is made.
bool SetupWindow::PrepareDirectory() {
  const std::wstring typed = TypedDirectory(state_.ProgramDir);
  // A relative path means the directory as seen from here: once it is the
  // current one, the copies and the uninstall entry would read it from there.
  // With its backslash first, a bare "C:" stays the drive's root.
  const std::wstring full = AbsolutePath(AddBackslash(typed));
  if (!DirectoryFits(state_, full)) {
    Ask(kTooLong, kStyleExclamation);
    return false;
  }
  const DWORD attributes = GetFileAttributesW(typed.c_str());
  const bool exists = attributes != INVALID_FILE_ATTRIBUTES;
  if ((exists && (attributes & FILE_ATTRIBUTE_DIRECTORY) && OthersCanChange(typed)) || OthersCanMoveAway(full)) {
    Ask(kOthersCanChange, kStyleExclamation);
    return false;
  }
  if (!exists && !CreateProgramDirectory(typed)) {
    Ask(kCannotCreate, kStyleExclamation);
    return false;
  }
  if (!SetCurrentDirectoryW(full.c_str())) {
    if (!exists) /* ok = */ RemoveDirectoryW(typed.c_str());  // no stray directory is left
    Ask(kCannotAccess, kStyleExclamation);
    return false;
  }
  if (!exists) journal_.DirectoryMade(full);
  state_.ProgramDir = full;
  return true;
}

void SetupWindow::Grow() {
  SetInsideSize(hwnd(), layout::kWindowWidth, layout::kGrownWindowHeight, dpi_);
  EnableWindow(Control(kIdInstall), FALSE);
  EnableWindow(Control(kIdChangeDir), FALSE);
  RedrawWindow(hwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

void SetupWindow::Install() {
  const int problemsBefore = ProblemsShown();
  Grow();
  state_.ProgramDir = AddBackslash(state_.ProgramDir);
  CopyFiles(state_, *this, journal_);
  journal_.Keep();  // copying is done: there is no undo any more
  ProcessIcon(state_, *this);
  ProcessUninstallEntry(state_, *this);
  Ask(state_.ProgramName + kInstalled, kStyleInformation);
  EndInstaller(ProblemsShown() > problemsBefore ? kExitInstallFailed : kExitDone);
}

void SetupWindow::btnCancel_Click() {
  if (!state_.boolCopying) {
    RequestClose();
    return;
  }
  if (Ask(kAbortQuestion, kStyleExclamationYesNo) != IDYES) return;
  if (Ask(kLaunchUninstall, kStyleInformationOkCancel) == IDCANCEL) RequestClose();
  state_.Action = kActionUninstall;
  UndoInstallation(state_, journal_, *this);
}

bool SetupWindow::Form_QueryUnload() {
  if (state_.boolExit) return true;
  return Ask(kExitQuestion, kStyleExclamationOkCancel) == IDOK;
}

}  // namespace setup

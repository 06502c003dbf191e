#include "jotterwk/mainwindow/main_window.h"

#include <windowsx.h>

#include <array>
#include <cmath>
#include <cstring>
#include <stdexcept>

#include "common/win32/ansi.h"
#include "common/win32/controls.h"
#include "common/win32/dpi_change.h"
#include "common/win32/timing_trace.h"
#include "common/win32/wide.h"
#include "jotterwk/desktop/main_layout.h"
#include "jotterwk/desktop/window_presence.h"
#include "jotterwk/mainwindow/main_window_texts.h"
#include "jotterwk/res/resource.h"
#include "jotterwk/store/note_collection.h"
#include "jotterwk/store/note_text.h"
#include "jotterwk/store/note_title.h"

namespace jotterwk {
using namespace main_window_texts;
namespace {

constexpr const char* kCaption = "Jotterwick";
// The longest count the label shows, at the most notes a file holds.
constexpr const char* kWidestCount = "32767 of 32767";
// Extra height of the go-to lists' drop-down part.
constexpr int kDropDownHeight = 200;

constexpr DWORD kButton = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
constexpr DWORD kPicture = WS_CHILD | WS_VISIBLE | SS_BITMAP | SS_NOTIFY;

// In tab order; the go-to lists come first and are made by GoToList.
constexpr win32::ControlDesign<MainControl> kControls[] = {
    {IDC_BTNFIRST, "BUTTON", "<<", kButton, 0, true, MainControl::btnFirst},
    {IDC_BTNPREV, "BUTTON", "&<", kButton, 0, true, MainControl::btnPrev},
    {IDC_BTNNEXT, "BUTTON", "&>", kButton, 0, true, MainControl::btnNext},
    {IDC_BTNLAST, "BUTTON", ">>", kButton, 0, true, MainControl::btnLast},
    {IDC_TEXTNOTES, "EDIT", "",
     WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | ES_NOHIDESEL,
     WS_EX_CLIENTEDGE, false, MainControl::textNotes},
    {IDC_BTNNEW, "BUTTON", "&New", kButton, 0, false, MainControl::btnNew},
    {IDC_BTNSAVE, "BUTTON", "&Save All", kButton | WS_DISABLED, 0, true, MainControl::btnSave},
    {IDC_BTNDELETE, "BUTTON", "Delete", kButton, 0, false, MainControl::btnDelete},
    {IDC_IMGONTOP, "STATIC", "", kPicture, 0, false, MainControl::imgOnTop},
    {IDC_IMGABOUT, "STATIC", "", kPicture, 0, false, MainControl::imgAbout},
    {IDC_LBLCOUNT, "STATIC", "", WS_CHILD | WS_VISIBLE | SS_RIGHT, 0, true, MainControl::lblCount},
};

enum class MenuEntry { command, separator };
struct MenuDesign {
  MenuEntry kind;
  int id;
  const char* caption;
};
// After the hidden Undelete entry and its separator.
constexpr MenuDesign kMenu[] = {
    {MenuEntry::command, IDM_ABOUT, "&About / Tips..."},
    {MenuEntry::command, IDM_OPTIONS, "&Options...\tCtrl+O"},
    {MenuEntry::command, IDM_HELP, "&Help...\tF1"},
    {MenuEntry::separator, 0, nullptr},  // sepbar1
    {MenuEntry::command, IDM_FIND, "&Find...\tCtrl+F"},
    {MenuEntry::command, IDM_PRINTNOTE, "&Print note..."},
    {MenuEntry::command, IDM_PRINTALL, "Print all &notes..."},
    {MenuEntry::separator, 0, nullptr},  // sep4
    {MenuEntry::command, IDM_EXIT2, "E&xit"},
};
constexpr const char* kUndeleteCaption = "&Undelete note";

// Width of the text in the control's own font, in pixels.
int TextWidth(HWND control, const char* text) {
  win32::WindowDC dc(control);
  win32::Selected font(dc.dc(), reinterpret_cast<HFONT>(SendMessageA(control, WM_GETFONT, 0, 0)));
  SIZE size{};
  GetTextExtentPoint32A(dc.dc(), text, static_cast<int>(std::strlen(text)), &size);
  return size.cx;
}

// The pictures are drawn on the classic greys; they take the window's own 3D
// colours. The drawing for the DPI is used at its own size (at 96, 144 and
// 192 DPI nothing is stretched).
static_assert(win32::PictureIdForDpi(IDB_ONTOP_ON, 144) == IDB_ONTOP_ON_150 &&
              win32::PictureIdForDpi(IDB_ABOUT_NORMAL, 192) == IDB_ABOUT_NORMAL_200);
win32::OwnedBitmap LoadPicture(int id, int width, int height, int dpi) {
  return win32::OwnedBitmap(static_cast<HBITMAP>(
      LoadImageA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(win32::PictureIdForDpi(id, dpi)), IMAGE_BITMAP,
                 win32::ScaleToDpi(width, dpi), win32::ScaleToDpi(height, dpi), LR_LOADMAP3DCOLORS)));
}

win32::OwnedIcon LoadProgramIcon(int size) {
  return win32::OwnedIcon(static_cast<HICON>(
      LoadImageA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDI_JOTTERWK), IMAGE_ICON, size, size, 0)));
}

}  // namespace

// The shell shows the tray's icons at the small icon size: the drawing of
// that size, not the large one shrunk.
HICON MainWindow::TrayIconImage() {
  if (!trayImage_) trayImage_ = LoadProgramIcon(GetSystemMetrics(SM_CXSMICON));
  return trayImage_.get();
}

MainWindow::MainWindow(ProgramState& state, std::string arguments)
    : state_(state), arguments_(std::move(arguments)) {
  goTo_.SetClickHandler([this](int) { listGoTo_Click(); });
}

MainWindow::~MainWindow() { SetFatalErrorSource(nullptr); }

void MainWindow::Create() {
  // Making the window and its controls is the start of loading it: a failure
  // there is the Load handler's.
  ReportFailures("Form_Load()", [&] {
    HICON icon = LoadIconA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDI_JOTTERWK));
    // Unowned, with the app-window style: the taskbar button stays until HideFromTaskbar takes it away.
    // Dialog-like: Alt with an access key presses its button.
    HWND made = CreateDialogLike(kClassName, kMainWindowExStyle, kCaption, WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
                                 win32::TwipsToPixels(kMainLeftTwips), win32::TwipsToPixels(kMainTopTwips),
                                 win32::TwipsToPixels(kMainWidthTwips), win32::TwipsToPixels(kMainHeightTwips),
                                 nullptr, icon);
    if (!hwnd()) {
      // A window made of a foreign class of that name is not ours to keep.
      const win32::OwnedWindow foreign(made);
      throw std::runtime_error("the main window cannot be created");
    }
    SetFatalErrorSource(this);
    dpi_ = win32::WindowDpi(hwnd());
    CreateControls();
    keyPreview_.Attach(hwnd(), textNotes_, keyCommands_);
    win32::BindMessageFilter(hwnd(), *this);
    CreateOptionsMenu();
    findAndAbout_.TakeOver();
  });
  win32::TraceMark("window_and_controls");
  Form_Load();
}

void MainWindow::ShowAsLoaded(int showCommand) {
  // Started minimised (at logon, as a rule), it takes the focus from no one.
  ShowWindow(hwnd(), startMinimized_ ? SW_SHOWMINNOACTIVE : showCommand);
  UpdateWindow(hwnd());
  win32::TraceMark("first_paint");
}

namespace {
MainLayout LayoutOf(HWND window, int dpi) {
  RECT inside{};
  GetClientRect(window, &inside);
  return Layout({inside.right, inside.bottom}, dpi);
}
}  // namespace

void MainWindow::CreateControls() {
  const MainLayout layout = LayoutOf(hwnd(), dpi_);
  const Place& list = layout[MainControl::listGoTo];
  goTo_.Create(hwnd(), list.left, list.top, list.width, win32::ScaleToDpi(kDropDownHeight, dpi_), IDC_LISTGOTO0,
               win32::DialogFontAt(dpi_));
  // Made where the layout puts them: each later move of a control costs
  // several messages and a round trip to the server under Wine. A window too
  // small for the whole layout makes them with no size, for PlaceControls.
  const bool placedNow = layout.reach == LayoutReach::everything;
  auto placeOf = [&](MainControl control) {
    const Place& p = layout[control];
    return placedNow ? RECT{p.left, p.top, p.left + p.width, p.top + p.height} : RECT{};
  };
  if (!win32::CreateControls(hwnd(), kControls, placeOf, dpi_)) throw std::runtime_error("cannot create the controls");
  btnFirst_ = Control(IDC_BTNFIRST);
  btnPrev_ = Control(IDC_BTNPREV);
  btnNext_ = Control(IDC_BTNNEXT);
  btnLast_ = Control(IDC_BTNLAST);
  textNotes_ = Control(IDC_TEXTNOTES);
  btnNew_ = Control(IDC_BTNNEW);
  btnSave_ = Control(IDC_BTNSAVE);
  btnDelete_ = Control(IDC_BTNDELETE);
  imgOnTop_ = Control(IDC_IMGONTOP);
  imgAbout_ = Control(IDC_IMGABOUT);
  lblCount_ = Control(IDC_LBLCOUNT);
  if (placedNow) FitCountLabel();
  else PlaceControls();
  // Notes of any length (the control's default stops at 30,000 or 32,767 characters).
  SendMessageA(textNotes_, EM_SETLIMITTEXT, 0, 0);
  editorLook_.SetDpi(dpi_);
  LoadPictures();
}

// The pictures are drawn anew for the DPI when next shown; the icons now.
void MainWindow::LoadPictures() {
  for (auto& picture : aboutPictures_) picture.reset();
  for (auto& picture : onTopPictures_) picture.reset();
  const int big = win32::ScaleToDpi(32, dpi_), small = win32::ScaleToDpi(16, dpi_);
  // The class's icons already have the system DPI's sizes: setting them too
  // would only hand the frame's icons to the window manager twice more.
  if (!icons_[0] && big == GetSystemMetrics(SM_CXICON) && small == GetSystemMetrics(SM_CXSMICON)) return;
  icons_[0] = LoadProgramIcon(big);
  icons_[1] = LoadProgramIcon(small);
  SendMessageA(hwnd(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icons_[0].get()));
  SendMessageA(hwnd(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icons_[1].get()));
}

// Applies the layout on every resize and on a DPI change (the controls are
// made at their places).
void MainWindow::PlaceControls() {
  const MainLayout layout = LayoutOf(hwnd(), dpi_);
  if (layout.reach == LayoutReach::nothing) return;
  // The old picture copied along would show at the new place (">>" showing
  // "<<") until the mouse passed over it: each control draws itself anew.
  auto move = [](HWND control, const Place& p) {
    // One already in place is left alone: a move costs messages and, under
    // Wine, a round trip to the server (a window shown for the first time is
    // laid out again for the size it was made at).
    const RECT now = win32::PlaceInParent(control), wanted{p.left, p.top, p.left + p.width, p.top + p.height};
    if (EqualRect(&now, &wanted)) return;
    SetWindowPos(control, nullptr, p.left, p.top, p.width, p.height, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOCOPYBITS);
  };
  if (layout.reach == LayoutReach::editorWidthOnly) {
    const RECT editor = win32::PlaceInParent(textNotes_);
    move(textNotes_, {editor.left, editor.top, layout[MainControl::textNotes].width, editor.bottom - editor.top});
  } else {
    for (const auto& design : kControls) move(Control(design.id), layout[design.place]);
    FitCountLabel();
  }
  RedrawWindow(hwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

// Moved to a monitor of another DPI: fonts, pictures and places are made
// anew for it, in the rectangle Windows suggests, then laid out for that size.
void MainWindow::OnDpiChanged(int dpi, LPARAM suggestedRect) {
  win32::IgnoringFailures([&] {
    if (dpi == dpi_) return win32::ApplySuggestedRect(hwnd(), suggestedRect);
    win32::RescaleChildren(hwnd(), dpi_, dpi, false);
    dpi_ = dpi;
    editorLook_.SetDpi(dpi);
    LoadPictures();
    ShowOnTopPicture(state_.prefs.bOnTop ? 1 : 0);
    // The control still holds the old drawing, which is gone: shown again whatever it was.
    const int aboutShown = aboutPictureShown_ < 0 ? 0 : aboutPictureShown_;
    aboutPictureShown_ = -1;
    ShowAboutPicture(aboutShown);
    win32::ApplySuggestedRect(hwnd(), suggestedRect);
    const Place list = LayoutOf(hwnd(), dpi)[MainControl::listGoTo];
    goTo_.MoveTo(list.left, list.top, list.width, win32::ScaleToDpi(kDropDownHeight, dpi), win32::DialogFontAt(dpi));
    Form_Resize();
  });
}

// The designed width cuts the longest count short in some fonts and DPIs: the
// label grows leftwards, keeping its right edge.
void MainWindow::FitCountLabel() {
  const RECT place = win32::PlaceInParent(lblCount_);
  const int needed = TextWidth(lblCount_, kWidestCount) + win32::ScaleToDpi(2, dpi_);
  if (needed <= place.right - place.left) return;
  SetWindowPos(lblCount_, nullptr, place.right - needed, place.top, needed, place.bottom - place.top,
               SWP_NOZORDER | SWP_NOACTIVATE);
}

void MainWindow::CreateOptionsMenu() {
  menuOptions_.reset(CreatePopupMenu());
  for (const auto& entry : kMenu) {
    if (entry.kind == MenuEntry::separator) AppendMenuA(menuOptions_.get(), MF_SEPARATOR, 0, nullptr);
    else AppendMenuA(menuOptions_.get(), MF_STRING, entry.id, entry.caption);
  }
}

// mnuUndelete and sepbarUndelete are shown and hidden together, at the top.
void MainWindow::ShowUndelete(bool shown) {
  if (shown == undeleteShown_) return;
  HMENU menu = menuOptions_.get();
  if (shown) {
    InsertMenuA(menu, 0, MF_BYPOSITION | MF_SEPARATOR, 0, nullptr);
    InsertMenuA(menu, 0, MF_BYPOSITION | MF_STRING, IDM_UNDELETE, kUndeleteCaption);
  } else {
    DeleteMenu(menu, 0, MF_BYPOSITION);
    DeleteMenu(menu, 0, MF_BYPOSITION);
  }
  undeleteShown_ = shown;
}

HBITMAP MainWindow::AboutPicture(int index) {
  constexpr int kIds[] = {IDB_ABOUT_NORMAL, IDB_ABOUT_HIGHLIGHT};
  if (!aboutPictures_[index]) aboutPictures_[index] = LoadPicture(kIds[index], 18, 18, dpi_);
  return aboutPictures_[index].get();
}

HBITMAP MainWindow::OnTopPicture(int index) {
  constexpr int kIds[] = {IDB_ONTOP_OFF, IDB_ONTOP_ON};
  if (!onTopPictures_[index]) onTopPictures_[index] = LoadPicture(kIds[index], 21, 20, dpi_);
  return onTopPictures_[index].get();
}

void MainWindow::ShowAboutPicture(int index) {
  // Every mouse move asks for a picture; only a change needs the control redrawn.
  if (index == aboutPictureShown_) return;
  aboutPictureShown_ = index;
  SendMessageA(imgAbout_, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(AboutPicture(index)));
}

void MainWindow::ShowOnTopPicture(int index) {
  SendMessageA(imgOnTop_, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(OnTopPicture(index)));
}

// Until the user edits it, the shown note is its stored bytes: the editor may
// not give back each byte it was handed (a NUL, an invalid byte), and showing
// is no edit.
bool MainWindow::StoreShownNote(TrailingSpaces spaces, Refusal refusal) {
  if (!editorEdited_) {
    // Storing always drops the trailing spaces (an undeleted note keeps its
    // own until then); a space byte ends no other character in either encoding.
    NoteState& note = state_.note;
    std::string& shown = note.notes.at(static_cast<size_t>(note.currentNote));
    if (spaces == TrailingSpaces::kRemoved) shown = TrimTrailingSpaces(shown);
    return true;
  }
  const ShownNoteStore stored =
      jotterwk::StoreShownNote(state_.note, win32::WideWindowText(textNotes_), codePage_, spaces);
  if (stored.outcome != StoreOutcome::kRefused) return true;
  if (refusal == Refusal::kTold) TellNoteNotStored(stored.damagedNote);
  return false;
}

std::optional<std::string> MainWindow::StoredShownNote() {
  if (!StoreShownNote()) return std::nullopt;
  return state_.note.notes.at(static_cast<size_t>(state_.note.currentNote));
}

void MainWindow::TellNoteNotStored(int damagedNote) {
  if (refusalTold_) return;
  refusalTold_ = true;
  // The title as shown, its broken character as one stand-in: its bytes as
  // they are could take the closing quote along into that character.
  const std::string text =
      damagedNote == state_.note.currentNote ? ShownNoteDamagedText(IsUtf8(state_.note.encoding))
      : damagedNote >= 0 ? NoteNotStoredText(win32::Narrow(WideEntryTitle(state_.note, damagedNote, codePage_)))
                         : std::string(kHalfCharacterNotStored);
  seams::Ask(hwnd(), text, kNoteNotStoredTitle, kNoteNotStoredStyle);
}

DataFileNotes MainWindow::NotesAsEdited() {
  const NoteState& note = state_.note;
  if (editorEdited_) return jotterwk::NotesAsEdited(note, win32::WideWindowText(textNotes_), codePage_);
  DataFileNotes stored{note.encoding, note.notes};
  stored.notes.resize(static_cast<size_t>(note.maxNote) + 1);
  return stored;
}

bool MainWindow::HasUnsavedChanges() { return IsWindowEnabled(btnSave_) != FALSE; }

void MainWindow::SetSaveEnabled(bool enabled) { EnableKeepingFocus(btnSave_, enabled); }

// A disabled control loses the focus to nothing, and the next keys would go
// nowhere: the editor takes it first.
void MainWindow::EnableKeepingFocus(HWND control, bool enabled) {
  if (!enabled) {
    if (GetFocus() == control) SetFocus(textNotes_);
    if (rememberedFocus() == control) RememberFocus(textNotes_);
  }
  EnableWindow(control, enabled ? TRUE : FALSE);
}


// --- Options menu ------------------------------------------------------------

void MainWindow::imgAbout_Click() {
  POINT at{};
  GetCursorPos(&at);
  // Without the foreground the menu would stay open when the user clicks away.
  SetForegroundWindow(hwnd());
  int chosen = TrackPopupMenu(menuOptions_.get(), TPM_RETURNCMD | TPM_LEFTALIGN | TPM_RIGHTBUTTON, at.x, at.y, 0,
                              hwnd(), nullptr);
  if (chosen != 0) OnMenuCommand(chosen);
}

void MainWindow::OnMenuCommand(int id) {
  switch (id) {
    case IDM_UNDELETE: mnuUndelete_Click(); break;
    case IDM_ABOUT: mnuAbout_Click(); break;
    case IDM_OPTIONS: mnuOptions_Click(); break;
    case IDM_HELP: mnuHelp_Click(); break;
    case IDM_FIND: mnuFind_Click(); break;
    case IDM_PRINTNOTE: mnuPrintNote_Click(); break;
    case IDM_PRINTALL: mnuPrintAll_Click(); break;
    case IDM_EXIT2: mnuExit2_Click(); break;
    default: break;
  }
}

// The mouse over the icon lights it; over its neighbours or the bare window
// it goes back to normal. The parent hears of every move through WM_SETCURSOR.
void MainWindow::OnSetCursor(HWND under) {
  if (under == imgAbout_) ShowAboutPicture(1);
  else if (under == textNotes_ || under == btnDelete_ || under == hwnd()) ShowAboutPicture(0);
}

void MainWindow::mnuAbout_Click() { findAndAbout_.ShowAbout(); }

void MainWindow::mnuHelp_Click() { findAndAbout_.ShowHelp(); }

void MainWindow::mnuFind_Click() { findAndAbout_.ShowFind(); }

void MainWindow::mnuPrintNote_Click() { findAndAbout_.PrintNoteAfterQuestion(); }

void MainWindow::PrintNoteAtOnce() { findAndAbout_.PrintNoteAtOnce(); }

void MainWindow::mnuPrintAll_Click() { findAndAbout_.PrintAllNotesAfterQuestion(); }

// --- Messages ----------------------------------------------------------------

bool MainWindow::PreTranslateMessage(MSG& message) {
  if (message.message != WM_KEYDOWN || !hwnd() || (message.hwnd != hwnd() && !IsChild(hwnd(), message.hwnd)))
    return false;
  if (message.wParam == VK_TAB) {
    if (GetKeyState(VK_CONTROL) & 0x8000) {
      // Ctrl+Tab types a tab into the note; Tab alone moves between controls.
      if (message.hwnd == textNotes_) SendMessageW(textNotes_, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(L"\t"));
      return true;
    }
    HWND from = message.hwnd;
    while (from && GetParent(from) != hwnd()) from = GetParent(from);
    HWND next = GetNextDlgTabItem(hwnd(), from, (GetKeyState(VK_SHIFT) & 0x8000) != 0);
    if (next) SetFocus(next);
    return true;
  }
  // In a dialog-like window the edit control takes Escape as a close request;
  // the key map gives Escape its meaning.
  if (message.wParam != VK_ESCAPE) return false;
  TranslateMessage(&message);  // the Escape character still comes
  // A dropped-down go-to list closes on the key-down, before the key map
  // acts on the character. The combo box itself closes it, not its edit field.
  if (SendMessageA(goTo_.Active(), CB_GETDROPPEDSTATE, 0, 0)) {
    message.hwnd = goTo_.Active();
    DispatchMessageW(&message);
  }
  return true;
}

// The control that had the focus gets it back, at first the editor.
HWND MainWindow::FocusOnActivation(HWND remembered) {
  const bool canTakeFocus = remembered && IsWindow(remembered) && IsWindowEnabled(remembered);
  return canTakeFocus ? remembered : textNotes_;
}

bool MainWindow::OnCommand(int id, int code, HWND control) {
  if (control && goTo_.Owns(control)) {
    goTo_.OnCommand(control, code);
  } else if (!control) {
    OnMenuCommand(id);
  } else if (id == IDC_TEXTNOTES) {
    if (code == EN_CHANGE) textNotes_Change();
  } else if (code == STN_CLICKED && id == IDC_IMGABOUT) {
    imgAbout_Click();
  } else if (code == STN_CLICKED && id == IDC_IMGONTOP) {
    imgOnTop_Click();
  } else {
    DialogLikeWindow::OnCommand(id, code, control);
  }
  return true;
}

bool MainWindow::OnButtonClicked(int id) {
  switch (id) {
    case IDC_BTNFIRST: btnFirst_Click(); return true;
    case IDC_BTNPREV: btnPrev_Click(); return true;
    case IDC_BTNNEXT: btnNext_Click(); return true;
    case IDC_BTNLAST: btnLast_Click(); return true;
    case IDC_BTNNEW: btnNew_Click(); return true;
    case IDC_BTNSAVE: btnSave_Click(); return true;
    case IDC_BTNDELETE: btnDelete_Click(); return true;
    default: return false;
  }
}

LRESULT MainWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SETCURSOR:
      if (LOWORD(lParam) == HTCLIENT) OnSetCursor(reinterpret_cast<HWND>(wParam));
      break;
    case WM_SYSCOMMAND:
      if ((wParam & 0xFFF0) == SC_CLOSE) {
        closeReason_ = CloseReason::frame;
        LRESULT result = DefaultHandling(message, wParam, lParam);
        closeReason_.reset();
        return result;
      }
      break;
    case WM_CLOSE:
      OnClose();
      return 0;
    case WM_QUERYENDSESSION:
      // Windows ends a program with no window in sight once it refuses, or
      // after 5 seconds: notes still to be saved bring the window out of the
      // tray first, so that the questions are seen and a Cancel holds.
      if (HasUnsavedChanges() && !IsWindowVisible(hwnd())) mnuOpen_Click();
      return Form_QueryUnload(CloseReason::shutdown) ? FALSE : TRUE;
    case WM_ENDSESSION:
      // The close handler ended the program at the query unless it was
      // reopening, or the user had not answered yet, or the save was refused:
      // Windows ends the session all the same, and the notes go to a rescue.
      if (wParam) {
        RescueUnsavedNotes();
        seams::EndProgram(0);
      }
      return 0;
    case WM_POWERBROADCAST:
      if (wParam == PBT_APMSUSPEND) SaveBeforeSleep();
      return TRUE;
    case WM_SIZE:
      Form_Resize();
      break;
    case WM_DPICHANGED:
      OnDpiChanged(win32::DpiOfChange(wParam), lParam);
      return 0;
    case WM_MOVE:
      // A move alone brings no resize, and the normal place must still be known.
      RememberNormalPlace();
      break;
    case WM_MOUSEMOVE:
      Form_MouseMove(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
      break;
    case WM_CTLCOLOREDIT:
      if (reinterpret_cast<HWND>(lParam) == textNotes_)
        return reinterpret_cast<LRESULT>(editorLook_.ColourEditor(reinterpret_cast<HDC>(wParam)));
      break;
    case WM_TIMER:
      if (wParam == kAutosaveTimerId) tmrAutosave_Timer();
      if (wParam == kTrayRetryTimerId && (tray_.AddAgain() || --trayRetriesLeft_ <= 0))
        KillTimer(hwnd(), kTrayRetryTimerId);
      return 0;
    default:
      if (message == TaskbarCreatedMessage()) {
        OnTaskbarCreated();
        return 0;
      }
      break;
  }
  return DialogLikeWindow::HandleMessage(message, wParam, lParam);
}

}  // namespace jotterwk

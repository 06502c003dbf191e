#include "jotterwk/about/about_box.h"

#include <commctrl.h>

#include <string>

#include "common/win32/dpi_change.h"
#include "common/win32/seams.h"
#include "common/win32/wide.h"
#include "common/win32/window.h"
#include "jotterwk/about/about_ids.h"
#include "jotterwk/about/tips.h"

namespace jotterwk {
namespace {

constexpr UINT_PTR kSubclassId = 1;

// Each step of the About box's procedures goes on when one fails.
using win32::IgnoringFailures;

HICON MainIcon(HWND mainWindow) {
  auto icon = reinterpret_cast<HICON>(SendMessageW(mainWindow, WM_GETICON, ICON_BIG, 0));
  if (!icon) icon = reinterpret_cast<HICON>(GetClassLongPtrW(mainWindow, GCLP_HICON));
  return icon;
}

INT_PTR OpenThroughShell(HWND owner, const std::string& file) {
  seams::Services& services = seams::Current();
  return services.shell->Execute(owner, about_box_texts::kOpenVerb, file, "", services.places->ProgramDir(),
                                 SW_SHOWNORMAL);
}

// The fixed texts are in the code page; the box is a Unicode window.
void SetItemText(HWND box, int id, const std::string& text) {
  win32::SetWideWindowText(GetDlgItem(box, id), win32::Widen(text));
}

}  // namespace

void AboutBox::Create() {
  if (!hwnd()) CreateModeless(GetModuleHandleW(nullptr), IDD_ABOUT, view_->mainWindow);
}

void AboutBox::ShowMainIcon() {
  HICON icon = MainIcon(view_->mainWindow);
  SendMessageW(hwnd(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
  SendMessageW(hwnd(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
  SendDlgItemMessageW(hwnd(), IDC_IMGICON, STM_SETICON, reinterpret_cast<WPARAM>(icon), 0);
}

// The main window has made its icon for the DPI it is shown at by now.
void AboutBox::OnDpiChanged(int) { ShowMainIcon(); }

bool AboutBox::OnInit() {
  ShowMainIcon();
  win32::SetWideWindowText(hwnd(), win32::Widen(about_texts::kCaption));
  SendDlgItemMessageW(hwnd(), IDC_LBLPROGRAMNAME, WM_SETFONT, reinterpret_cast<WPARAM>(win32::DialogBoldFontAt(dpi())), 0);
  SetItemText(hwnd(), IDC_LBLPROGRAMNAME, ProgramNameAndVersion());
  SetItemText(hwnd(), IDC_LBLCOPYRIGHT, CopyrightText());
  SetItemText(hwnd(), IDC_LBLCOMMENTS, CommentsText());
  SetItemText(hwnd(), IDC_LBLEMAIL, about_texts::kEmailAddress);
  SetItemText(hwnd(), IDC_LBLURL, about_texts::kHomePage);
  for (int id : {IDC_LBLEMAIL, IDC_LBLURL})
    SetWindowSubclass(GetDlgItem(hwnd(), id), LinkProcedure, kSubclassId, reinterpret_cast<DWORD_PTR>(this));
  return true;
}

// --- Showing -----------------------------------------------------------------

void AboutBox::ShowAbout() {
  if (!view_) return;
  IgnoringFailures([&] { Create(); });
  if (!hwnd()) return;
  if (IsIconic(view_->mainWindow)) {
    ShowInCorner();
  } else {
    ShowModalOverMainWindow();
  }
}

void AboutBox::ShowInCorner() {
  RECT box{};
  GetWindowRect(hwnd(), &box);
  int width = box.right - box.left, height = box.bottom - box.top;
  int top = GetSystemMetrics(SM_CYSCREEN) - height - win32::TwipsToPixels(about_box_texts::kAboveTaskbarTwips);
  int left = GetSystemMetrics(SM_CXSCREEN) - width;
  SetWindowPos(hwnd(), nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  ShowWindow(hwnd(), SW_SHOW);
}

void AboutBox::ShowModalOverMainWindow() {
  HWND main = view_->mainWindow;
  bool onTop = state_.prefs.bOnTop;
  IgnoringFailures([&] { view_->setOnTop(false); });
  IgnoringFailures([&] { win32::CenterForm(hwnd(), main); });
  ShowWindow(hwnd(), SW_SHOW);
  SetForegroundWindow(hwnd());
  win32::RunModal(hwnd(), main, [this] { return Visible(); });
  // The box may have gone over to another main window meanwhile.
  IgnoringFailures([&] {
    if (view_) view_->setOnTop(onTop);
  });
}

void AboutBox::Hide() {
  if (hwnd()) ShowWindow(hwnd(), SW_HIDE);
}

// --- Links -------------------------------------------------------------------

COLORREF AboutBox::LinkColour(int id) const {
  return id == hovered_ ? about_box_texts::kLinkHoverColour : about_box_texts::kLinkColour;
}

void AboutBox::SetHover(int id) {
  if (id == hovered_) return;
  hovered_ = id;
  for (int link : {IDC_LBLEMAIL, IDC_LBLURL}) InvalidateRect(GetDlgItem(hwnd(), link), nullptr, TRUE);
}

void AboutBox::OpenLink(const char* scheme, const char* address) {
  /* result = */ OpenThroughShell(hwnd(), std::string(scheme) + address);
}

void AboutBox::lblEmail_Click() { OpenLink(about_texts::kEmailScheme, about_texts::kEmailAddress); }

void AboutBox::lblURL_Click() { OpenLink(about_texts::kHomePageScheme, about_texts::kHomePage); }

void AboutBox::btnTips_Click() {
  seams::Ask(hwnd(), TipsText(), about_texts::kTipsTitle, about_box_texts::kTipsStyle);
}

LRESULT CALLBACK AboutBox::LinkProcedure(HWND label, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                         DWORD_PTR self) {
  if (message == WM_NCDESTROY) RemoveWindowSubclass(label, LinkProcedure, kSubclassId);
  if (message == WM_MOUSEMOVE)
    win32::Guarded([&] { reinterpret_cast<AboutBox*>(self)->SetHover(GetDlgCtrlID(label)); });
  if (message == WM_SETCURSOR) {
    // The hand, its hot spot at the finger tip.
    SetCursor(LoadCursor(nullptr, IDC_HAND));
    return TRUE;
  }
  return DefSubclassProc(label, message, wParam, lParam);
}

// --- Messages ----------------------------------------------------------------

bool AboutBox::OnCommand(int id, int code, HWND) {
  switch (id) {
    case IDOK:
    case IDCANCEL:  // Enter and Escape press OK
    case IDC_BTNOK: IgnoringFailures([&] { btnOK_Click(); }); break;
    case IDC_BTNTIPS: IgnoringFailures([&] { btnTips_Click(); }); break;
    case IDC_LBLEMAIL:
      if (code == STN_CLICKED) IgnoringFailures([&] { lblEmail_Click(); });
      break;
    case IDC_LBLURL:
      if (code == STN_CLICKED) IgnoringFailures([&] { lblURL_Click(); });
      break;
    default: break;
  }
  return true;
}

bool AboutBox::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result) {
  result = 0;
  switch (message) {
    case WM_MOUSEMOVE:
      SetHover(0);
      return true;
    case WM_CTLCOLORSTATIC: {
      int id = GetDlgCtrlID(reinterpret_cast<HWND>(lParam));
      if (id != IDC_LBLEMAIL && id != IDC_LBLURL) return false;
      HDC dc = reinterpret_cast<HDC>(wParam);
      SetTextColor(dc, LinkColour(id));
      SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
      result = reinterpret_cast<INT_PTR>(GetSysColorBrush(COLOR_BTNFACE));
      return true;
    }
    case WM_CLOSE:
      Hide();
      return true;
    default:
      return false;
  }
}

// --- Help --------------------------------------------------------------------

void ShowHelp(HWND mainWindow) {
  bool opened = false;
  IgnoringFailures([&] {
    opened = OpenThroughShell(mainWindow, about_box_texts::kHelpFile) > 32 ||
             OpenThroughShell(mainWindow, about_box_texts::kHtmlHelpFile) > 32;
  });
  if (!opened)
    seams::Ask(mainWindow, about_box_texts::kHelpMissing, about_box_texts::kHelpMissingTitle,
               about_box_texts::kHelpMissingStyle);
}

}  // namespace jotterwk

#include "jotterwk/find/find_window.h"

#include <commctrl.h>

#include <vector>

#include "common/win32/dpi_change.h"
#include "common/win32/failure_boundary.h"
#include "common/win32/wide.h"
#include "jotterwk/base/key_map.h"
#include "jotterwk/find/find_ids.h"
#include "jotterwk/find/find_placement.h"
#include "jotterwk/store/code_page.h"
#include "jotterwk/store/note_title.h"

namespace jotterwk {
namespace {

// Find next that the activation asks for runs once the activation is over,
// so that handing the focus back to the main window does not nest in it.
constexpr UINT kFindNextAfterActivation = WM_APP + 1;
constexpr UINT_PTR kSubclassId = 1;
const int kControlIds[] = {IDC_TEXTFIND, IDC_OPTTHISNOTE, IDC_OPTALLNOTES, IDC_BTNFIND, IDC_LISTFOUND};

// The text mapped by LCMapStringEx in the user's locale; empty when the
// mapping fails or would change its length, so that CaseFolding asks again
// character by character.
std::wstring MappedInUserLocale(std::wstring_view text, DWORD flags) {
  std::wstring mapped(text.size(), L'\0');
  const int length = static_cast<int>(text.size());
  if (length == 0 || LCMapStringEx(LOCALE_NAME_USER_DEFAULT, flags | LCMAP_LINGUISTIC_CASING, text.data(), length,
                                   mapped.data(), length, nullptr, nullptr, 0) != length)
    return std::wstring();
  return mapped;
}

// Case folding as the user's locale cases letters: the lower case of the
// upper case, so that the three sigmas (and the dotted and dotless i of
// Turkish, by their own rule) meet in one form.
CaseFolding UserLocaleFolding() {
  return CaseFolding([](std::wstring_view text) {
    return MappedInUserLocale(MappedInUserLocale(text, LCMAP_UPPERCASE), LCMAP_LOWERCASE);
  });
}

void Beep() { MessageBeep(MB_OK); }

}  // namespace

void FindWindow::Create() {
  if (hwnd()) return;
  folding_ = UserLocaleFolding();
  CreateModeless(GetModuleHandleW(nullptr), IDD_FIND, view_->mainWindow);
}

bool FindWindow::OnInit() {
  SendDlgItemMessageW(hwnd(), IDC_TEXTFIND, EM_LIMITTEXT, find_texts::kMaxSearchLength, 0);
  CheckRadioButton(hwnd(), IDC_OPTTHISNOTE, IDC_OPTALLNOTES, IDC_OPTTHISNOTE);
  SubclassControls();
  SetAlwaysOnTop(true);
  compactHeight_ = Height();
  SetHeight(compactHeight_);
  return false;
}

void FindWindow::SetAlwaysOnTop(bool value) {
  alwaysOnTop_ = value;
  /* ok = */ SetWindowPos(hwnd(), value ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

int FindWindow::Height() const {
  RECT frame{};
  GetWindowRect(hwnd(), &frame);
  return frame.bottom - frame.top;
}

void FindWindow::SetHeight(int height) {
  RECT frame{};
  GetWindowRect(hwnd(), &frame);
  SetWindowPos(hwnd(), nullptr, 0, 0, frame.right - frame.left, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  // Below the compact window's edge the list is out of sight: Tab must not
  // move the focus into it.
  HWND list = GetDlgItem(hwnd(), IDC_LISTFOUND);
  LONG style = GetWindowLongW(list, GWL_STYLE);
  SetWindowLongW(list, GWL_STYLE, height > compactHeight_ ? style | WS_TABSTOP : style & ~WS_TABSTOP);
}

// --- Showing -----------------------------------------------------------------

void FindWindow::mnuFind_Click() {
  if (!view_) return;
  Create();
  if (!hwnd()) return;
  if (!Visible()) PlaceBelowMainWindow();
  ShowWindow(hwnd(), SW_SHOW);
  // Showing a window that is already visible does not activate it.
  if (!SetForegroundWindow(hwnd())) SetActiveWindow(hwnd());
}

void FindWindow::PlaceBelowMainWindow() {
  RECT main{}, find{};
  if (!GetWindowRect(view_->mainWindow, &main) || !GetWindowRect(hwnd(), &find)) return;
  FindWindowOrigin place = PlaceFindWindow({main.left, main.top, main.right - main.left, main.bottom - main.top},
                                           find.right - find.left, find.bottom - find.top,
                                           GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
  win32::MoveWindowTo(hwnd(), place.left, place.top);
}

void FindWindow::FindFromMainWindow() {
  if (!Visible()) return mnuFind_Click();
  state_.findOnActivate = true;
  if (!SetForegroundWindow(hwnd())) SetActiveWindow(hwnd());
  SetFocus(GetDlgItem(hwnd(), IDC_TEXTFIND));
}

void FindWindow::Form_Activate() {
  if (state_.findOnActivate) {
    state_.findOnActivate = false;
    PostMessageW(hwnd(), kFindNextAfterActivation, 0, 0);
  }
  if (Visible()) SetFocus(GetDlgItem(hwnd(), IDC_TEXTFIND));
}

void FindWindow::Form_QueryUnload() {
  search_.lastFindText.clear();
  search_.findStart = 0;
  CheckRadioButton(hwnd(), IDC_OPTTHISNOTE, IDC_OPTALLNOTES, IDC_OPTTHISNOTE);
  win32::SetWideWindowText(hwnd(), win32::Widen(find_texts::kCaption));
  SetHeight(compactHeight_);
  ShowWindow(hwnd(), SW_HIDE);
}

// --- Controls ----------------------------------------------------------------

void FindWindow::textFind_Change() {
  EnableWindow(GetDlgItem(hwnd(), IDC_BTNFIND), GetWindowTextLengthW(GetDlgItem(hwnd(), IDC_TEXTFIND)) > 0);
}

void FindWindow::optAllNotes_Click() {
  if (Height() != compactHeight_) return;
  SetHeight(Height() + ListRoom());
}

int FindWindow::ListRoom() const {
  RECT list{};
  GetWindowRect(GetDlgItem(hwnd(), IDC_LISTFOUND), &list);
  return (list.bottom - list.top) + win32::TwipsToPixelsAt(find_texts::kListGapTwips, dpi());
}

void FindWindow::listFound_Click() {
  HWND list = GetDlgItem(hwnd(), IDC_LISTFOUND);
  LRESULT selected = SendMessageW(list, LB_GETCURSEL, 0, 0);
  if (selected == LB_ERR || !view_) return;
  int position = static_cast<int>(SendMessageW(list, LB_GETITEMDATA, selected, 0));
  // A result older than a Delete may stand for a position the go-to list no
  // longer has; selecting it would leave the list without a selection.
  if (view_->noteAtGoToPosition(position) < 0) return Beep();
  view_->showGoToPosition(position);
  CheckRadioButton(hwnd(), IDC_OPTTHISNOTE, IDC_OPTALLNOTES, IDC_OPTTHISNOTE);
  search_.lastFindText.clear();
  btnFind_Click();
}

// --- Find next ---------------------------------------------------------------

void FindWindow::btnFind_Click() {
  win32::OnFailure([&] { FindNext(); }, [&](const std::exception&) { Beep(); });
}

void FindWindow::FindNext() {
  std::wstring searchText = win32::WideWindowText(GetDlgItem(hwnd(), IDC_TEXTFIND));
  // Between two main windows there is no note to search.
  if (searchText.empty() || !view_) return Beep();
  if (IsDlgButtonChecked(hwnd(), IDC_OPTTHISNOTE) == BST_CHECKED) {
    if (!FindInThisNote(searchText)) return;
  } else {
    ListNotesContaining(searchText);
  }
  ActivateMainWindow();
}

// The main window puts the focus back on the control that last had it.
void FindWindow::ActivateMainWindow() {
  if (!SetForegroundWindow(view_->mainWindow)) SetActiveWindow(view_->mainWindow);
}

// Positions are the editor's UTF-16 units, as its selection counts them.
bool FindWindow::FindInThisNote(const std::wstring& searchText) {
  HWND editor = view_->editor;
  auto match = FindNextInNote(search_, searchText, win32::WideWindowText(editor), folding_);
  if (!match) {
    win32::SetWideWindowText(hwnd(), win32::Widen(find_texts::kNoMoreCaption));
    return false;
  }
  win32::SetWideWindowText(hwnd(), win32::Widen(find_texts::kCaption));
  SendMessageW(editor, EM_SETSEL, match->start, match->start + match->length);
  SendMessageW(editor, EM_SCROLLCARET, 0, 0);
  return true;
}

// The stored notes, as their bytes read: edits still only in the editor are
// not searched in this mode.
void FindWindow::ListNotesContaining(const std::wstring& searchText) {
  HWND list = GetDlgItem(hwnd(), IDC_LISTFOUND);
  SendMessageW(list, LB_RESETCONTENT, 0, 0);
  const NoteState& notes = *view_->notes;
  const WindowsCodePage codePage;
  auto noteText = [&](int index) {
    return ShowableWideText(notes.notes.at(static_cast<size_t>(index)), notes.encoding, codePage);
  };
  std::vector<int> noteAtPosition;
  for (int k = 0; k <= notes.maxNote; ++k) noteAtPosition.push_back(view_->noteAtGoToPosition(k));
  SendMessageW(list, WM_SETREDRAW, FALSE, 0);
  for (int k : FindInAllNotes(notes.maxNote + 1, noteText, noteAtPosition, searchText, folding_)) {
    std::wstring title = WideEntryTitle(notes, noteAtPosition[k], codePage);
    LRESULT entry = SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(title.c_str()));
    if (entry < 0) break;
    SendMessageW(list, LB_SETITEMDATA, entry, k);
  }
  SendMessageW(list, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(list, nullptr, TRUE);
}

// --- Messages ----------------------------------------------------------------

bool FindWindow::OnCommand(int id, int code, HWND control) {
  switch (id) {
    case IDOK:
    case IDC_BTNFIND:
      // Enter comes as the default button's command even while it is disabled.
      if (IsWindowEnabled(GetDlgItem(hwnd(), IDC_BTNFIND))) btnFind_Click();
      break;
    case IDCANCEL:
      // Escape only hides.
      ShowWindow(hwnd(), SW_HIDE);
      break;
    case IDC_TEXTFIND:
      if (code == EN_CHANGE) textFind_Change();
      if (code == EN_SETFOCUS) SendDlgItemMessageW(hwnd(), IDC_TEXTFIND, EM_SETSEL, 0, -1);
      break;
    case IDC_LISTFOUND:
      if (code == LBN_SELCHANGE) listFound_Click();
      break;
    default:
      Dialog::OnCommand(id, code, control);
      break;
  }
  return true;
}

bool FindWindow::OnButtonClicked(int id) {
  if (id != IDC_OPTALLNOTES) return false;
  optAllNotes_Click();
  return true;
}

bool FindWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result) {
  result = 0;
  switch (message) {
    case WM_DPICHANGED: {
      // The compact height is known again in the new DPI's pixels.
      const bool expanded = Height() != compactHeight_;
      FollowDpiChange(wParam, lParam);
      compactHeight_ = expanded ? Height() - ListRoom() : Height();
      return true;
    }
    case WM_ACTIVATE:
      if (LOWORD(wParam) == WA_INACTIVE) return false;
      // Handled here, so the dialog does not put back the focus it saved.
      Form_Activate();
      return true;
    case WM_CLOSE:
      Form_QueryUnload();
      return true;
    case kFindNextAfterActivation:
      btnFind_Click();
      return true;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      // With no control focused the window itself gets the keys.
      return OnControlMessage(hwnd(), message, wParam);
    default:
      return false;
  }
}

// The window sees key presses before its controls: F3 runs Find next, and
// textFind takes only the characters a note may hold (UTF-16 units: its
// window is a Unicode one).
void FindWindow::SubclassControls() {
  for (int id : kControlIds)
    SetWindowSubclass(GetDlgItem(hwnd(), id), ControlProcedure, kSubclassId, reinterpret_cast<DWORD_PTR>(this));
}

LRESULT CALLBACK FindWindow::ControlProcedure(HWND control, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                             DWORD_PTR self) {
  if (message == WM_NCDESTROY) RemoveWindowSubclass(control, ControlProcedure, kSubclassId);
  bool swallowed = false;
  win32::Guarded([&] { swallowed = reinterpret_cast<FindWindow*>(self)->OnControlMessage(control, message, wParam); });
  return swallowed ? 0 : DefSubclassProc(control, message, wParam, lParam);
}

bool FindWindow::OnControlMessage(HWND control, UINT message, WPARAM wParam) {
  // Alt+F3 comes as a system key.
  if ((message == WM_KEYDOWN || message == WM_SYSKEYDOWN) && wParam == VK_F3) {
    if (IsWindowEnabled(GetDlgItem(hwnd(), IDC_BTNFIND))) btnFind_Click();
    return false;
  }
  if (message == WM_CHAR && control == GetDlgItem(hwnd(), IDC_TEXTFIND))
    return FilterEditorCharacter(static_cast<int>(wParam)) == 0;
  return false;
}

}  // namespace jotterwk

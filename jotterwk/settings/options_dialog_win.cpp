#include "jotterwk/settings/options_dialog.h"

#include <string>

#include "common/win32/ansi.h"
#include "common/win32/seams.h"
#include "jotterwk/settings/hotkey_keys.h"
#include "jotterwk/settings/options_rules.h"
#include "jotterwk/settings/settings_ids.h"

namespace jotterwk {

namespace {
constexpr int kMinutesBoxLength = 3;
}  // namespace

void FormOptions::ShowModal(HWND main, const Preferences& preferences, const EditorStyle& editorLook,
                            OptionsReport report) {
  BeginShowing(main, preferences, editorLook, std::move(report));
  win32::RunModal(hwnd(), main, [this] { return Shown(); });
  FinishShowing();
}

void FormOptions::BeginShowing(HWND main, const Preferences& preferences, const EditorStyle& editorLook,
                               OptionsReport report) {
  LoadOnce(main);
  // The main window may have been created anew since the last showing.
  win32::SetOwner(hwnd(), main);
  win32::CenterForm(hwnd(), main);
  main_ = main;
  preferences_ = preferences;
  editorLook_ = editorLook;
  report_ = std::move(report);
  Form_Paint();
  ShowWindow(hwnd(), SW_SHOW);
  SetForegroundWindow(hwnd());
}

void FormOptions::FinishShowing() {
  report_ = nullptr;
  main_ = nullptr;
}

void FormOptions::LoadOnce(HWND main) {
  if (Loaded()) return;
  CreateModeless(GetModuleHandleA(nullptr), IDD_OPTIONS, main);
  win32::CenterForm(hwnd(), main);
  Form_Load();
}

bool FormOptions::OnInit() {
  SendMessageA(Item(IDC_TEXT_SAVE_EVERY), EM_LIMITTEXT, kMinutesBoxLength, 0);
  CheckRadioButton(hwnd(), IDC_OPT_SHOW_IN_SYSTRAY, IDC_OPT_SHOW_IN_BOTH, IDC_OPT_SHOW_IN_SYSTRAY);
  SetMinutesBox(true, kMinutesGrey);
  return true;
}

void FormOptions::Form_Load() {
  HWND keys = Item(IDC_CMB_HOTKEY);
  for (const std::string& entry : HotKeyEntries())
    SendMessageA(keys, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry.c_str()));
}

void FormOptions::Form_Paint() {
  const Preferences& p = preferences_;
  SetTicked(IDC_CHK_CONFIRM_DELETE, p.bConfirmDelete);
  SetTicked(IDC_CHK_CONFIRM_PRINT, p.bConfirmPrint);
  SetTicked(IDC_CHK_CONFIRM_CLOSE, p.bConfirmClose);
  SetTicked(IDC_CHK_ON_TOP, p.bOnTop);
  SetTicked(IDC_CHK_START_MINIMIZED, p.bStartMinimized);
  SetTicked(IDC_CHK_MIN_ON_CLOSE, p.bMinOnClose);

  int show = IDC_OPT_SHOW_IN_SYSTRAY;
  switch (ShowChoiceOf(p.bShowInSystray, p.bShowInTaskbar)) {
    case ShowChoice::TaskbarOnly: show = IDC_OPT_SHOW_IN_TASKBAR; break;
    case ShowChoice::Both: show = IDC_OPT_SHOW_IN_BOTH; break;
    case ShowChoice::SystrayOnly: break;
  }
  CheckRadioButton(hwnd(), IDC_OPT_SHOW_IN_SYSTRAY, IDC_OPT_SHOW_IN_BOTH, show);

  SetTicked(IDC_CHK_SORTED, p.bSorted);
  SetTicked(IDC_CHK_SAVE_ON_EXIT, p.bSaveOnExit);

  if (p.saveEvery <= 0) {
    Enable(IDC_TEXT_SAVE_EVERY, false);
  } else {
    SetTicked(IDC_CHK_SAVE_EVERY, true);
    win32::SetWindowTextString(Item(IDC_TEXT_SAVE_EVERY), std::to_string(p.saveEvery));
    Enable(IDC_TEXT_SAVE_EVERY, true);
    SetMinutesBox(false, kMinutesWhite);
  }

  SetTicked(IDC_CHK_SAVE_ON_MIN, p.bSaveOnMin);
  SetTicked(IDC_CHK_HOTKEY, p.bHotKey);

  // A modifier whose bit is clear keeps the state its box has.
  if (p.hotKeyModifiers & modifiers::kAlt) SetTicked(IDC_CHK_ALT, true);
  if (p.hotKeyModifiers & modifiers::kCtrl) SetTicked(IDC_CHK_CTRL, true);
  if (p.hotKeyModifiers & modifiers::kShift) SetTicked(IDC_CHK_SHIFT, true);

  // A code the list does not offer (written into the store by hand) selects nothing.
  int entry = HotKeyEntryIndexOfCode(p.hotKeyCode);
  SendMessageA(Item(IDC_CMB_HOTKEY), CB_SETCURSEL, static_cast<WPARAM>(entry), 0);
}

void FormOptions::chkSaveEvery_Click() {
  if (Ticked(IDC_CHK_SAVE_EVERY)) {
    SetMinutesBox(false, kMinutesWhite);
    Enable(IDC_TEXT_SAVE_EVERY, true);
  } else {
    SetMinutesBox(true, kMinutesGrey);
  }
}

void FormOptions::textSaveEvery_GotFocus() {
  SendMessageA(Item(IDC_TEXT_SAVE_EVERY), EM_SETSEL, 0, kMinutesBoxLength);
}

void FormOptions::textSaveEvery_LostFocus() {
  int16_t minutes = MinutesBoxValue();
  preferences_.saveEvery = minutes;
  if (report_) report_({OptionsChange::Kind::kMinutesTaken, preferences_, editorLook_});
  win32::SetWindowTextString(Item(IDC_TEXT_SAVE_EVERY), std::to_string(minutes));
  if (minutes == 0) SetTicked(IDC_CHK_SAVE_EVERY, false);
}

void FormOptions::chkHotKey_Click() {
  bool use = Ticked(IDC_CHK_HOTKEY);
  Enable(IDC_CHK_ALT, use);
  Enable(IDC_CHK_CTRL, use);
  Enable(IDC_CMB_HOTKEY, use);
  Enable(IDC_CHK_SHIFT, use && (Ticked(IDC_CHK_CTRL) || Ticked(IDC_CHK_ALT)));
}

void FormOptions::chkModifier_Click() { Enable(IDC_CHK_SHIFT, Ticked(IDC_CHK_CTRL) || Ticked(IDC_CHK_ALT)); }

void FormOptions::btnChangeFont_Click() {
  if (!report_) return;
  formColor_.LoadOnce(hwnd(), editorLook_);
  win32::CenterForm(formColor_.hwnd(), hwnd());
  formColor_.ShowModal(hwnd(), editorLook_);
}

void FormOptions::btnSave_Click() {
  if (!report_) return;
  Preferences p = preferences_;
  bool useHotKey = Ticked(IDC_CHK_HOTKEY), alt = Ticked(IDC_CHK_ALT), ctrl = Ticked(IDC_CHK_CTRL);
  HWND keys = Item(IDC_CMB_HOTKEY);
  LRESULT key = SendMessageA(keys, CB_GETCURSEL, 0, 0);
  if (!HotKeyChoiceComplete(useHotKey, alt, ctrl, key != CB_ERR)) {
    seams::Ask(hwnd(), kInvalidHotKeyText, kInvalidHotKeyTitle, kInvalidHotKeyStyle);
    return;
  }
  if (key != CB_ERR) p.hotKeyCode = HotKeyCodeOfEntry(win32::ComboEntryText(keys, static_cast<int>(key)));
  p.hotKeyModifiers = HotKeyModifiersOf(alt, ctrl, Ticked(IDC_CHK_SHIFT));
  p.bHotKey = useHotKey;

  p.bConfirmDelete = Ticked(IDC_CHK_CONFIRM_DELETE);
  p.bConfirmPrint = Ticked(IDC_CHK_CONFIRM_PRINT);
  p.bConfirmClose = Ticked(IDC_CHK_CONFIRM_CLOSE);
  p.bOnTop = Ticked(IDC_CHK_ON_TOP);
  p.bStartMinimized = Ticked(IDC_CHK_START_MINIMIZED);
  p.bMinOnClose = Ticked(IDC_CHK_MIN_ON_CLOSE);

  ShowChoice show = Ticked(IDC_OPT_SHOW_IN_SYSTRAY)   ? ShowChoice::SystrayOnly
                    : Ticked(IDC_OPT_SHOW_IN_TASKBAR) ? ShowChoice::TaskbarOnly
                                                      : ShowChoice::Both;
  ShowPreferences shown = ShowPreferencesOf(show);
  p.bShowInSystray = shown.showInSystray;
  p.bShowInTaskbar = shown.showInTaskbar;

  p.bSorted = Ticked(IDC_CHK_SORTED);
  p.bSaveOnExit = Ticked(IDC_CHK_SAVE_ON_EXIT);
  // Taken whether "Every" is ticked or not.
  p.saveEvery = MinutesBoxValue();
  p.bSaveOnMin = Ticked(IDC_CHK_SAVE_ON_MIN);

  // Until the font dialog is loaded its sample would hold the editor's look.
  report_({OptionsChange::Kind::kSaved, p, formColor_.Loaded() ? formColor_.Sample() : editorLook_});
  HideToMain();
}

void FormOptions::btnCancel_Click() {
  // Nothing is undone: a minutes value already taken stays in saveEvery.
  if (report_) report_({OptionsChange::Kind::kCancelled, preferences_, editorLook_});
  HideToMain();
}

void FormOptions::HideToMain() {
  Hide();
  // A main window closed for reopening is created anew by the program's loop.
  if (main_ && IsWindow(main_)) ShowWindow(main_, SW_SHOW);
}

void FormOptions::Hide() {
  if (hwnd()) ShowWindow(hwnd(), SW_HIDE);
}

bool FormOptions::Ticked(int id) const { return IsDlgButtonChecked(hwnd(), id) == BST_CHECKED; }

void FormOptions::SetTicked(int id, bool ticked) {
  CheckDlgButton(hwnd(), id, ticked ? BST_CHECKED : BST_UNCHECKED);
  RunClickBehaviour(id);
}

void FormOptions::RunClickBehaviour(int id) {
  switch (id) {
    case IDC_CHK_SAVE_EVERY: return chkSaveEvery_Click();
    case IDC_CHK_HOTKEY: return chkHotKey_Click();
    case IDC_CHK_ALT:
    case IDC_CHK_CTRL: return chkModifier_Click();
    default: return;
  }
}

void FormOptions::Enable(int id, bool enabled) { EnableWindow(Item(id), enabled ? TRUE : FALSE); }

void FormOptions::SetMinutesBox(bool readOnly, uint32_t background) {
  SendMessageA(Item(IDC_TEXT_SAVE_EVERY), EM_SETREADONLY, readOnly ? TRUE : FALSE, 0);
  minutesBack_ = background;
  minutesBrush_.reset(CreateSolidBrush(background));
  InvalidateRect(Item(IDC_TEXT_SAVE_EVERY), nullptr, TRUE);
}

int16_t FormOptions::MinutesBoxValue() const {
  return MinutesFromText(win32::WindowText(Item(IDC_TEXT_SAVE_EVERY)));
}

bool FormOptions::OnCommand(int id, int notification, HWND control) {
  switch (id) {
    case IDC_TEXT_SAVE_EVERY:
      if (notification == EN_SETFOCUS) textSaveEvery_GotFocus();
      if (notification == EN_KILLFOCUS) textSaveEvery_LostFocus();
      break;
    case IDC_BTN_SAVE:
    case IDOK:
      btnSave_Click();
      break;
    case IDC_BTN_CANCEL_OPTIONS:
    case IDCANCEL:
      btnCancel_Click();
      break;
    default:
      Dialog::OnCommand(id, notification, control);
      break;
  }
  return true;
}

bool FormOptions::OnButtonClicked(int id) {
  switch (id) {
    case IDC_CHK_SAVE_EVERY:
    case IDC_CHK_HOTKEY:
    case IDC_CHK_ALT:
    case IDC_CHK_CTRL:
      RunClickBehaviour(id);
      return true;
    case IDC_BTN_CHANGE_FONT:
      btnChangeFont_Click();
      return true;
    default:
      return false;
  }
}

bool FormOptions::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result) {
  switch (message) {
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
      if (reinterpret_cast<HWND>(lParam) != Item(IDC_TEXT_SAVE_EVERY)) return false;
      SetBkColor(reinterpret_cast<HDC>(wParam), minutesBack_);
      result = reinterpret_cast<INT_PTR>(minutesBrush_.get());
      return true;
    default:
      return false;
  }
}

}  // namespace jotterwk

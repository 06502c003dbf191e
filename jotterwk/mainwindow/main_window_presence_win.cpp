// The main window on the desktop: the settings it loads and saves, the tray
// icon, the hotkey, always on top, minimising and the autosave timer.
#include "jotterwk/mainwindow/main_window.h"

#include "jotterwk/desktop/hotkey.h"
#include "jotterwk/desktop/presence_rules.h"
#include "jotterwk/desktop/window_presence.h"
#include "jotterwk/res/resource.h"
#include "jotterwk/settings/options_dialog.h"
#include "jotterwk/settings/settings_store.h"

namespace jotterwk {

// --- Steps of the other features --------------------------------------------

void MainWindow::AttachMessageHook() {
  msghook_.Attach(hwnd());
  msghook_.SetMessage(WM_HOTKEY, true);
  msghook_.OnMessage([this](UINT, WPARAM, LPARAM) { mnuOpen_Click(); });
}

SettingsWindow MainWindow::SettingsTarget() {
  return {hwnd(), &editorLook_, &restore_, [this](bool value) { OnTop(value); },
          [this](int32_t keyCode, int32_t modifiers) { SetHotKey(hwnd(), keyCode, modifiers); },
          [this] { startMinimized_ = true; }};
}

void MainWindow::LoadSettings() {
  editorLook_.Attach(textNotes_, EditorLook::FontOnAttach::later);
  jotterwk::LoadSettings(settingsStore_, state_.prefs, state_.reloading, SettingsTarget());
}

void MainWindow::CreateIcon() {
  ReportFailures("CreateIcon()", [&] {
    tray_.CreateIcon(hwnd(), TrayIconImage(), state_.prefs.bShowInSystray);
    if (tray_.Missing()) RetryTrayIcon();
  });
}

void MainWindow::StartCreatingIcon() {
  ReportFailures("CreateIcon()", [&] {
    tray_.StartCreating(hwnd(), TrayIconImage(), state_.prefs.bShowInSystray);
  });
}

void MainWindow::FinishCreatingIcon() {
  ReportFailures("CreateIcon()", [&] {
    tray_.FinishCreating();
    if (tray_.Missing()) RetryTrayIcon();
  });
}

// A shell that was restarted (or is still starting) shows none of our icon:
// with the tray as the only way back, the window would be out of reach.
void MainWindow::OnTaskbarCreated() {
  if (!tray_.AddAgain()) RetryTrayIcon();
}

void MainWindow::RetryTrayIcon() {
  trayRetriesLeft_ = kTrayRetries;
  SetTimer(hwnd(), kTrayRetryTimerId, kTrayRetryMilliseconds, nullptr);
}

void MainWindow::HideFromTaskbar() { jotterwk::HideFromTaskbar(hwnd()); }

void MainWindow::StartAutosaveTimer() {
  autosave_.Attach(hwnd());
  autosave_.Start();
}

void MainWindow::SaveSettings() { jotterwk::SaveSettings(settingsStore_, state_.prefs, SettingsTarget()); }

void MainWindow::DestroyIcon() {
  ReportFailures("DestroyIcon()", [&] { tray_.DestroyIcon(); });
}

void MainWindow::OnTop(bool bValue) {
  jotterwk::OnTop(hwnd(), bValue, state_.prefs.bOnTop, [this](int picture) { ShowOnTopPicture(picture); });
}

void MainWindow::mnuOpen_Click() {
  ReportFailures("mnuOpen_Click()", [&] {
    if (state_.formOptions) state_.formOptions->Hide();
    findAndAbout_.HideAbout();
    // The minimise button took the owned windows (Find) away with the main
    // window; the window system's restore brings them back, and so does Open.
    const bool wasMinimised = IsIconic(hwnd()) != FALSE;
    ShowWindow(hwnd(), SW_RESTORE);
    // A monitor taken away while the window was in the tray took its place along.
    KeepOnAMonitor(hwnd());
    ShowWindow(hwnd(), SW_SHOW);
    if (wasMinimised) ShowOwnedPopups(hwnd(), TRUE);
    SetForegroundWindow(hwnd());
  });
}

void MainWindow::imgOnTop_Click() {
  win32::IgnoringFailures([&] { OnTop(!state_.prefs.bOnTop); });
}

void MainWindow::RememberNormalPlace() {
  if (hwnd() && !IsIconic(hwnd()) && !IsZoomed(hwnd())) restore_ = PlaceOf(hwnd());
}

void MainWindow::Form_Resize() {
  // A failing step ends the handler; the controls keep their places.
  win32::IgnoringFailures([&] {
    if (IsIconic(hwnd())) return Form_Minimised();
    RememberNormalPlace();
    if (lblCount_) PlaceControls();  // not before all the controls are made
  });
}

void MainWindow::Form_Minimised() {
  MinimiseSteps steps = StepsOnMinimise(state_.prefs);
  if (steps.createIcon) CreateIcon();
  if (steps.saveAll) SaveAllAndReload(CheckedSave::Trigger::automatic);
  if (steps.hide) ShowWindow(hwnd(), SW_HIDE);
}

void MainWindow::Form_MouseMove(int x, int y) {
  ReportFailures("Form_MouseMove", [&] {
    ShowAboutPicture(0);
    if (MessageCameFromPointerAt(hwnd(), x, y)) return;  // the mouse itself, along the top edge
    switch (DecodeTrayMessage(x, y)) {
      case TrayAction::Open: mnuOpen_Click(); break;
      case TrayAction::PopUpMenu: OnTrayMenuChoice(menuMin_.PopUp(TrayMenuOwner())); break;
      case TrayAction::Nothing: break;
    }
  });
}

// The menu takes the foreground for its owner. A hidden main window would
// keep it after the menu closes and give its editor the keys the user types
// next, meant for the program they were in: the never-shown window has no
// editor to take them.
HWND MainWindow::TrayMenuOwner() const { return IsWindowVisible(hwnd()) ? hwnd() : TaskbarOwner(); }

void MainWindow::OnTrayMenuChoice(UINT chosen) {
  switch (chosen) {
    case kMnuOpen: mnuOpen_Click(); break;
    case kMnuAbout2: mnuAbout_Click(); break;
    case kMnuExit: mnuExit_Click(); break;
    default: break;
  }
}

// Notes kept only in memory are lost if the sleeping computer's battery runs
// out or it fails to wake. Saved where the user lets the program save
// unasked (saving on exit, or autosave); Windows waits for no question then,
// and no message is shown.
void MainWindow::SaveBeforeSleep() {
  if (!HasUnsavedChanges() || !(state_.prefs.bSaveOnExit || state_.prefs.saveEvery > 0)) return;
  SaveAllAndReload(CheckedSave::Trigger::unattended);
}

void MainWindow::tmrAutosave_Timer() {
  autosave_.timer_Timer(state_.prefs.saveEvery, [this] { return HasUnsavedChanges(); },
                        [this] { SaveAllAndReload(CheckedSave::Trigger::automatic); });
}

}  // namespace jotterwk

// The options menu entry: the main window's steps around the Options dialog,
// and what it does with the changes the dialog reports.
#include "jotterwk/mainwindow/main_window_options.h"

#include "jotterwk/desktop/hotkey.h"
#include "jotterwk/mainwindow/main_window.h"

namespace jotterwk {

FormOptions& OptionsDialogOf(ProgramState& state) { return *KeptForm(state.formOptions); }

// Always-on-top off around the dialog, the dialog shown modally, then on-top,
// sorting, tray icon, taskbar and autosave.
void MainWindow::mnuOptions_Click() {
  // Held here too: nothing the dialog does may end its life while it runs.
  std::shared_ptr<FormOptions> dialog = KeptForm(state_.formOptions);
  const bool onTop = state_.prefs.bOnTop;
  OnTop(false);
  state_.prefs.bOnTop = onTop;
  const Preferences shown = state_.prefs;
  bool closedForReopening = false;
  dialog->ShowModal(hwnd(), shown, editorLook_.style(), [&](const OptionsChange& change) {
    switch (change.kind) {
      case OptionsChange::Kind::kMinutesTaken:
        state_.prefs.saveEvery = change.preferences.saveEvery;
        break;
      case OptionsChange::Kind::kSaved:
        closedForReopening = ApplySavedOptions(change, shown, dialog->hwnd());
        break;
      case OptionsChange::Kind::kCancelled:
        break;
    }
  });
  // A window closed for reopening does all of this in its load handler.
  if (closedForReopening) return;
  OnTop(state_.prefs.bOnTop);
  if (state_.prefs.bSorted != shown.bSorted) InitList();
  // A tray icon newly asked for comes at the next minimise or load.
  if (!state_.prefs.bShowInSystray) DestroyIcon();
  if (!state_.prefs.bShowInTaskbar) HideFromTaskbar();
  if (state_.prefs.saveEvery > 0) {
    autosave_.minuteCount = 0;
    StartAutosaveTimer();
  }
}

// True when the window closed for reopening.
bool MainWindow::ApplySavedOptions(const OptionsChange& change, const Preferences& shown, HWND dialog) {
  state_.prefs = change.preferences;
  const Preferences& p = state_.prefs;
  if (p.bHotKey) {
    SetHotKey(hwnd(), p.hotKeyCode, p.hotKeyModifiers);
  } else {
    ClearHotKey(hwnd());
  }
  editorLook_.SetStyle(change.editorLook);
  SaveSettings();
  // An interval of 0 or less leaves a running timer alone.
  if (p.saveEvery > 0 && !autosave_.running()) StartAutosaveTimer();

  // The taskbar button can only change when the main window is created anew.
  if (p.bShowInTaskbar == shown.bShowInTaskbar) return false;
  win32::SetOwner(dialog, nullptr);  // the dialog outlives the window it was over
  // The close handler then saves as on exit but does not end the program.
  state_.reloading = true;
  if (CloseByProgram()) return true;
  win32::SetOwner(dialog, hwnd());
  return false;
}

}  // namespace jotterwk

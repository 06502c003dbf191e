#include "jotterwk/mainwindow/main_window_options.h"

#include "jotterwk/desktop/hotkey.h"
#include "jotterwk/desktop/window_presence.h"
#include "jotterwk/mainwindow/main_window.h"

namespace jotterwk {

HWND MainOptionsHost::MainHwnd() { return main_.hwnd(); }
void MainOptionsHost::OnTop(bool value) { main_.OnTop(value); }
void MainOptionsHost::CenterForm(HWND form, HWND overForm) { jotterwk::CenterForm(form, overForm); }
void MainOptionsHost::InitList() { main_.InitList(); }
void MainOptionsHost::DestroyIcon() { main_.DestroyIcon(); }
void MainOptionsHost::HideFromTaskbar() { main_.HideFromTaskbar(); }
void MainOptionsHost::SetHotKey(int keyCode, int modifiers) { jotterwk::SetHotKey(main_.hwnd(), keyCode, modifiers); }
void MainOptionsHost::ClearHotKey() { jotterwk::ClearHotKey(main_.hwnd()); }
EditorStyle MainOptionsHost::CurrentEditorLook() { return main_.NotesLook().style(); }
void MainOptionsHost::ApplyEditorLook(const EditorStyle& look) { main_.NotesLook().SetStyle(look); }
void MainOptionsHost::SaveSettings() { main_.SaveSettings(); }
bool MainOptionsHost::AutosaveTimerOn() { return main_.AutosaveTimer().running(); }
void MainOptionsHost::StartAutosaveTimer() { main_.StartAutosaveTimer(); }
void MainOptionsHost::ResetMinuteCount() { main_.AutosaveTimer().minuteCount = 0; }

// The close handler then saves as on exit but does not end the program.
bool MainOptionsHost::CloseForReopening() {
  main_.State().reloading = true;
  return main_.CloseByProgram();
}

// A window closed for reopening is created anew by the program's loop.
void MainOptionsHost::ShowMainWindow() {
  if (main_.hwnd()) ShowWindow(main_.hwnd(), SW_SHOW);
}

FormOptions& OptionsDialogOf(ProgramState& state) {
  return *KeptForm(state.formOptions, state.prefs);
}

void ShowOptionsDialog(MainWindow& main) {
  // Held here too: nothing the dialog does may end its life while it runs.
  std::shared_ptr<FormOptions> dialog = KeptForm(main.State().formOptions, main.State().prefs);
  MainOptionsHost host(main);
  dialog->mnuOptions_Click(host);
}

}  // namespace jotterwk

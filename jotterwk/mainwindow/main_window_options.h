#pragma once
// The Options dialog over the main window: the window's side of the dialog.
#include "jotterwk/base/program_state.h"
#include "jotterwk/settings/options_dialog.h"

namespace jotterwk {

class MainWindow;

class MainOptionsHost : public OptionsHost {
 public:
  explicit MainOptionsHost(jotterwk::MainWindow& main) : main_(main) {}
  HWND MainHwnd() override;
  void OnTop(bool value) override;
  void CenterForm(HWND form, HWND overForm) override;
  void InitList() override;
  void DestroyIcon() override;
  void HideFromTaskbar() override;
  void SetHotKey(int keyCode, int modifiers) override;
  void ClearHotKey() override;
  EditorStyle CurrentEditorLook() override;
  void ApplyEditorLook(const EditorStyle& look) override;
  void SaveSettings() override;
  bool AutosaveTimerOn() override;
  void StartAutosaveTimer() override;
  void ResetMinuteCount() override;
  bool CloseForReopening() override;
  void ShowMainWindow() override;

 private:
  jotterwk::MainWindow& main_;
};

// The run's one Options dialog: it outlives every main window of the run.
FormOptions& OptionsDialogOf(ProgramState& state);

// The options menu entry's steps around the dialog.
void ShowOptionsDialog(MainWindow& main);

}  // namespace jotterwk

#pragma once
// A stand-in main window for the Options dialog's tests: a real top-level
// window, every call recorded in order.
#include <windows.h>

#include <string>
#include <vector>

#include "jotterwk/settings/options_dialog.h"

namespace jotterwk {
inline bool operator==(const EditorStyle& a, const EditorStyle& b) {
  return a.fontName == b.fontName && a.fontSize == b.fontSize && a.backColor == b.backColor &&
         a.foreColor == b.foreColor;
}
}  // namespace jotterwk

namespace jotterwk::testing {

class RecordingOptionsHost : public OptionsHost {
 public:
  RecordingOptionsHost();
  ~RecordingOptionsHost() override;

  HWND MainHwnd() override { return main_; }
  void OnTop(bool value) override { Record("OnTop(" + std::to_string(value) + ")"); }
  void CenterForm(HWND, HWND) override { Record("CenterForm"); }
  void InitList() override { Record("InitList"); }
  void DestroyIcon() override { Record("DestroyIcon"); }
  void HideFromTaskbar() override { Record("HideFromTaskbar"); }
  void SetHotKey(int code, int modifiers) override {
    Record("SetHotKey(" + std::to_string(code) + "," + std::to_string(modifiers) + ")");
  }
  void ClearHotKey() override { Record("ClearHotKey"); }
  EditorStyle CurrentEditorLook() override { return editorStyle; }
  void ApplyEditorLook(const EditorStyle& look) override {
    editorStyle = look;
    Record("ApplyEditorLook");
  }
  void SaveSettings() override { Record("SaveSettings"); }
  bool AutosaveTimerOn() override { return timerOn; }
  void StartAutosaveTimer() override {
    timerOn = true;
    Record("StartAutosaveTimer");
  }
  void ResetMinuteCount() override { Record("ResetMinuteCount"); }
  bool CloseForReopening() override;
  void ShowMainWindow() override { Record("ShowMainWindow"); }

  void Record(const std::string& call) { calls.push_back(call); }

  std::vector<std::string> calls;
  EditorStyle editorStyle{"Arial", 9, 16777215, 0};
  bool timerOn = false;
  // What the close handler does with a close for reopening.
  bool closeKeepsWindow = false;

 private:
  HWND main_;
};

}  // namespace jotterwk::testing

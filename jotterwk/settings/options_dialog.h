#pragma once
// formOptions: every preference but the window's place and size. Loaded once
// per run and only hidden afterwards, so its controls keep their state.
#include <windows.h>

#include <cstdint>
#include <string>

#include "common/win32/handles.h"
#include "common/win32/window.h"
#include "jotterwk/settings/font_choices.h"
#include "jotterwk/settings/settings_text.h"
#include "jotterwk/settings/font_dialog.h"
#include "jotterwk/settings/preferences.h"

namespace jotterwk {

// What the Options dialog needs of the main window and the desktop helpers.
class OptionsHost {
 public:
  virtual ~OptionsHost() = default;
  virtual HWND MainHwnd() = 0;
  virtual void OnTop(bool value) = 0;
  virtual void CenterForm(HWND form, HWND overForm) = 0;
  virtual void InitList() = 0;
  virtual void DestroyIcon() = 0;
  virtual void HideFromTaskbar() = 0;
  virtual void SetHotKey(int keyCode, int modifiers) = 0;
  virtual void ClearHotKey() = 0;
  // The note editor's font name, size and colours.
  virtual EditorStyle CurrentEditorLook() = 0;
  // Bold and italic off, then the look's font and colours.
  virtual void ApplyEditorLook(const EditorStyle& look) = 0;
  virtual void SaveSettings() = 0;
  virtual bool AutosaveTimerOn() = 0;
  virtual void StartAutosaveTimer() = 0;
  virtual void ResetMinuteCount() = 0;
  // Sets `reloading` and closes the main window by the program; false when
  // its close handler kept it open.
  virtual bool CloseForReopening() = 0;
  virtual void ShowMainWindow() = 0;
};

inline constexpr char kOptionsCaption[] = "Jotterwick Options";
inline constexpr char kInvalidHotKeyText[] = "Please specify a valid hotkey combination.";
inline constexpr char kInvalidHotKeyTitle[] = "Jotterwick";
inline constexpr UINT kInvalidHotKeyStyle = MB_OK | MB_ICONEXCLAMATION;  // 48

class FormOptions : public win32::Dialog {
 public:
  explicit FormOptions(Preferences& preferences) : preferences_(preferences) {}

  // The options menu entry: always-on-top off around the dialog, the dialog
  // shown modally, then on-top, sorting, tray icon, taskbar and autosave.
  void mnuOptions_Click(OptionsHost& host);

  // The two halves around the modal wait, for the tests.
  void BeginShowing(OptionsHost& host);
  void FinishShowing(OptionsHost& host);

  // Loads the dialog, hidden, the first time.
  void LoadOnce(OptionsHost& host);
  // Hides the dialog as Open from the tray or the hotkey does; its wait ends.
  void Hide();

  bool Loaded() const { return hwnd() != nullptr; }
  bool Shown() const { return hwnd() && IsWindowVisible(hwnd()); }
  FormColor& formColor() { return formColor_; }
  bool oldShowInTaskbar() const { return oldShowInTaskbar_; }
  uint32_t MinutesBoxBackground() const { return minutesBack_; }

 protected:
  bool OnInit() override;
  bool HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result) override;

 private:
  void Form_Load();
  void Form_Paint();
  void chkSaveEvery_Click();
  void textSaveEvery_GotFocus();
  void textSaveEvery_LostFocus();
  void chkHotKey_Click();
  void chkModifier_Click();  // chkAlt and chkCtrl
  void btnChangeFont_Click();
  void btnSave_Click();
  void btnCancel_Click();

  bool OnCommand(int id, int notification, HWND control) override;
  bool OnButtonClicked(int id) override;
  bool Ticked(int id) const;
  // Sets a check box and runs its click behaviour, as a click by the user would.
  void SetTicked(int id, bool ticked);
  void RunClickBehaviour(int id);
  void Enable(int id, bool enabled);
  void SetMinutesBox(bool readOnly, uint32_t background);
  int16_t MinutesBoxValue() const;

  Preferences& preferences_;
  OptionsHost* host_ = nullptr;  // set while the dialog is shown
  FormColor formColor_;
  bool oldShowInTaskbar_ = false;
  bool mainWindowClosed_ = false;
  bool rememberedSorted_ = false;
  uint32_t minutesBack_ = kMinutesGrey;
  win32::OwnedBrush minutesBrush_;

  static constexpr uint32_t kMinutesGrey = 0xC0C0C0;
  static constexpr uint32_t kMinutesWhite = 0xFFFFFF;
};

}  // namespace jotterwk

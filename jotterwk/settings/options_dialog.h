#pragma once
// formOptions: every preference but the window's place and size. Loaded once
// per run and only hidden afterwards, so its controls keep their state.
#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>

#include "common/win32/handles.h"
#include "common/win32/window.h"
#include "jotterwk/settings/font_choices.h"
#include "jotterwk/settings/settings_text.h"
#include "jotterwk/settings/font_dialog.h"
#include "jotterwk/base/preferences.h"

namespace jotterwk {

// What the user did in the Options dialog, reported as it happens; the main
// window applies it.
struct OptionsChange {
  enum class Kind {
    kMinutesTaken,  // the minutes box was left: preferences.saveEvery is the interval from now on
    kSaved,         // Save: the preferences and the editor's look as the dialog shows them
    kCancelled,     // Cancel: nothing more is taken
  };
  Kind kind = Kind::kCancelled;
  Preferences preferences;
  EditorStyle editorLook;
};
using OptionsReport = std::function<void(const OptionsChange& change)>;

inline constexpr char kOptionsCaption[] = "Jotterwick Options";
inline constexpr char kInvalidHotKeyText[] = "Please specify a valid hotkey combination.";
inline constexpr char kInvalidHotKeyTitle[] = "Jotterwick";
inline constexpr UINT kInvalidHotKeyStyle = MB_OK | MB_ICONEXCLAMATION;  // 48

class FormOptions : public win32::Dialog {
 public:
  // Shows the dialog over main, painted from preferences, until it is hidden
  // (Save, Cancel, or Hide). The editor's look is what the font dialog starts
  // from. Each change goes to report as it happens; Save and Cancel then hide
  // the dialog and show main again.
  void ShowModal(HWND main, const Preferences& preferences, const EditorStyle& editorLook, OptionsReport report);

  // The two halves around the modal wait, for the tests.
  void BeginShowing(HWND main, const Preferences& preferences, const EditorStyle& editorLook, OptionsReport report);
  void FinishShowing();

  // Loads the dialog, hidden, the first time.
  void LoadOnce(HWND main);
  // Hides the dialog as Open from the tray or the hotkey does; its wait ends.
  void Hide();

  bool Loaded() const { return hwnd() != nullptr; }
  bool Shown() const { return hwnd() && IsWindowVisible(hwnd()); }
  FormColor& formColor() { return formColor_; }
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
  // Hides the dialog after Save or Cancel: the main window comes back.
  void HideToMain();

  bool OnCommand(int id, int notification, HWND control) override;
  bool OnButtonClicked(int id) override;
  bool Ticked(int id) const;
  // Sets a check box and runs its click behaviour, as a click by the user would.
  void SetTicked(int id, bool ticked);
  void RunClickBehaviour(int id);
  void Enable(int id, bool enabled);
  void SetMinutesBox(bool readOnly, uint32_t background);
  int16_t MinutesBoxValue() const;

  // While the dialog is shown: the window it is over, what it shows, and where its changes go.
  HWND main_ = nullptr;
  Preferences preferences_;
  EditorStyle editorLook_;
  OptionsReport report_;
  FormColor formColor_;
  uint32_t minutesBack_ = kMinutesGrey;
  win32::OwnedBrush minutesBrush_;

  static constexpr uint32_t kMinutesGrey = 0xC0C0C0;
  static constexpr uint32_t kMinutesWhite = 0xFFFFFF;
};

}  // namespace jotterwk

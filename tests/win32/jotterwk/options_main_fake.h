#pragma once
// A stand-in main window for the Options dialog's tests: a real top-level
// window that takes the changes the dialog reports as the main window does.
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

class FakeOptionsMain {
 public:
  explicit FakeOptionsMain(Preferences& preferences);
  ~FakeOptionsMain();

  HWND MainHwnd() const { return main_; }
  // The dialog shown over this window with its preferences and editor style.
  void ShowOver(FormOptions& dialog);
  // Every change is kept; Save takes the preferences and the look, a minutes
  // value taken goes into saveEvery at once.
  OptionsReport Reporter();
  std::vector<OptionsChange::Kind> Kinds() const;

  std::vector<OptionsChange> changes;
  EditorStyle editorStyle{"Arial", 9, 16777215, 0};

 private:
  Preferences& preferences_;
  HWND main_;
};

}  // namespace jotterwk::testing

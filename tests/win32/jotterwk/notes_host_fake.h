#pragma once
// A stand-in for the main window in tests of Find and printing: a top-level
// window with a note editor and a go-to list (a combo box whose item data is
// the note index), showing the note of the selected entry.
#include <windows.h>

#include <string>
#include <vector>

#include "common/win32/window.h"
#include "jotterwk/base/program_state.h"
#include "jotterwk/find/find_window.h"

namespace testing_support {

class NotesHostFake : public win32::Window, public jotterwk::FindHost {
 public:
  explicit NotesHostFake(jotterwk::ProgramState& state);

  // Puts the notes into the state and the go-to list, in the given list order
  // (note indices by position), and shows the first entry.
  void Load(const std::vector<std::string>& notes, const std::vector<int>& order);
  void SetEditorText(const std::string& text);
  std::string EditorText() const;
  // The editor's selection as (start, end).
  std::pair<int, int> Selection() const;

  HWND MainHwnd() override { return hwnd(); }
  HWND Editor() override { return editor_; }
  int GoToNoteAt(int position) override;
  void SelectGoToPosition(int position) override;
  void ActivateMainWindow() override;

  int activations = 0;

 private:
  jotterwk::ProgramState& state_;
  HWND editor_ = nullptr;
  HWND goTo_ = nullptr;
};

}  // namespace testing_support

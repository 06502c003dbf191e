#pragma once
// A stand-in for the main window in tests of Find and printing: a top-level
// window with a note editor and a go-to list (a combo box whose item data is
// the note index), showing the note of the selected entry.
#include <windows.h>

#include <string>
#include <vector>

#include "common/win32/window.h"
#include "jotterwk/base/notes_view.h"
#include "jotterwk/base/program_state.h"

namespace testing_support {

class NotesHostFake : public win32::Window {
 public:
  explicit NotesHostFake(jotterwk::ProgramState& state);

  // What the main window hands the Find window.
  jotterwk::NotesView View();

  // Puts the notes (bytes in `encoding`) into the state and the go-to list,
  // in the given list order (note indices by position), and shows the first entry.
  void Load(const std::vector<std::string>& notes, const std::vector<int>& order,
            jotterwk::FileEncoding encoding = jotterwk::FileEncoding::kAnsi);
  void SetEditorText(const std::wstring& text);
  void SetEditorText(const std::string& text);
  std::string EditorText() const;
  std::wstring WideEditorText() const;
  // The editor's selection as (start, end), in UTF-16 units.
  std::pair<int, int> Selection() const;

  HWND Editor() { return editor_; }
  int GoToNoteAt(int position);
  void SelectGoToPosition(int position);

  // Times the window was made the active one, as Find does after a search.
  int activations = 0;

 protected:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  jotterwk::ProgramState& state_;
  HWND editor_ = nullptr;
  HWND goTo_ = nullptr;
};

}  // namespace testing_support

#pragma once
// Everything the note keeper keeps between events: one instance, owned by
// WinMain and handed by reference to the main window and the dialogs.
#include <memory>

#include "jotterwk/base/preferences.h"
#include "jotterwk/store/note_state.h"

namespace jotterwk {

class AboutBox;
class FindWindow;
class FormOptions;

struct ProgramState {
  NoteState note;
  Preferences prefs;
  // The Options dialog closes the main window to create it again.
  bool reloading = false;
  // The Find window searches again when it is next activated.
  bool findOnActivate = false;
  // Loaded at first use and only hidden afterwards, across reopenings too.
  std::shared_ptr<FormOptions> formOptions;
  std::shared_ptr<FindWindow> formFind;
  std::shared_ptr<AboutBox> formAbout;
};

// A dialog of the run: created at first use and kept until the program ends.
template <typename Form, typename... Arguments>
std::shared_ptr<Form>& KeptForm(std::shared_ptr<Form>& kept, Arguments&... arguments) {
  if (!kept) kept = std::make_shared<Form>(arguments...);
  return kept;
}

}  // namespace jotterwk

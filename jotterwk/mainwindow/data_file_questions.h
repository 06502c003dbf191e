#pragma once
// The questions the main window asks around reading the data file: whether
// to create a missing file named on the command line, and what to do while
// the data file cannot be opened.
#include <windows.h>

#include <functional>
#include <string>

#include "jotterwk/base/preferences.h"
#include "jotterwk/store/note_state.h"

namespace jotterwk {

// Sets szDefaultFilename and szNotesFilename from the program's directory and
// its arguments, and honours "/m" (startMinimized only when not reloading).
void CheckCommandLine(NoteState& state, Preferences& preferences, const std::string& arguments, bool reloading,
                      bool& startMinimized);

// The main window's steps around reading the notes.
struct LoadingSteps {
  HWND owner = nullptr;  // of the access-failure question
  // The New button's step, for a zero-length file.
  std::function<void(const std::string& text)> createNote;
  // Clears reloading and closes the main window as Exit does; false when the user cancelled that close.
  std::function<bool()> quitByProgram;
};

// LoadNotes, asking after each file that cannot be opened: OK tries the
// default file, Cancel quits, and a cancelled quit tries the same file again.
// A failure reading a file raises DataFileFailure.
void LoadNotesAsking(NoteState& state, const LoadingSteps& steps);

}  // namespace jotterwk

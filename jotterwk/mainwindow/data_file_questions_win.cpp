#include "jotterwk/mainwindow/data_file_questions.h"

#include "common/win32/failure_boundary.h"
#include "common/win32/seams.h"
#include "jotterwk/store/data_file.h"

namespace jotterwk {
namespace {

constexpr const char* kTitle = "Jotterwick";
constexpr const char* kCreateFileQuestion = "Would you like to create a new file ";
constexpr UINT kCreateFileStyle = MB_YESNO | MB_ICONQUESTION;  // 36
constexpr const char* kAccessFailureStart = "There was an error accesing the file ";
constexpr const char* kAccessFailureEnd =
    ".\r\nI will try to use the default file. Press OK to continue, Cancel to quit.";
constexpr UINT kAccessFailureStyle = MB_OKCANCEL | MB_ICONEXCLAMATION;  // 49

// The access-failure question. True: try again (with the default file after
// OK, with the same file when the user cancelled quitting); false: the
// program is quitting.
bool RetryAfterAccessFailure(NoteState& state, const LoadingSteps& steps) {
  std::string text = kAccessFailureStart + state.szNotesFilename + kAccessFailureEnd;
  if (seams::Ask(steps.owner, text, kTitle, kAccessFailureStyle) == IDOK) {
    state.szNotesFilename = state.szDefaultFilename;
    return true;
  }
  return !steps.quitByProgram();
}

}  // namespace

void CheckCommandLine(NoteState& state, Preferences& preferences, const std::string& arguments, bool reloading,
                      bool& startMinimized) {
  SetDefaultDataFile(state);
  win32::OnFailure([&] {
    const DataFileChoice choice = ChooseDataFile(state, arguments);
    if (choice.kind == DataFileChoice::Kind::kUnusable) {
      state.szNotesFilename = state.szDefaultFilename;
      return;
    }
    const bool declined = choice.kind == DataFileChoice::Kind::kMissing &&
                          seams::Ask(nullptr, kCreateFileQuestion + choice.path + "?", kTitle, kCreateFileStyle) != IDYES;
    state.szNotesFilename = declined ? state.szDefaultFilename : choice.path;
    if (choice.startMinimized) {
      preferences.bStartMinimized = true;
      if (!reloading) startMinimized = true;
    }
  }, [&](const std::exception&) { state.szNotesFilename = state.szDefaultFilename; });
}

void LoadNotesAsking(NoteState& state, const LoadingSteps& steps) {
  // Every attempt keeps the note shown before the first one, as far as its file holds it.
  const int16_t shown = state.currentNote;
  for (;;) {
    state.currentNote = shown;
    const LoadResult result = LoadNotes(state);
    switch (result.outcome) {
      case LoadResult::Outcome::kLoaded:
        return;
      case LoadResult::Outcome::kEmptyFile:
        steps.createNote(std::string());
        RememberAsRead(state, result.emptyFile);
        return;
      case LoadResult::Outcome::kNotOpened:
        if (!RetryAfterAccessFailure(state, steps)) return;
        break;
    }
  }
}

}  // namespace jotterwk

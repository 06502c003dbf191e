#pragma once
// A data-file host and program directory for the note store's Win32 tests.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "jotterwk/mainwindow/data_file_questions.h"
#include "jotterwk/store/data_file.h"
#include "jotterwk/store/note_collection.h"
#include "jotterwk/store/note_text.h"
#include "support/test_support.h"

namespace jotterwk_tests {

// Plays the main window: an editor text (SaveShown stores it), CreateNote
// over the collection, and a scripted outcome of each program-made close.
class FakeDataFileHost : public jotterwk::DataFileHost {
 public:
  explicit FakeDataFileHost(jotterwk::NoteState& state) : state_(state) {}
  void CreateNote(const std::string& text) {
    created.push_back(text);
    jotterwk::AppendNote(state_, text);
  }
  bool QuitByProgram() {
    ++quitRequests;
    if (onQuit) onQuit();
    if (quitOutcomes.empty()) return true;
    bool quit = quitOutcomes.front();
    quitOutcomes.pop_front();
    return quit;
  }
  jotterwk::LoadingSteps Steps() {
    return {nullptr, [this](const std::string& text) { CreateNote(text); }, [this] { return QuitByProgram(); }};
  }

  std::string editorText;
  std::vector<std::string> created;
  int quitRequests = 0;
  std::deque<bool> quitOutcomes;  // false: the user cancelled the close
  std::function<void()> onQuit;

 private:
  jotterwk::NoteState& state_;
};

// LoadNotes as the main window runs it, its questions answered through the host.
inline void LoadNotes(jotterwk::NoteState& state, FakeDataFileHost& host) {
  jotterwk::LoadNotesAsking(state, host.Steps());
}

// A save as the main window makes it: the editor's text, its trailing spaces
// removed, stored as the shown note first.
inline jotterwk::SaveResult SaveShown(jotterwk::NoteState& state, FakeDataFileHost& host,
                                      jotterwk::OtherVersion whenChanged = jotterwk::OtherVersion::kRefuse) {
  state.notes.at(static_cast<size_t>(state.currentNote)) = jotterwk::TrimTrailingSpaces(host.editorText);
  return jotterwk::SaveAll(state, host, whenChanged);
}

// Seams pointed at a temporary program directory.
class StoreTest : public ::testing::Test {
 protected:
  StoreTest() { seams.places.programDir = dir.path(); }

  std::string LogPath() { return seams.places.programDir + "\\jotterwk.log"; }
  // Names of the files in a directory, sorted.
  static std::vector<std::string> FilesIn(const std::string& directory);

  testing_support::TempDir dir;
  testing_support::Seams seams;
  jotterwk::NoteState state;
  FakeDataFileHost host{state};
};

// The notes held, up to maxNote.
inline std::vector<std::string> Held(const jotterwk::NoteState& state) {
  return {state.notes.begin(), state.notes.begin() + state.maxNote + 1};
}

inline constexpr char kAccessFailureEnd[] =
    ".\r\nI will try to use the default file. Press OK to continue, Cancel to quit.";

// The default data file in the test directory, another file beside it, and
// the text of the access-failure question.
class LoadNotesTest : public StoreTest {
 protected:
  LoadNotesTest() {
    state.szDefaultFilename = dir / "jotterwk.txt";
    state.szNotesFilename = state.szDefaultFilename;
  }
  void UseOtherFile(const std::string& bytes) {
    state.szNotesFilename = dir / "other.txt";
    testing_support::WriteFileBytes(state.szNotesFilename, bytes);
  }
  std::string AccessFailureText(const std::string& file) const {
    return "There was an error accesing the file " + file + kAccessFailureEnd;
  }
};

}  // namespace jotterwk_tests

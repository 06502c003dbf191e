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
#include "support/test_support.h"

namespace jotterwk_tests {

// Plays the main window: an editor text, CreateNote over the collection, and
// a scripted outcome of each program-made close.
class FakeDataFileHost : public jotterwk::DataFileHost {
 public:
  explicit FakeDataFileHost(jotterwk::NoteState& state) : state_(state) {}
  std::string EditorText() override { return editorText; }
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

}  // namespace jotterwk_tests

#pragma once
// A data-file host and program directory for the note store's Win32 tests.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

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
  HWND Owner() override { return nullptr; }
  void CreateNote(const std::string& text) override {
    created.push_back(text);
    jotterwk::AppendNote(state_, text);
  }
  bool QuitByProgram() override {
    ++quitRequests;
    if (onQuit) onQuit();
    if (quitOutcomes.empty()) return true;
    bool quit = quitOutcomes.front();
    quitOutcomes.pop_front();
    return quit;
  }

  std::string editorText;
  std::vector<std::string> created;
  int quitRequests = 0;
  std::deque<bool> quitOutcomes;  // false: the user cancelled the close
  std::function<void()> onQuit;

 private:
  jotterwk::NoteState& state_;
};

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

}  // namespace jotterwk_tests

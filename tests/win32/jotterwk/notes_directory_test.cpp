#include "jotterwk/store/notes_directory.h"

#include <cstring>

#include "common/win32/ansi.h"
#include "jotterwk/mainwindow/fatal_error.h"
#include "store_fixture.h"

namespace jotterwk_tests {
namespace {

using testing_support::ReadFileBytes;
using testing_support::WriteFileBytes;

// A program directory and the user's application data folder, both empty.
class NotesDirectoryTest : public StoreTest {
 protected:
  NotesDirectoryTest() { seams.places.userAppData = appData.path(); }
  std::string Own() const { return appData / "Jotterwick"; }

  testing_support::TempDir appData;
};

TEST_F(NotesDirectoryTest, AProgramDirectoryThatTakesFilesHoldsTheNotesAndNothingIsMadeElsewhere) {
  EXPECT_EQ(jotterwk::NotesDirectory(), dir.path());
  EXPECT_TRUE(FilesIn(dir.path()).empty()) << "the test of the directory leaves nothing behind";
  EXPECT_FALSE(win32::DirectoryExists(Own()));
}

// On Windows a program directory under Program Files takes no file from a
// user's run; under Wine a directory that is not there stands in for it.
TEST_F(NotesDirectoryTest, OtherwiseTheUsersOwnFolderHoldsTheDataFileItsSavesAndTheCrashLog) {
  seams.places.programDir = dir / "Program Files\\Jotterwick";
  jotterwk::SetDefaultDataFile(state);
  EXPECT_EQ(_stricmp(state.szDefaultFilename.c_str(), (Own() + "\\jotterwk.txt").c_str()), 0)
      << state.szDefaultFilename;

  state.szNotesFilename = state.szDefaultFilename;
  state.notes = {"kept"};
  state.maxNote = 0;
  host.editorText = "typed";
  ASSERT_TRUE(SaveShown(state, host).saved);
  EXPECT_EQ(ReadFileBytes(Own() + "\\jotterwk.txt"), "typed\r\n");

  seams.asker.Answer(IDOK);
  EXPECT_THROW(jotterwk::FatalError(5, "Access denied.", "SaveAll()"), seams::ProgramEnded);
  EXPECT_NE(ReadFileBytes(Own() + "\\jotterwk.log").find("Core dumped at module SaveAll()\r\nError 5, Access denied."),
            std::string::npos);
}

TEST_F(NotesDirectoryTest, ADataFileLeftInTheProgramDirectoryIsCopiedOnceAndNeverOverTheUsersOwn) {
  WriteFileBytes(dir / "jotterwk.txt", "left by a run as administrator\r\n");
  auto onlyTheUsersFolderTakesFiles = [&](const std::string& directory) { return directory != dir.path(); };
  EXPECT_EQ(jotterwk::NotesDirectory(onlyTheUsersFolderTakesFiles), Own());
  EXPECT_EQ(ReadFileBytes(Own() + "\\jotterwk.txt"), "left by a run as administrator\r\n");

  WriteFileBytes(Own() + "\\jotterwk.txt", "the user's own\r\n");
  EXPECT_EQ(jotterwk::NotesDirectory(onlyTheUsersFolderTakesFiles), Own());
  EXPECT_EQ(ReadFileBytes(Own() + "\\jotterwk.txt"), "the user's own\r\n");
  EXPECT_EQ(ReadFileBytes(dir / "jotterwk.txt"), "left by a run as administrator\r\n") << "the original stays";
}

TEST_F(NotesDirectoryTest, WithNoFolderOfTheUsersToBeHadTheProgramDirectoryStands) {
  const std::string nowhere = dir / "missing";
  const struct {
    const char* name;
    std::string userAppData;
    jotterwk::CanMakeFilesIn canMakeFilesIn;
  } cases[] = {
      {"no application data folder", "", [](const std::string&) { return false; }},
      {"one whose folder cannot be made", nowhere + "\\deeper", [](const std::string&) { return false; }},
      {"one that takes no files either", appData.path(), [](const std::string&) { return false; }},
  };
  for (const auto& c : cases) {
    seams.places.userAppData = c.userAppData;
    EXPECT_EQ(jotterwk::NotesDirectory(c.canMakeFilesIn), dir.path()) << c.name;
  }
}

}  // namespace
}  // namespace jotterwk_tests

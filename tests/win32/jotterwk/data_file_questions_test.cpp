// The main window's questions around reading the data file, over the real
// store: the create-file question and the access-failure retry.
#include "jotterwk/mainwindow/data_file_questions.h"

#include <memory>

#include "common/win32/ansi.h"
#include "common/win32/ansi_path.h"
#include "common/win32/handles.h"
#include "common/win32/wide.h"
#include "store_fixture.h"

namespace jotterwk_tests {
namespace {

using jotterwk::CheckCommandLine;
using jotterwk::Preferences;
using testing_support::LockedFile;
using testing_support::WriteFileBytes;
using Notes = std::vector<std::string>;

class CheckCommandLineTest : public StoreTest {
 protected:
  CheckCommandLineTest() {
    // An upper-case program directory shows the default path's lower-casing.
    programDir = dir / "Prog DIR";
    CreateDirectoryA(programDir.c_str(), nullptr);
    seams.places.programDir = programDir;
    defaultFile = LowerPath(dir.path()) + "\\prog dir\\jotterwk.txt";
    existing = dir / "notes.txt";
    WriteFileBytes(existing, "x\r\n");
  }
  static std::string LowerPath(std::string path) {
    CharLowerBuffA(path.data(), static_cast<DWORD>(path.size()));
    return path;
  }
  void Check(const std::string& arguments, bool reloading = false) {
    CheckCommandLine(state, preferences, arguments, reloading, startMinimized);
  }

  std::string programDir, defaultFile, existing;
  Preferences preferences;
  bool startMinimized = false;
};

TEST_F(CheckCommandLineTest, ChoosesTheDataFileAndHonoursSlashM) {
  const struct {
    std::string arguments;
    bool reloading;
    bool usesExisting;
    bool minimizedSetting, minimizedStart;
  } cases[] = {
      {"", false, false, false, false},
      {"/n", false, false, false, false},
      {"/m", false, false, true, true},
      {"/m", true, false, true, false},
      {existing, false, true, false, false},
      {existing + " /m", false, true, true, true},
      {existing + " /m", true, true, true, false},
      {"/m " + existing, false, false, true, true},
      {"*.txt /m", false, false, false, false},  // unusable name: default file, nothing more
      {"a|b", false, false, false, false},
  };
  for (const auto& c : cases) {
    state = {};
    preferences = {};
    startMinimized = false;
    Check(c.arguments, c.reloading);
    EXPECT_EQ(state.szDefaultFilename, defaultFile) << c.arguments;
    EXPECT_EQ(state.szNotesFilename, c.usesExisting ? existing : defaultFile) << c.arguments;
    EXPECT_EQ(preferences.bStartMinimized, c.minimizedSetting) << c.arguments;
    EXPECT_EQ(startMinimized, c.minimizedStart) << c.arguments;
  }
  EXPECT_TRUE(seams.asker.questions().empty());
}

TEST_F(CheckCommandLineTest, AMissingFileIsCreatedOnlyWhenTheUserSaysYes) {
  const std::string missing = dir / "new.txt";
  for (int answer : {IDYES, IDNO}) {
    seams.asker.Clear();
    seams.asker.Answer(answer);
    Check(missing + " /m");
    ASSERT_EQ(seams.asker.questions().size(), 1u);
    const auto& question = seams.asker.questions()[0];
    EXPECT_EQ(question.text, "Would you like to create a new file " + missing + "?");
    EXPECT_EQ(question.title, "Jotterwick");
    EXPECT_EQ(question.style, 36u);
    EXPECT_EQ(state.szNotesFilename, answer == IDYES ? missing : defaultFile);
    EXPECT_TRUE(startMinimized);
    EXPECT_FALSE(win32::FileExists(missing)) << "nothing is created yet";
  }
}

TEST_F(CheckCommandLineTest, UpperCaseSlashMIsAFileName) {
  seams.asker.Answer(IDNO);
  Check("/M");
  ASSERT_EQ(seams.asker.questions().size(), 1u);
  EXPECT_EQ(seams.asker.questions()[0].text, "Would you like to create a new file /M?");
  EXPECT_EQ(state.szNotesFilename, defaultFile);
  EXPECT_FALSE(preferences.bStartMinimized);
  EXPECT_FALSE(startMinimized);
}

// A command line beyond the code page, as a shortcut or another program may
// give it: the system's own 8-bit form of it would read "notes.txt" for
// full-width letters, and so name the other file beside it.
TEST_F(CheckCommandLineTest, ANameBeyondTheCodePageIsThatFileOrTheDefaultNeverALookAlike) {
  const std::wstring wideDir = win32::Widen(dir.path());
  const std::wstring fullWidth = wideDir + L"\\\uff4e\uff4f\uff54\uff45\uff53.txt";  // the letters of "notes"
  {
    win32::OwnedHandle file(CreateFileW(fullWidth.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr));
    ASSERT_TRUE(file);
    DWORD written = 0;
    ASSERT_TRUE(WriteFile(file.get(), "full width\r\n", 12, &written, nullptr));
  }
  const struct {
    std::wstring arguments;
    const char* dataFile;  // "full width", "x" (notes.txt) or nullptr: the default file
    bool minimized;
  } cases[] = {
      {fullWidth, "full width", false},
      {fullWidth + L" /m", "full width", true},
      {fullWidth + L" \uff0f\uff4d", "full width", false},  // a full-width "/m" is no switch
      {wideDir + L"\\\uff4e\uff4f\uff54\uff45.txt", nullptr, false},  // missing: no name to create it by
      {win32::Widen(existing) + L" /m", "x", true},
  };
  for (const auto& c : cases) {
    const std::string arguments = win32::AnsiArguments(c.arguments);
    SCOPED_TRACE(arguments);
    state = {};
    preferences = {};
    startMinimized = false;
    Check(arguments);
    if (c.dataFile) EXPECT_EQ(testing_support::ReadFileBytes(state.szNotesFilename), c.dataFile + std::string("\r\n"));
    else EXPECT_EQ(state.szNotesFilename, defaultFile);
    EXPECT_EQ(startMinimized, c.minimized);
  }
  EXPECT_TRUE(seams.asker.questions().empty());
}

TEST_F(LoadNotesTest, AZeroLengthFileCreatesANoteAsNewDoes) {
  WriteFileBytes(state.szNotesFilename, "");
  LoadNotes(state, host);
  EXPECT_EQ(host.created, Notes{""});
  EXPECT_EQ(Held(state), (Notes{"", ""}));
  EXPECT_TRUE(state.noteCreated);
}

// A share that cannot be reached now (before the network is up at logon)
// may hold the user's notes: the name is kept, "/m" with it, and reading it
// asks instead of quietly showing the default file's notes.
TEST_F(LoadNotesTest, AFileOnAShareOutOfReachIsAskedAboutNotReplacedByTheDefault) {
  const std::string unreachable = "\\\\absent-host\\notes\\jotterwk.txt";
  WriteFileBytes(state.szDefaultFilename, "default\r\n");
  Preferences preferences;
  bool startMinimized = false;
  jotterwk::CheckCommandLine(state, preferences, unreachable + " /m", false, startMinimized);
  EXPECT_EQ(state.szNotesFilename, unreachable);
  EXPECT_TRUE(startMinimized);
  EXPECT_TRUE(seams.asker.questions().empty());
  seams.asker.Answer(IDOK);
  LoadNotes(state, host);
  ASSERT_EQ(seams.asker.questions().size(), 1u);
  EXPECT_EQ(seams.asker.questions()[0].text, AccessFailureText(unreachable));
  EXPECT_EQ(Held(state), Notes{"default"}) << "after OK";
}

TEST_F(LoadNotesTest, AnUnreadableFileFallsBackToTheDefaultFileAfterOk) {
  WriteFileBytes(state.szDefaultFilename, "default\r\n");
  UseOtherFile("other\r\n");
  LockedFile lock(state.szNotesFilename);
  const std::string other = state.szNotesFilename;
  seams.asker.Answer(IDOK);
  LoadNotes(state, host);
  ASSERT_EQ(seams.asker.questions().size(), 1u);
  EXPECT_EQ(seams.asker.questions()[0].text, AccessFailureText(other));
  EXPECT_EQ(seams.asker.questions()[0].title, "Jotterwick");
  EXPECT_EQ(seams.asker.questions()[0].style, 49u);
  EXPECT_EQ(state.szNotesFilename, state.szDefaultFilename);
  EXPECT_EQ(Held(state), Notes{"default"});
  EXPECT_EQ(host.quitRequests, 0);
}

TEST_F(LoadNotesTest, OkThenCancelWhenTheDefaultFileFailsTooQuits) {
  WriteFileBytes(state.szDefaultFilename, "default\r\n");
  LockedFile defaultLock(state.szDefaultFilename);
  UseOtherFile("other\r\n");
  LockedFile otherLock(state.szNotesFilename);
  const std::string other = state.szNotesFilename;
  seams.asker.Answer(IDOK);
  seams.asker.Answer(IDCANCEL);
  LoadNotes(state, host);
  ASSERT_EQ(seams.asker.questions().size(), 2u);
  EXPECT_EQ(seams.asker.questions()[0].text, AccessFailureText(other));
  EXPECT_EQ(seams.asker.questions()[1].text, AccessFailureText(state.szDefaultFilename));
  EXPECT_EQ(host.quitRequests, 1);
}

TEST_F(LoadNotesTest, CancellingTheQuitTriesTheSameFileAgain) {
  UseOtherFile("other\r\n");
  auto lock = std::make_unique<LockedFile>(state.szNotesFilename);
  const std::string other = state.szNotesFilename;
  // The user cancels the close once; meanwhile the file became readable.
  host.quitOutcomes = {false};
  host.onQuit = [&lock] { lock.reset(); };
  seams.asker.Answer(IDCANCEL);
  LoadNotes(state, host);
  EXPECT_EQ(seams.asker.questions().size(), 1u);
  EXPECT_EQ(host.quitRequests, 1);
  EXPECT_EQ(state.szNotesFilename, other);
  EXPECT_EQ(Held(state), Notes{"other"});
}

TEST_F(LoadNotesTest, ALastingFailureBringsTheMessageBackAfterACancelledQuit) {
  UseOtherFile("other\r\n");
  LockedFile lock(state.szNotesFilename);
  host.quitOutcomes = {false, true};
  seams.asker.Answer(IDCANCEL);
  seams.asker.Answer(IDCANCEL);
  LoadNotes(state, host);
  ASSERT_EQ(seams.asker.questions().size(), 2u);
  EXPECT_EQ(seams.asker.questions()[1].text, AccessFailureText(state.szNotesFilename));
  EXPECT_EQ(host.quitRequests, 2);
}

}  // namespace
}  // namespace jotterwk_tests

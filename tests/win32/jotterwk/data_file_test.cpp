#include "jotterwk/store/data_file.h"

#include <memory>

#include "common/win32/ansi.h"
#include "jotterwk/base/fatal_error.h"
#include "jotterwk/store/data_file_failure.h"
#include "jotterwk/store/note_file.h"
#include "store_fixture.h"

namespace jotterwk_tests {
namespace {

using jotterwk::CheckCommandLine;
using jotterwk::DataFileFailure;
using jotterwk::LoadNotes;
using jotterwk::Preferences;
using jotterwk::SaveAll;
using testing_support::LockedFile;
using testing_support::ReadFileBytes;
using testing_support::WriteFileBytes;
using Notes = std::vector<std::string>;

const char kAccessFailureEnd[] = ".\r\nI will try to use the default file. Press OK to continue, Cancel to quit.";

// Runs a data-file procedure as the main window does: its failures are fatal.
template <class Body>
void AsTheMainWindowRuns(Body&& body) {
  jotterwk::ReportFailures("caller()", body);
}

Notes Held(const jotterwk::NoteState& state) {
  return {state.notes.begin(), state.notes.begin() + state.maxNote + 1};
}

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

class LoadNotesTest : public StoreTest {
 protected:
  LoadNotesTest() {
    state.szDefaultFilename = dir / "jotterwk.txt";
    state.szNotesFilename = state.szDefaultFilename;
  }
  void UseOtherFile(const std::string& bytes) {
    state.szNotesFilename = dir / "other.txt";
    WriteFileBytes(state.szNotesFilename, bytes);
  }
  std::string AccessFailureText(const std::string& file) const {
    return "There was an error accesing the file " + file + kAccessFailureEnd;
  }
};

TEST_F(LoadNotesTest, AMissingFileGivesTheWelcomeNoteOnlyForTheDefaultFile) {
  LoadNotes(state, host);
  EXPECT_EQ(Held(state), Notes{jotterwk::WelcomeNote()});

  state.szNotesFilename = dir / "chosen.txt";
  LoadNotes(state, host);
  EXPECT_EQ(Held(state), Notes{""});
  EXPECT_TRUE(FilesIn(dir.path()).empty()) << "nothing is written until a save";
}

TEST_F(LoadNotesTest, ReadsTheNotesOfTheFile) {
  state.notes = {"old", "old", "old"};
  state.maxNote = 2;
  WriteFileBytes(state.szNotesFilename, "a\r\n###\r\n###\r\nb\r\n");
  LoadNotes(state, host);
  EXPECT_EQ(Held(state), (Notes{"a", "", "b"}));
  EXPECT_TRUE(host.created.empty());
}

TEST_F(LoadNotesTest, AZeroLengthFileCreatesANoteAsNewDoes) {
  WriteFileBytes(state.szNotesFilename, "");
  LoadNotes(state, host);
  EXPECT_EQ(host.created, Notes{""});
  EXPECT_EQ(Held(state), (Notes{"", ""}));
  EXPECT_TRUE(state.noteCreated);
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

TEST_F(LoadNotesTest, MoreNotesThanTheIndicesHoldIsAFatalError) {
  std::string bytes;
  for (int i = 0; i < jotterwk::kMaxNotes; ++i) bytes += "###\r\n";  // kMaxNotes + 1 notes
  WriteFileBytes(state.szNotesFilename, bytes);
  try {
    LoadNotes(state, host);
    ADD_FAILURE() << "no failure raised";
  } catch (const DataFileFailure& failure) {
    EXPECT_STREQ(failure.ModuleName(), "LoadNotes()");
    EXPECT_EQ(failure.ErrorNum(), 6);
    EXPECT_STREQ(failure.what(), "Overflow");
  }
  EXPECT_FALSE(seams.ender.ended) << "the store reports nothing itself";
  seams.asker.Answer(IDOK);
  EXPECT_THROW(AsTheMainWindowRuns([&] { LoadNotes(state, host); }), seams::ProgramEnded);
  EXPECT_TRUE(seams.ender.ended);
  std::string log = ReadFileBytes(LogPath());
  EXPECT_NE(log.find("\r\nCore dumped at module LoadNotes()\r\nError 6, Overflow\r\n"), std::string::npos) << log;
}

// The mark of a UTF-8 file is no note's text, and a file with it or without
// it is written back byte for byte when nothing was typed.
TEST_F(LoadNotesTest, AFileKeepsItsEncodingAndEveryByteThroughLoadAndSave) {
  struct Case {
    std::string bytes;
    jotterwk::FileEncoding encoding;
    Notes notes;
  };
  const Case cases[] = {
      {"na\xEFve\r\n###\r\ncaf\xE9\r\n", jotterwk::FileEncoding::kAnsi, {"na\xEFve", "caf\xE9"}},
      {"\xEF\xBB\xBFGr\xC3\xBC\xC3\x9F" "e\r\n###\r\n\xE2\x9C\x93\r\n", jotterwk::FileEncoding::kUtf8,
       {"Gr\xC3\xBC\xC3\x9F" "e", "\xE2\x9C\x93"}},
      {"\xEF\xBB\xBF\r\n###\r\nbad \xC3\r\n", jotterwk::FileEncoding::kUtf8, {"", "bad \xC3"}},
  };
  for (const Case& c : cases) {
    WriteFileBytes(state.szNotesFilename, c.bytes);
    LoadNotes(state, host);
    EXPECT_EQ(state.encoding, c.encoding) << c.bytes;
    EXPECT_EQ(Held(state), c.notes) << c.bytes;
    state.currentNote = 0;
    host.editorText = state.notes[0];
    SaveAll(state, host);
    EXPECT_EQ(ReadFileBytes(state.szNotesFilename), c.bytes);
  }
}

// A file that could not be opened leaves the notes it had, and their
// encoding with them: a save on quitting keeps a UTF-8 file's mark.
TEST_F(LoadNotesTest, AFailedOpenKeepsTheEncodingOfTheNotesKept) {
  WriteFileBytes(state.szNotesFilename, "\xEF\xBB\xBF\xE2\x9C\x93\r\n");
  LoadNotes(state, host);
  {
    LockedFile lock(state.szNotesFilename);
    host.quitOutcomes = {true};
    seams.asker.Answer(IDCANCEL);
    LoadNotes(state, host);
  }
  EXPECT_EQ(host.quitRequests, 1);
  EXPECT_EQ(state.encoding, jotterwk::FileEncoding::kUtf8);
  host.editorText = state.notes[0];
  SaveAll(state, host);
  EXPECT_EQ(ReadFileBytes(state.szNotesFilename), "\xEF\xBB\xBF\xE2\x9C\x93\r\n");
}

// Another file read after a UTF-8 one is in its own encoding.
TEST_F(LoadNotesTest, EachFileReadSetsTheEncoding) {
  WriteFileBytes(state.szNotesFilename, "\xEF\xBB\xBF" "a\r\n");
  LoadNotes(state, host);
  ASSERT_EQ(state.encoding, jotterwk::FileEncoding::kUtf8);
  UseOtherFile("b\r\n");
  LoadNotes(state, host);
  EXPECT_EQ(state.encoding, jotterwk::FileEncoding::kAnsi);
  state.szNotesFilename = dir / "missing.txt";
  state.encoding = jotterwk::FileEncoding::kUtf8;
  LoadNotes(state, host);
  EXPECT_EQ(state.encoding, jotterwk::FileEncoding::kAnsi) << "a new file starts in the code page";
}

class SaveAllTest : public StoreTest {
 protected:
  SaveAllTest() {
    state.szNotesFilename = dir / "jotterwk.txt";
    state.notes = {"first  ", "shown", "third "};
    state.maxNote = 2;
    state.currentNote = 1;
    host.editorText = "edited\r\nline two  ";
  }
};

TEST_F(SaveAllTest, StoresTheEditorsTextAndRewritesTheWholeFile) {
  WriteFileBytes(state.szNotesFilename, std::string(5000, 'o'));
  SaveAll(state, host);
  EXPECT_EQ(state.notes[1], "edited\r\nline two");
  // Only the editor's text loses its trailing spaces.
  EXPECT_EQ(ReadFileBytes(state.szNotesFilename), "first  \r\n###\r\nedited\r\nline two\r\n###\r\nthird \r\n");
  EXPECT_EQ(FilesIn(dir.path()), Notes{"jotterwk.txt"});
  EXPECT_FALSE(seams.ender.ended);
}

TEST_F(SaveAllTest, CreatesAMissingFileAndKeepsItsAttributesWhenReplacing) {
  SaveAll(state, host);
  ASSERT_TRUE(SetFileAttributesA(state.szNotesFilename.c_str(), FILE_ATTRIBUTE_HIDDEN));
  host.editorText = "again";
  SaveAll(state, host);
  EXPECT_EQ(ReadFileBytes(state.szNotesFilename), "first  \r\n###\r\nagain\r\n###\r\nthird \r\n");
  EXPECT_TRUE(GetFileAttributesA(state.szNotesFilename.c_str()) & FILE_ATTRIBUTE_HIDDEN);
  EXPECT_EQ(FilesIn(dir.path()), Notes{"jotterwk.txt"});
}

TEST_F(SaveAllTest, TakesOverTheStrayCopyOfASaveCutShort) {
  // What a save killed while writing leaves beside the data file; read-only too.
  const std::string stray = state.szNotesFilename + ".saving";
  WriteFileBytes(stray, std::string(7000, 'x'));
  ASSERT_TRUE(SetFileAttributesA(stray.c_str(), FILE_ATTRIBUTE_READONLY));
  SaveAll(state, host);
  EXPECT_EQ(ReadFileBytes(state.szNotesFilename), "first  \r\n###\r\nedited\r\nline two\r\n###\r\nthird \r\n");
  EXPECT_EQ(FilesIn(dir.path()), Notes{"jotterwk.txt"});
  EXPECT_FALSE(seams.ender.ended);
}

TEST_F(SaveAllTest, AFileThatCannotBeReplacedStaysWholeAndTheFailureIsFatal) {
  const std::string old = "old\r\n###\r\nnotes\r\n";
  const struct {
    const char* name;
    std::function<void(const std::string&)> prepare;
  } cases[] = {
      {"read-only file",
       [&old](const std::string& path) {
         WriteFileBytes(path, old);
         SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY);
       }},
      {"directory of that name", [](const std::string& path) { CreateDirectoryA(path.c_str(), nullptr); }},
  };
  for (const auto& c : cases) {
    testing_support::TempDir target;
    state.szNotesFilename = target / "jotterwk.txt";
    c.prepare(state.szNotesFilename);
    seams.ender.ended = false;
    seams.asker.Clear();
    seams.asker.Answer(IDOK);
    EXPECT_THROW(SaveAll(state, host), DataFileFailure) << c.name;
    EXPECT_FALSE(seams.ender.ended) << c.name << ": the store reports nothing itself";
    EXPECT_THROW(AsTheMainWindowRuns([&] { SaveAll(state, host); }), seams::ProgramEnded) << c.name;
    EXPECT_TRUE(seams.ender.ended) << c.name;
    EXPECT_EQ(FilesIn(target.path()), Notes{"jotterwk.txt"}) << c.name << ": no temporary file is left";
    if (!win32::DirectoryExists(state.szNotesFilename)) {
      EXPECT_EQ(ReadFileBytes(state.szNotesFilename), old) << c.name;
      SetFileAttributesA(state.szNotesFilename.c_str(), FILE_ATTRIBUTE_NORMAL);
    }
    EXPECT_EQ(seams.asker.questions().size(), 1u) << c.name;
  }
  std::string log = ReadFileBytes(LogPath());
  size_t first = log.find("Core dumped at module SaveAll()\r\n");
  ASSERT_NE(first, std::string::npos) << log;
  EXPECT_NE(log.find("Core dumped at module SaveAll()\r\n", first + 1), std::string::npos) << log;
}

TEST_F(SaveAllTest, AMissingDirectoryIsAFatalErrorThatCreatesNothing) {
  state.szNotesFilename = dir / "missing\\jotterwk.txt";
  seams.asker.Answer(IDOK);
  EXPECT_THROW(AsTheMainWindowRuns([&] { SaveAll(state, host); }), seams::ProgramEnded);
  EXPECT_EQ(FilesIn(dir.path()), Notes{"jotterwk.log"});
  // The cause's own number and text: the system's for a missing path.
  std::string log = ReadFileBytes(LogPath());
  EXPECT_NE(log.find("Core dumped at module SaveAll()\r\nError 3, "), std::string::npos) << log;
}

TEST_F(SaveAllTest, ARelativePathIsSavedInTheCurrentDirectory) {
  char previous[MAX_PATH] = {};
  GetCurrentDirectoryA(MAX_PATH, previous);
  ASSERT_TRUE(SetCurrentDirectoryA(dir.path().c_str()));
  state.szNotesFilename = "relative.txt";
  SaveAll(state, host);
  SetCurrentDirectoryA(previous);
  EXPECT_EQ(FilesIn(dir.path()), Notes{"relative.txt"});
  EXPECT_FALSE(seams.ender.ended);
}

TEST_F(SaveAllTest, WhatIsSavedReadsBackAsTheSameNotes) {
  state.notes = {"x\r\n", "", "a\nb", "\t tab"};
  state.maxNote = 3;
  state.currentNote = 0;
  host.editorText = "x\r\n";
  SaveAll(state, host);
  jotterwk::NoteState loaded;
  loaded.szNotesFilename = loaded.szDefaultFilename = state.szNotesFilename;
  LoadNotes(loaded, host);
  EXPECT_EQ(Held(loaded), Held(state));
}

}  // namespace
}  // namespace jotterwk_tests

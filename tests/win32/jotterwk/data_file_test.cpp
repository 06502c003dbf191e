#include "jotterwk/store/data_file.h"

#include <aclapi.h>
#include <sddl.h>

#include <memory>

#include "common/win32/ansi.h"
#include "jotterwk/mainwindow/fatal_error.h"
#include "jotterwk/store/shown_note.h"
#include "jotterwk/store/code_page.h"
#include "jotterwk/store/data_file_failure.h"
#include "jotterwk/store/file_io.h"
#include "jotterwk/store/note_file.h"
#include "store_fixture.h"

namespace jotterwk_tests {
namespace {

using jotterwk::DataFileFailure;
using jotterwk::Preferences;
using jotterwk::SaveAll;
using testing_support::LockedFile;
using testing_support::ReadFileBytes;
using testing_support::WriteFileBytes;
using Notes = std::vector<std::string>;

// Runs a data-file procedure as the main window does: its failures are fatal.
template <class Body>
void AsTheMainWindowRuns(Body&& body) {
  jotterwk::ReportFailures("caller()", body);
}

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

// The store asks nothing and adds no note of its own: it says what it found,
// and the main window does the rest.
TEST_F(LoadNotesTest, TheStoreSaysWhatItFoundAndAsksNothing) {
  using Outcome = jotterwk::LoadResult::Outcome;
  auto holdTwo = [&] {
    state.notes = {"kept", "kept too"};
    state.maxNote = 1;
    state.currentNote = 1;
  };
  holdTwo();
  UseOtherFile("");
  const jotterwk::LoadResult empty = jotterwk::LoadNotes(state);
  EXPECT_EQ(empty.outcome, Outcome::kEmptyFile);
  EXPECT_TRUE(empty.emptyFile.exists);
  EXPECT_EQ(empty.emptyFile.size, 0u);
  EXPECT_EQ(Held(state), Notes{""}) << "the caller adds the file's one note";
  EXPECT_EQ(state.currentNote, 0);

  holdTwo();
  {
    LockedFile lock(state.szNotesFilename);
    EXPECT_EQ(jotterwk::LoadNotes(state).outcome, Outcome::kNotOpened);
  }
  EXPECT_EQ(Held(state), (Notes{"kept", "kept too"}));
  EXPECT_EQ(state.currentNote, 1);
  EXPECT_EQ(state.szNotesFilename, dir / "other.txt") << "no fallback of its own";

  UseOtherFile("one\r\n");
  EXPECT_EQ(jotterwk::LoadNotes(state).outcome, Outcome::kLoaded);
  EXPECT_EQ(Held(state), Notes{"one"});
  EXPECT_TRUE(seams.asker.questions().empty());
  EXPECT_TRUE(host.created.empty());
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
    ASSERT_TRUE(SaveShown(state, host).saved);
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
  ASSERT_TRUE(SaveShown(state, host).saved);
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
  // The data file as it is now counts as read by this program.
  void SeeDataFile() {
    std::string bytes;
    state.seenOnDisk = jotterwk::ReadWithVersion(state.szNotesFilename, bytes);
  }
  void Save() { ASSERT_TRUE(SaveShown(state, host).saved); }
};

TEST_F(SaveAllTest, StoresTheEditorsTextAndRewritesTheWholeFile) {
  WriteFileBytes(state.szNotesFilename, std::string(5000, 'o'));
  SeeDataFile();
  Save();
  EXPECT_EQ(state.notes[1], "edited\r\nline two");
  // Only the editor's text loses its trailing spaces.
  EXPECT_EQ(ReadFileBytes(state.szNotesFilename), "first  \r\n###\r\nedited\r\nline two\r\n###\r\nthird \r\n");
  EXPECT_EQ(ReadFileBytes(state.szNotesFilename + ".bak1"), std::string(5000, 'o')) << "the version replaced";
  EXPECT_EQ(FilesIn(dir.path()), (Notes{"jotterwk.txt", "jotterwk.txt.bak1"}));
  EXPECT_FALSE(seams.ender.ended);
}

TEST_F(SaveAllTest, CreatesAMissingFileAndKeepsItsAttributesWhenReplacing) {
  Save();
  ASSERT_TRUE(SetFileAttributesA(state.szNotesFilename.c_str(), FILE_ATTRIBUTE_HIDDEN));
  SeeDataFile();  // the attribute change moves no write time, but be sure
  host.editorText = "again";
  Save();
  EXPECT_EQ(ReadFileBytes(state.szNotesFilename), "first  \r\n###\r\nagain\r\n###\r\nthird \r\n");
  EXPECT_TRUE(GetFileAttributesA(state.szNotesFilename.c_str()) & FILE_ATTRIBUTE_HIDDEN);
  EXPECT_EQ(FilesIn(dir.path()), (Notes{"jotterwk.txt", "jotterwk.txt.bak1"}));
}

// The file's access list as text ("D:P(A;;FA;;;OW)..."), "P" when it is
// cut off from the folder's; empty when it cannot be read.
std::string AccessListText(const std::string& path) {
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  if (GetNamedSecurityInfoA(path.c_str(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr, nullptr,
                            nullptr, &descriptor) != ERROR_SUCCESS)
    return {};
  char* text = nullptr;
  std::string result;
  if (ConvertSecurityDescriptorToStringSecurityDescriptorA(descriptor, SDDL_REVISION_1, DACL_SECURITY_INFORMATION,
                                                           &text, nullptr))
    result = text;
  LocalFree(text);
  LocalFree(descriptor);
  return result;
}

// Gives the file the access list of the text; `cutOff` takes away the
// folder's entries, else they stay beside the list's own.
bool SetAccessList(const std::string& path, const char* text, bool cutOff) {
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  if (!ConvertStringSecurityDescriptorToSecurityDescriptorA(text, SDDL_REVISION_1, &descriptor, nullptr)) return false;
  BOOL present = FALSE, defaulted = FALSE;
  PACL accessList = nullptr;
  const DWORD inheritance = cutOff ? PROTECTED_DACL_SECURITY_INFORMATION : UNPROTECTED_DACL_SECURITY_INFORMATION;
  bool made = GetSecurityDescriptorDacl(descriptor, &present, &accessList, &defaulted) &&
              SetNamedSecurityInfoA(const_cast<char*>(path.c_str()), SE_FILE_OBJECT,
                                    DACL_SECURITY_INFORMATION | inheritance, nullptr, nullptr, accessList,
                                    nullptr) == ERROR_SUCCESS;
  LocalFree(descriptor);
  return made;
}

// Only a file system that keeps a file's own access list and encryption
// (NTFS on Windows) can show these two; Wine keeps neither and skips them.
// A user keeps a file to themselves by cutting the folder's entries off, or
// shuts one colleague out (or lets one in) beside them: the save keeps both.
TEST_F(SaveAllTest, AFileMadePrivateKeepsItsAccessListThroughTheSave) {
  const struct {
    const char* name;
    const char* list;
    bool cutOff;
    const char* shows;  // in the list read back, when the file system keeps it
  } cases[] = {
      {"the owner alone", "D:P(A;;FA;;;OW)(A;;FA;;;SY)", true, "D:P"},
      {"the guests denied beside the folder's entries", "D:(D;;FR;;;BG)", false, "(D;;FR;;;BG)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Save();
    ASSERT_TRUE(SetAccessList(state.szNotesFilename, c.list, c.cutOff));
    const std::string before = AccessListText(state.szNotesFilename);
    if (before.find(c.shows) == std::string::npos)
      GTEST_SKIP() << "this file system keeps no access list of a file's own";
    SeeDataFile();
    host.editorText = std::string("private, ") + c.name;
    Save();
    EXPECT_EQ(ReadFileBytes(state.szNotesFilename), "first  \r\n###\r\n" + host.editorText + "\r\n###\r\nthird \r\n");
    EXPECT_EQ(AccessListText(state.szNotesFilename), before) << "the folder's list alone would let others read";
  }
}

TEST_F(SaveAllTest, AnEncryptedFileStaysEncryptedThroughTheSave) {
  Save();
  // Wine's EncryptFileA succeeds without encrypting.
  if (!EncryptFileA(state.szNotesFilename.c_str()) ||
      !(GetFileAttributesA(state.szNotesFilename.c_str()) & FILE_ATTRIBUTE_ENCRYPTED))
    GTEST_SKIP() << "this file system cannot encrypt a file";
  // A stray copy of a save cut short, unencrypted, is not written into.
  WriteFileBytes(state.szNotesFilename + ".saving", "stray");
  SeeDataFile();
  host.editorText = "secret";
  Save();
  EXPECT_EQ(ReadFileBytes(state.szNotesFilename), "first  \r\n###\r\nsecret\r\n###\r\nthird \r\n");
  EXPECT_TRUE(GetFileAttributesA(state.szNotesFilename.c_str()) & FILE_ATTRIBUTE_ENCRYPTED);
}

TEST_F(SaveAllTest, TakesOverTheStrayCopyOfASaveCutShort) {
  // What a save killed while writing leaves beside the data file; read-only too.
  const std::string stray = state.szNotesFilename + ".saving";
  WriteFileBytes(stray, std::string(7000, 'x'));
  ASSERT_TRUE(SetFileAttributesA(stray.c_str(), FILE_ATTRIBUTE_READONLY));
  Save();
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
    SeeDataFile();
    seams.ender.ended = false;
    seams.asker.Clear();
    seams.asker.Answer(IDOK);
    EXPECT_THROW(SaveShown(state, host), DataFileFailure) << c.name;
    EXPECT_FALSE(seams.ender.ended) << c.name << ": the store reports nothing itself";
    EXPECT_THROW(AsTheMainWindowRuns([&] { (void)SaveShown(state, host); }), seams::ProgramEnded) << c.name;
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

// Another program has the data file open while Save All runs: a virus
// scanner or a sync tool that lets go within moments is waited for, at the
// check before writing or at the replace; one that keeps it is the same
// fatal failure as any file that cannot be replaced, with the old file whole.
TEST_F(SaveAllTest, AFileHeldForAMomentIsSavedOnceLetGoAndALastingHoldStaysFatal) {
  const std::string old = "old\r\n###\r\nnotes\r\n";
  const std::string saved = "first  \r\n###\r\nedited\r\nline two\r\n###\r\nthird \r\n";
  constexpr DWORD kHeldAllThrough = INFINITE;
  const struct {
    const char* name;
    DWORD share;
    DWORD heldForMs;
  } cases[] = {
      {"opened sharing nothing, which the check before writing meets", 0, 400},
      {"opened sharing reads only, which the replace meets", FILE_SHARE_READ, 400},
      {"held on to, sharing reads only", FILE_SHARE_READ, kHeldAllThrough},
  };
  for (const auto& c : cases) {
    WriteFileBytes(state.szNotesFilename, old);
    SeeDataFile();
    {
      LockedFile held(state.szNotesFilename, c.share);
      if (c.heldForMs == kHeldAllThrough) {
        EXPECT_THROW(SaveShown(state, host), DataFileFailure) << c.name;
      } else {
        held.ReleaseAfter(c.heldForMs);
        bool wasSaved = false;
        EXPECT_NO_THROW(wasSaved = SaveShown(state, host).saved) << c.name;
        EXPECT_TRUE(wasSaved) << c.name;
      }
    }
    EXPECT_EQ(ReadFileBytes(state.szNotesFilename), c.heldForMs == kHeldAllThrough ? old : saved) << c.name;
    EXPECT_FALSE(win32::FileExists(state.szNotesFilename + ".saving")) << c.name << ": no temporary file is left";
    EXPECT_FALSE(seams.ender.ended) << c.name;
  }
}

// Another copy's save of the same file (another user's, in another session)
// holds the temporary file until it takes the data file's place: this save
// waits for it, then writes its own notes whole instead of into theirs.
TEST_F(SaveAllTest, TheTemporaryFileOfAnotherSaveInProgressIsWaitedFor) {
  WriteFileBytes(state.szNotesFilename, "old\r\n");
  SeeDataFile();
  const std::string temporary = state.szNotesFilename + ".saving";
  WriteFileBytes(temporary, "their notes, being saved\r\n");
  {
    LockedFile theirs(temporary, FILE_SHARE_DELETE);
    theirs.ReleaseAfter(300);
    Save();
  }
  EXPECT_EQ(ReadFileBytes(state.szNotesFilename), "first  \r\n###\r\nedited\r\nline two\r\n###\r\nthird \r\n");
  EXPECT_FALSE(win32::FileExists(temporary));
  EXPECT_FALSE(seams.ender.ended);
}

TEST_F(SaveAllTest, AMissingDirectoryIsAFatalErrorThatCreatesNothing) {
  state.szNotesFilename = dir / "missing\\jotterwk.txt";
  seams.asker.Answer(IDOK);
  EXPECT_THROW(AsTheMainWindowRuns([&] { (void)SaveShown(state, host); }), seams::ProgramEnded);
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
  Save();
  SetCurrentDirectoryA(previous);
  EXPECT_EQ(FilesIn(dir.path()), Notes{"relative.txt"});
  EXPECT_FALSE(seams.ender.ended);
}

TEST_F(SaveAllTest, WhatIsSavedReadsBackAsTheSameNotes) {
  state.notes = {"x\r\n", "", "a\nb", "\t tab"};
  state.maxNote = 3;
  state.currentNote = 0;
  host.editorText = "x\r\n";
  Save();
  jotterwk::NoteState loaded;
  loaded.szNotesFilename = loaded.szDefaultFilename = state.szNotesFilename;
  LoadNotes(loaded, host);
  EXPECT_EQ(Held(loaded), Held(state));
}

}  // namespace
}  // namespace jotterwk_tests

namespace jotterwk_tests {
namespace {

using jotterwk::OtherVersion;
using jotterwk::SaveAll;
using testing_support::ReadFileBytes;
using testing_support::WriteFileBytes;
using Notes = std::vector<std::string>;

class BackupTest : public StoreTest {
 protected:
  BackupTest() {
    state.szNotesFilename = dir / "jotterwk.txt";
    state.notes = {""};
  }
  void SaveText(const std::string& text) {
    host.editorText = text;
    ASSERT_TRUE(SaveShown(state, host).saved);
  }
  std::string Backup(int number) const { return state.szNotesFilename + ".bak" + std::to_string(number); }
  // The five backups' bytes, the newest first; "-" for a missing one.
  Notes Backups() const {
    Notes found;
    for (int number = 1; number <= 5; ++number)
      found.push_back(win32::FileExists(Backup(number)) ? ReadFileBytes(Backup(number)) : "-");
    return found;
  }
};

TEST_F(BackupTest, EachSaveKeepsTheVersionItReplacesAndTheOldestOfFiveIsDropped) {
  SaveText("v0");
  EXPECT_EQ(Backups(), (Notes{"-", "-", "-", "-", "-"})) << "a new file replaces nothing";
  for (char version = '1'; version <= '6'; ++version) SaveText(std::string("v") + version);
  EXPECT_EQ(ReadFileBytes(state.szNotesFilename), "v6\r\n");
  EXPECT_EQ(Backups(), (Notes{"v5\r\n", "v4\r\n", "v3\r\n", "v2\r\n", "v1\r\n"}));
  EXPECT_EQ(FilesIn(dir.path()).size(), 6u) << "no temporary file is left";
}

TEST_F(BackupTest, SavingTheSameBytesAgainKeepsNoBackupOfThem) {
  SaveText("kept");
  SaveText("same");
  SaveText("same");
  SaveText("same");
  EXPECT_EQ(Backups(), (Notes{"kept\r\n", "-", "-", "-", "-"}));
}

TEST_F(BackupTest, AGapAKillLeftIsFilledFirstAndAReadOnlyBackupIsNoObstacle) {
  const struct {
    const char* name;
    Notes before;  // "-": missing
    bool readOnlyOldest;
    Notes after;
  } cases[] = {
      {"third missing", {"b1", "b2", "-", "b4", "b5"}, false, {"old\r\n", "b1", "b2", "b4", "b5"}},
      {"first missing", {"-", "b2", "b3", "b4", "b5"}, false, {"old\r\n", "b2", "b3", "b4", "b5"}},
      {"only the oldest missing", {"b1", "b2", "b3", "b4", "-"}, false, {"old\r\n", "b1", "b2", "b3", "b4"}},
      {"all there, the oldest read-only", {"b1", "b2", "b3", "b4", "b5"}, true, {"old\r\n", "b1", "b2", "b3", "b4"}},
  };
  for (const auto& c : cases) {
    for (int number = 1; number <= 5; ++number) {
      SetFileAttributesA(Backup(number).c_str(), FILE_ATTRIBUTE_NORMAL);
      DeleteFileA(Backup(number).c_str());
      if (c.before[number - 1] != "-") WriteFileBytes(Backup(number), c.before[number - 1]);
    }
    if (c.readOnlyOldest) SetFileAttributesA(Backup(5).c_str(), FILE_ATTRIBUTE_READONLY);
    WriteFileBytes(state.szNotesFilename, "old\r\n");
    std::string bytes;
    state.seenOnDisk = jotterwk::ReadWithVersion(state.szNotesFilename, bytes);
    SaveText(std::string("new, ") + c.name);
    EXPECT_EQ(Backups(), c.after) << c.name;
    EXPECT_EQ(ReadFileBytes(state.szNotesFilename), std::string("new, ") + c.name + "\r\n") << c.name;
  }
}

TEST_F(BackupTest, ABackupOneAKillLeftAsASecondNameOfTheDataFileIsNotMadeTwice) {
  for (int number = 2; number <= 5; ++number)
    WriteFileBytes(Backup(number), std::string("b") + static_cast<char>('0' + number));
  WriteFileBytes(state.szNotesFilename, "old\r\n");
  ASSERT_TRUE(CreateHardLinkA(Backup(1).c_str(), state.szNotesFilename.c_str(), nullptr));
  std::string bytes;
  state.seenOnDisk = jotterwk::ReadWithVersion(state.szNotesFilename, bytes);
  SaveText("new");
  EXPECT_EQ(Backups(), (Notes{"old\r\n", "b2", "b3", "b4", "b5"})) << "b5 kept, old not twice";
  EXPECT_EQ(ReadFileBytes(state.szNotesFilename), "new\r\n");
}

// The data file read by this program, then changed by another one.
class ChangedElsewhereTest : public StoreTest {
 protected:
  ChangedElsewhereTest() {
    state.szNotesFilename = state.szDefaultFilename = dir / "jotterwk.txt";
    WriteFileBytes(state.szNotesFilename, ours);
    (void)jotterwk::LoadNotes(state);
    state.currentNote = 1;
    host.editorText = "shown, edited  ";
  }
  FILETIME WriteTime() const {
    win32::OwnedFile file(CreateFileA(state.szNotesFilename.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                      OPEN_EXISTING, 0, nullptr));
    FILETIME written{};
    GetFileTime(file.get(), nullptr, nullptr, &written);
    return written;
  }
  void SetWriteTime(FILETIME written) const {
    win32::OwnedFile file(CreateFileA(state.szNotesFilename.c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr,
                                      OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(SetFileTime(file.get(), nullptr, nullptr, &written));
  }
  jotterwk::FileVersion OnDisk() const {
    std::string bytes;
    return jotterwk::ReadWithVersion(state.szNotesFilename, bytes);
  }

  const std::string ours = "first\r\n###\r\nshown\r\n###\r\nthird\r\n";
  const std::string theirs = "first\r\n###\r\nshown\r\n###\r\ntheir third\r\n###\r\ntheir new\r\n";
};

TEST_F(ChangedElsewhereTest, OtherBytesAreFoundAndNothingIsWrittenTheSameBytesAtAnotherTimeAreSaved) {
  const FILETIME readAt = WriteTime();
  const struct {
    const char* name;
    std::function<void()> change;
  } cases[] = {
      {"other bytes", [&] { WriteFileBytes(state.szNotesFilename, theirs); }},
      {"other bytes of the same size at the same time",
       [&] {
         WriteFileBytes(state.szNotesFilename, "FIRST\r\n###\r\nshown\r\n###\r\nthird\r\n");
         SetWriteTime(readAt);
       }},
  };
  for (const auto& c : cases) {
    c.change();
    const std::string before = ReadFileBytes(state.szNotesFilename);
    jotterwk::SaveResult result = SaveShown(state, host);
    EXPECT_FALSE(result.saved) << c.name;
    EXPECT_EQ(result.other, OnDisk()) << c.name;
    EXPECT_EQ(ReadFileBytes(state.szNotesFilename), before) << c.name;
    EXPECT_EQ(FilesIn(dir.path()), Notes{"jotterwk.txt"}) << c.name << ": no backup, no copy";
    WriteFileBytes(state.szNotesFilename, ours);
    SetWriteTime(readAt);
  }
  // A sync tool writing the same bytes again, or a FAT drive's times moved
  // by summer time: nothing there that a save could lose.
  FILETIME later = readAt;
  later.dwHighDateTime += 1;
  SetWriteTime(later);
  EXPECT_TRUE(SaveShown(state, host).saved) << "the version read, at another time";
  EXPECT_EQ(ReadFileBytes(state.szNotesFilename), "first\r\n###\r\nshown, edited\r\n###\r\nthird\r\n");
  EXPECT_TRUE(seams.asker.questions().empty()) << "the store asks nothing";
}

TEST_F(ChangedElsewhereTest, AFileThatAppearedCountsAsChangedOneThatWentDoesNot) {
  DeleteFileA(state.szNotesFilename.c_str());
  EXPECT_TRUE(SaveShown(state, host).saved) << "nothing there to overwrite";
  EXPECT_EQ(ReadFileBytes(state.szNotesFilename), "first\r\n###\r\nshown, edited\r\n###\r\nthird\r\n");

  state.szNotesFilename = dir / "new.txt";
  (void)jotterwk::LoadNotes(state);  // no such file yet
  WriteFileBytes(state.szNotesFilename, theirs);
  EXPECT_FALSE(SaveShown(state, host).saved);
  EXPECT_EQ(ReadFileBytes(state.szNotesFilename), theirs);
}

TEST_F(ChangedElsewhereTest, KeepBesideKeepsEachOtherVersionUnderANameOfItsOwn) {
  const std::string again = "their second change\r\n";
  WriteFileBytes(state.szNotesFilename, theirs);
  EXPECT_EQ(jotterwk::OtherVersionFileFor(state), state.szNotesFilename + ".other");
  jotterwk::SaveResult kept = SaveShown(state, host, OtherVersion::kKeepBeside);
  EXPECT_TRUE(kept.saved);
  EXPECT_EQ(kept.keptAs, state.szNotesFilename + ".other");
  EXPECT_EQ(ReadFileBytes(kept.keptAs), theirs);
  EXPECT_EQ(ReadFileBytes(state.szNotesFilename), "first\r\n###\r\nshown, edited\r\n###\r\nthird\r\n");
  EXPECT_EQ(ReadFileBytes(state.szNotesFilename + ".bak1"), theirs) << "the version replaced, as at every save";

  WriteFileBytes(state.szNotesFilename, again);
  EXPECT_FALSE(SaveShown(state, host).saved) << "a new change is asked about again";
  EXPECT_EQ(jotterwk::OtherVersionFileFor(state), state.szNotesFilename + ".other.2");
  EXPECT_EQ(SaveShown(state, host, OtherVersion::kKeepBeside).keptAs, state.szNotesFilename + ".other.2");
  EXPECT_EQ(ReadFileBytes(state.szNotesFilename + ".other.2"), again);
  EXPECT_EQ(ReadFileBytes(state.szNotesFilename + ".other"), theirs);
  EXPECT_TRUE(SaveShown(state, host).saved) << "after that, our own file again";
}

TEST_F(ChangedElsewhereTest, MergeAddsOurChangedNotesToTheirsAsNewNotes) {
  jotterwk::AppendNote(state, "mine, new");
  jotterwk::AppendNote(state, "");                  // an empty new note holds nothing
  jotterwk::AppendNote(state, "both wrote this");   // already in theirs
  jotterwk::AppendNote(state, "mine, new");         // twice, added once
  WriteFileBytes(state.szNotesFilename, theirs + "###\r\nboth wrote this\r\n");
  EXPECT_TRUE(SaveShown(state, host, OtherVersion::kMergeOurs).saved);
  const Notes merged{"first",     "shown", "their third", "their new", "both wrote this",
                     "shown, edited", "mine, new"};
  EXPECT_EQ(Notes(state.notes.begin(), state.notes.begin() + state.maxNote + 1), merged);
  EXPECT_EQ(ReadFileBytes(state.szNotesFilename), jotterwk::FormatNotes(merged, 6));
  EXPECT_TRUE(SaveShown(state, host).saved) << "the merged file is now ours";
}

// A save followed by its reload leaves the notes' hashes as read to that
// reload. When it cannot open the file, the notes kept are the ones just
// saved: a later merge takes them as read and adds none of them.
TEST_F(ChangedElsewhereTest, ASaveWhoseReloadCannotOpenTheFileKeepsTheSavedNotesAsRead) {
  state.notes.at(1) = "shown, edited";
  ASSERT_TRUE(jotterwk::SaveAll(state, host, OtherVersion::kRefuse, jotterwk::AfterSave::kReload).saved);
  {
    testing_support::LockedFile lock(state.szNotesFilename);
    EXPECT_EQ(jotterwk::LoadNotes(state).outcome, jotterwk::LoadResult::Outcome::kNotOpened);
  }
  EXPECT_EQ(Notes(state.notes.begin(), state.notes.begin() + state.maxNote + 1),
            (Notes{"first", "shown, edited", "third"}));
  // Another program rewrote our saved file, leaving out two of its notes.
  WriteFileBytes(state.szNotesFilename, "first\r\n###\r\ntheir note\r\n");
  EXPECT_TRUE(jotterwk::SaveAll(state, host, OtherVersion::kMergeOurs).saved);
  EXPECT_EQ(ReadFileBytes(state.szNotesFilename), "first\r\n###\r\ntheir note\r\n");
}

// Their version was saved as UTF-8: the merged file is UTF-8 too, and our
// notes from the code page come into it as the same characters.
TEST_F(ChangedElsewhereTest, MergeIntoAUtf8VersionConvertsOurNotes) {
  ASSERT_EQ(GetACP(), 1252u) << "the test prefix's code page";
  jotterwk::AppendNote(state, "caf\xE9");
  WriteFileBytes(state.szNotesFilename, "\xEF\xBB\xBFGr\xC3\xBC\xC3\x9F" "e\r\n");
  EXPECT_TRUE(SaveShown(state, host, OtherVersion::kMergeOurs).saved);
  EXPECT_EQ(state.encoding, jotterwk::FileEncoding::kUtf8);
  EXPECT_EQ(ReadFileBytes(state.szNotesFilename),
            "\xEF\xBB\xBFGr\xC3\xBC\xC3\x9F" "e\r\n###\r\nshown, edited\r\n###\r\ncaf\xC3\xA9\r\n");
}

// A typed character the code page lacks turns every note into UTF-8. A merge
// into another program's version afterwards still knows the notes nobody
// edited since the read, in their new bytes, and adds the edited one alone.
TEST_F(ChangedElsewhereTest, AfterTheSwitchToUtf8AMergeAddsOnlyTheEditedNote) {
  ASSERT_EQ(GetACP(), 1252u) << "the test prefix's code page";
  WriteFileBytes(state.szNotesFilename, "caf\xE9\r\n###\r\nshown\r\n###\r\nthird\r\n");
  (void)jotterwk::LoadNotes(state);
  state.currentNote = 1;
  ASSERT_EQ(jotterwk::StoreShownNote(state, L"shown \u2713", jotterwk::WindowsCodePage()).outcome,
            jotterwk::StoreOutcome::kSwitchedToUtf8);
  WriteFileBytes(state.szNotesFilename, "caf\xE9\r\n###\r\nshown\r\n###\r\ntheir third\r\n");
  EXPECT_TRUE(jotterwk::SaveAll(state, host, OtherVersion::kMergeOurs).saved);
  // Their file's code page holds no check mark: the added note keeps its bytes.
  EXPECT_EQ(Notes(state.notes.begin(), state.notes.begin() + state.maxNote + 1),
            (Notes{"caf\xE9", "shown", "their third", "shown \xE2\x9C\x93"}));
}

// Undelete brings the note Delete set aside back among the notes in their
// encoding, whichever the file took since: by a merge into a UTF-8 version,
// or by a read of a file another program wrote in the code page again. A
// character with no form in the code page keeps its UTF-8 bytes.
TEST_F(ChangedElsewhereTest, TheDeletedNoteFollowsTheNotesIntoTheirNewEncoding) {
  ASSERT_EQ(GetACP(), 1252u) << "the test prefix's code page";
  using jotterwk::FileEncoding;
  state.deletedText = "caf\xE9";
  WriteFileBytes(state.szNotesFilename, "\xEF\xBB\xBFGr\xC3\xBC\xC3\x9F" "e\r\n");
  EXPECT_TRUE(SaveShown(state, host, OtherVersion::kMergeOurs).saved);
  ASSERT_EQ(state.encoding, FileEncoding::kUtf8);
  EXPECT_EQ(state.deletedText, "caf\xC3\xA9");
  struct Step {
    const char* deleted;  // as set aside while the notes were UTF-8
    const char* kept;     // once the file was read in the code page
  } steps[] = {{"caf\xC3\xA9", "caf\xE9"}, {"\xE4\xB8\xAD", "\xE4\xB8\xAD"}};
  for (const Step& step : steps) {
    state.encoding = FileEncoding::kUtf8;
    state.deletedText = step.deleted;
    WriteFileBytes(state.szNotesFilename, "plain\r\n");
    (void)jotterwk::LoadNotes(state);
    ASSERT_EQ(state.encoding, FileEncoding::kAnsi);
    EXPECT_EQ(state.deletedText, step.kept);
  }
}

}  // namespace
}  // namespace jotterwk_tests

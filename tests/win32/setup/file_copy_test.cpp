#include "setup/engine/file_copy.h"

#include <algorithm>
#include <thread>

#include "common/win32/handles.h"
#include "engine_fixture.h"

namespace setup::testing {
namespace {

using testing_support::ReadFileBytes;
using testing_support::WriteFileBytes;
using FileCopy = EngineTest;

const char kCopyError[] = "48|Error copying file: ";

bool Exists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

void CopyLibrary(const std::string& library, const std::string& to) {
  ASSERT_TRUE(CopyFileA(TestLibrary(library).c_str(), to.c_str(), FALSE)) << to;
}

// Sets the last-modified time to a fixed day plus the given seconds.
void SetModified(const std::string& path, int seconds) {
  win32::OwnedFile file(CreateFileA(path.c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0, nullptr));
  ASSERT_TRUE(file) << path;
  ULARGE_INTEGER ticks;
  ticks.QuadPart = 133000000000000000ULL + static_cast<ULONGLONG>(seconds) * 10000000ULL;
  FILETIME time{ticks.LowPart, ticks.HighPart};
  ASSERT_TRUE(SetFileTime(file.get(), nullptr, nullptr, &time));
}

TEST_F(FileCopy, ReadsTheTestLibrariesVersions) {
  FileVersion old = GetFileVersion(W(TestLibrary("kwtest_old.dll")));
  FileVersion current = GetFileVersion(W(TestLibrary("kwtest_new.dll")));
  ASSERT_TRUE(old.has);
  ASSERT_TRUE(current.has);
  EXPECT_EQ(std::vector<int>(old.part, old.part + 4), (std::vector<int>{1, 0, 0, 1}));
  EXPECT_EQ(std::vector<int>(current.part, current.part + 4), (std::vector<int>{1, 2, 0, 0}));
  WriteFileBytes(Source("plain.txt"), "text");
  EXPECT_FALSE(GetFileVersion(W(Source("plain.txt"))).has);
  EXPECT_FALSE(GetFileVersion(W(Source("missing.dll"))).has);
}

TEST_F(FileCopy, EachTypeCodeGoesToItsDirectoryAndTheBarFillsExactly) {
  WriteFileBytes(Source("readme.txt"), "program file");
  CopyLibrary("kwtest_new.dll", Source("KWLIB.DLL"));
  WriteFileBytes(Source("kw.ini"), "windows file");
  WriteFileBytes(Source("Setup.exe"), "the installer");
  WriteFileBytes(Source("setup.lst"), "the list");
  state.FileList = {{"unused.txt", 1}, {"readme.txt", 1}, {"KWLIB.DLL", 2}, {"kw.ini", 3}, {"Setup.exe", 4},
                    {"setup.lst", 1}};
  CopyFiles(state, ui, journal);
  EXPECT_EQ(ReadFileBytes(Program("readme.txt")), "program file");
  EXPECT_TRUE(Exists(System("KWLIB.DLL")));
  EXPECT_TRUE(Exists(System("KWLIB.DLL.registered")));
  EXPECT_EQ(ReadFileBytes(Windows("kw.ini")), "windows file");
  EXPECT_EQ(ReadFileBytes(Windows("kitwrght.exe")), "the installer");
  EXPECT_EQ(ReadFileBytes(Program("setup.lst")), "the list");
  EXPECT_FALSE(Exists(Program("unused.txt")));
  EXPECT_EQ(ui.shownNames, (std::vector<std::string>{"readme.txt", "KWLIB.DLL", "kw.ini", "Setup.exe", "setup.lst"}));
  EXPECT_EQ(ui.turns, 5);
  EXPECT_EQ(ui.doneWidth, 15 + 4710.0);
  EXPECT_FALSE(state.boolCopying);
  EXPECT_TRUE(Messages().empty());
}

struct NewerCase {
  const char* name;
  const char* source;       // test library copied as the source, or "" for a text file
  const char* destination;  // what already lies at the destination, "" for nothing
  const char* listedAs;     // FileName, with code 2
  bool copied;
  bool registered;
};

TEST_F(FileCopy, NewerFileRuleWithVersionedLibraries) {
  const NewerCase cases[] = {
      {"newer over older", "kwtest_new.dll", "kwtest_old.dll", "A.DLL", true, true},
      {"older over newer", "kwtest_old.dll", "kwtest_new.dll", "B.DLL", false, false},
      {"equal versions", "kwtest_new.dll", "kwtest_new.dll", "C.DLL", false, false},
      {"nothing there", "kwtest_new.dll", "", "D.DLL", true, true},
      {"lower-case name is not registered", "kwtest_new.dll", "", "x.dll", true, false},
  };
  for (const NewerCase& c : cases) {
    SCOPED_TRACE(c.name);
    CopyLibrary(c.source, Source(c.listedAs));
    if (*c.destination) {
      CopyLibrary(c.destination, System(c.listedAs));
      SetModified(System(c.listedAs), 0);
      SetModified(Source(c.listedAs), 100);  // later, but versions decide
    }
    state.FileList = {{}, {c.listedAs, 2}};
    ui = RecordingUi();
    CopyFiles(state, ui, journal);
    EXPECT_EQ(GetFileVersion(W(System(c.listedAs))).part[1], GetFileVersion(W(c.copied ? Source(c.listedAs)
                                                                                  : TestLibrary(c.destination)))
                                                              .part[1]);
    EXPECT_EQ(Exists(System(std::string(c.listedAs) + ".registered")), c.registered);
    EXPECT_EQ(ui.doneWidth, 15 + 4710.0);  // skipped files advance the bar too
  }
  EXPECT_TRUE(Messages().empty());
}

struct TimeCase {
  const char* name;
  bool sourceVersioned, destinationVersioned;
  int sourceTime, destinationTime;
  bool copied;
};

TEST_F(FileCopy, ModificationTimesDecideWhenAVersionIsMissing) {
  const TimeCase cases[] = {
      {"no versions, same time", false, false, 50, 50, false},
      {"no versions, source later", false, false, 60, 50, true},
      {"no versions, source earlier", false, false, 40, 50, false},
      {"only the source versioned, source earlier", true, false, 40, 50, false},
      {"only the destination versioned, source later", false, true, 60, 50, true},
  };
  int n = 0;
  for (const TimeCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::string name = "f";
    name += std::to_string(++n) + ".bin";
    if (c.sourceVersioned) {
      CopyLibrary("kwtest_old.dll", Source(name));
    } else {
      WriteFileBytes(Source(name), "new text");
    }
    if (c.destinationVersioned) {
      CopyLibrary("kwtest_new.dll", Program(name));
    } else {
      WriteFileBytes(Program(name), "old");
    }
    SetModified(Source(name), c.sourceTime);
    SetModified(Program(name), c.destinationTime);
    const std::string before = ReadFileBytes(Program(name));
    state.FileList = {{}, {name, 1}};
    CopyFiles(state, ui, journal);
    EXPECT_EQ(ReadFileBytes(Program(name)) == ReadFileBytes(Source(name)), c.copied);
    if (!c.copied) {
      EXPECT_EQ(ReadFileBytes(Program(name)), before);
    }
  }
}

// An older package over a newer one: the newer program file stays, but the
// list copy is this run's, which the uninstall entry is recorded from.
// However the list spells the list file's name.
TEST_F(FileCopy, TheListCopyIsReplacedEvenWhenTheOneThereIsNewer) {
  for (const char* listed : {"setup.lst", "SETUP.LST", "setup.lst.", "sub\\..\\setup.lst"}) {
    SCOPED_TRACE(listed);
    for (const char* name : {"setup.lst", "notes.txt"}) {
      WriteFileBytes(Source(name), std::string("older package's ") + name);
      WriteFileBytes(Program(name), std::string("newer package's ") + name);
      SetModified(Source(name), 40);
      SetModified(Program(name), 50);
    }
    state.SettingsFile = W(Source("setup.lst"));
    state.FileList = {{}, {"notes.txt", 1}, {listed, 1}};
    CopyFiles(state, ui, journal);
    journal.Keep();
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(ReadFileBytes(Program("setup.lst")), "older package's setup.lst");
    EXPECT_EQ(ReadFileBytes(Program("notes.txt")), "newer package's notes.txt");
  }
}

TEST_F(FileCopy, HiddenDestinationCountsAsAbsentAndIsOverwritten) {
  WriteFileBytes(Source("a.txt"), "new");
  WriteFileBytes(Program("a.txt"), "old, hidden");
  SetModified(Source("a.txt"), 0);
  SetModified(Program("a.txt"), 100);
  SetFileAttributesA(Program("a.txt").c_str(), FILE_ATTRIBUTE_HIDDEN);
  seams.asker.Answer(IDOK);
  state.FileList = {{}, {"a.txt", 1}};
  CopyFiles(state, ui, journal);
  // The copy is tried although the hidden file is newer: Wine replaces it,
  // Windows refuses to replace a hidden file, which is reported.
  const bool replaced = ReadFileBytes(Program("a.txt")) == "new";
  EXPECT_EQ(Messages(), replaced ? std::vector<std::string>{} : std::vector<std::string>{kCopyError + Source("a.txt")});
}

constexpr char kDownloadMark[] = ":Zone.Identifier";

// The file's named streams as the system lists them (":name:$DATA").
std::vector<std::wstring> NamedStreams(const std::string& path) {
  std::vector<std::wstring> names;
  WIN32_FIND_STREAM_DATA stream{};
  HANDLE found = FindFirstStreamW(W(path).c_str(), FindStreamInfoStandard, &stream, 0);
  if (found == INVALID_HANDLE_VALUE) return names;
  do {
    if (std::wstring(stream.cStreamName) != L"::$DATA") names.emplace_back(stream.cStreamName);
  } while (FindNextStreamW(found, &stream));
  FindClose(found);
  return names;
}

// True when the file system keeps named streams of a file (NTFS does; under
// Wine a stream's name makes no stream): tried on a probe file.
bool KeepsNamedStreams(const std::string& probe) {
  WriteFileBytes(probe, "probe");
  WriteFileBytes(probe + ":probe", "stream");
  const bool kept = NamedStreams(probe) == std::vector<std::wstring>{L":probe:$DATA"};
  DeleteFileA(probe.c_str());
  return kept;
}

// A downloaded file, or one unpacked from a downloaded archive, carries the
// zone it came from in a stream that a copy takes along: an installed program
// with it brings up Windows' security warning at every start. New files, a
// read-only one and a file replaced through a temporary copy all lose it.
TEST_F(FileCopy, InstalledFilesDoNotCarryTheMarkOfTheDownload) {
  if (!KeepsNamedStreams(Source("probe.txt"))) GTEST_SKIP() << "this file system keeps no named streams";
  const std::string zone = "[ZoneTransfer]\r\nZoneId=3\r\n";
  for (const char* name : {"new.exe", "locked.txt", "older.txt"}) {
    WriteFileBytes(Source(name), std::string("bytes of ") + name);
    WriteFileBytes(Source(name) + kDownloadMark, zone);
  }
  SetFileAttributesA(Source("locked.txt").c_str(), FILE_ATTRIBUTE_READONLY);
  WriteFileBytes(Program("older.txt"), "old bytes");
  SetModified(Program("older.txt"), 0);
  SetModified(Source("older.txt"), 100);
  state.FileList = {{}, {"new.exe", 1}, {"locked.txt", 1}, {"older.txt", 1}};
  CopyFiles(state, ui, journal);
  EXPECT_TRUE(Messages().empty());
  for (const char* name : {"new.exe", "locked.txt", "older.txt"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(ReadFileBytes(Program(name)), std::string("bytes of ") + name);
    EXPECT_EQ(NamedStreams(Program(name)), std::vector<std::wstring>{});
    EXPECT_EQ(NamedStreams(Source(name)), std::vector<std::wstring>{L":Zone.Identifier:$DATA"}) << "the source's stays";
  }
  EXPECT_TRUE(GetFileAttributesA(Program("locked.txt").c_str()) & FILE_ATTRIBUTE_READONLY);
  SetFileAttributesA(Source("locked.txt").c_str(), FILE_ATTRIBUTE_NORMAL);
  SetFileAttributesA(Program("locked.txt").c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST_F(FileCopy, DestinationInUseIsReportedAndTheRunGoesOn) {
  WriteFileBytes(Source("busy.txt"), "new busy");
  WriteFileBytes(Source("next.txt"), "next");
  WriteFileBytes(Program("busy.txt"), "old");
  SetModified(Program("busy.txt"), 0);
  seams.asker.Answer(IDOK);
  {
    win32::OwnedFile held(
        CreateFileA(Program("busy.txt").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(held);
    state.FileList = {{}, {"busy.txt", 1}, {"next.txt", 1}};
    CopyFiles(state, ui, journal);
  }
  EXPECT_EQ(Messages(), std::vector<std::string>{kCopyError + Source("busy.txt")});
  EXPECT_EQ(ReadFileBytes(Program("busy.txt")), "old");
  EXPECT_EQ(ReadFileBytes(Program("next.txt")), "next");
  EXPECT_FALSE(state.boolCopying);
}

// A virus scanner holds a file a moment after it changed: the replacement
// waits that out rather than report the file as not copied.
TEST_F(FileCopy, AMomentaryHoldOnTheFileThereDoesNotStopItsReplacement) {
  WriteFileBytes(Source("scanned.txt"), "new scanned");
  WriteFileBytes(Program("scanned.txt"), "old");
  SetModified(Program("scanned.txt"), 0);
  win32::OwnedFile held(
      CreateFileA(Program("scanned.txt").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
  ASSERT_TRUE(held);
  std::thread scanner([&] {
    Sleep(300);
    held.reset();
  });
  state.FileList = {{}, {"scanned.txt", 1}};
  CopyFiles(state, ui, journal);
  scanner.join();
  EXPECT_EQ(Messages(), std::vector<std::string>{});
  EXPECT_EQ(ReadFileBytes(Program("scanned.txt")), "new scanned");
  journal.Keep();
  EXPECT_EQ(testing_support::NamesIn(tree / "program"), std::vector<std::string>{"scanned.txt"});
}

TEST_F(FileCopy, RunStopsWithItsMessage) {
  struct Case {
    const char* name;
    std::vector<FileEntry> list;
    const char* message;
    std::vector<const char*> copied;
  } cases[] = {
      {"a missing source", {{}, {"a.txt", 1}, {"missing.txt", 1}},
       "48|Some files do not exist. Please check the Settings file.", {}},
      {"a slot no line filled", {{}, {"a.txt", 1}, {"", 0}},
       "48|Some files do not exist. Please check the Settings file.", {}},
      {"a type code outside 1 to 4", {{}, {"a.txt", 1}, {"b.txt", 5}, {"c.txt", 1}},
       "48|Incorrect file type. Please check the Settings file.", {"a.txt"}},
      {"type code 0", {{}, {"b.txt", 0}}, "48|Incorrect file type. Please check the Settings file.", {}},
  };
  for (const char* name : {"a.txt", "b.txt", "c.txt"}) WriteFileBytes(Source(name), name);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const char* name : {"a.txt", "b.txt", "c.txt"}) DeleteFileA(Program(name).c_str());
    seams.asker.Clear();
    seams.asker.Answer(IDOK);
    state.FileList = c.list;
    ui = RecordingUi();
    ExpectEnds([&] { CopyFiles(state, ui, journal); });
    EXPECT_EQ(Messages(), std::vector<std::string>{c.message});
    for (const char* name : {"a.txt", "b.txt", "c.txt"}) {
      bool expected = std::find_if(c.copied.begin(), c.copied.end(),
                                   [&](const char* n) { return std::string(n) == name; }) != c.copied.end();
      EXPECT_EQ(Exists(Program(name)), expected) << name;
    }
  }
}

TEST_F(FileCopy, UnknownSystemDirectoryStopsInsteadOfCopyingElsewhere) {
  seams.places.systemDir.clear();
  WriteFileBytes(Source("LIB.DLL"), "x");
  state.FileList = {{}, {"LIB.DLL", 2}};
  seams.asker.Answer(IDOK);
  ExpectEnds([&] { CopyFiles(state, ui, journal); });
  EXPECT_EQ(Messages(),
            std::vector<std::string>{"48|Sorry, there was an error copying some files. Check the Settings File."});
}

TEST_F(FileCopy, AnEndBetweenFilesStopsTheRun) {
  for (const char* name : {"a.txt", "b.txt"}) WriteFileBytes(Source(name), name);
  state.FileList = {{}, {"a.txt", 1}, {"b.txt", 1}};
  ui.onTurn = [&] { seams::EndProgram(0); };  // the abort path ends the installer from the events
  EXPECT_THROW(CopyFiles(state, ui, journal), seams::ProgramEnded);
  EXPECT_TRUE(Exists(Program("a.txt")));
  EXPECT_FALSE(Exists(Program("b.txt")));
  EXPECT_TRUE(Messages().empty());
}

TEST_F(FileCopy, AFailedReplacementRegistersNothingAndLeavesTheOldLibrary) {
  CopyLibrary("kwtest_new.dll", Source("KWLIB.DLL"));
  CopyLibrary("kwtest_old.dll", System("KWLIB.DLL"));
  // Held, its version cannot be read: the times decide, and the source is later.
  SetModified(System("KWLIB.DLL"), 0);
  SetModified(Source("KWLIB.DLL"), 100);
  seams.asker.Answer(IDOK);
  {
    testing_support::LockedFile held(System("KWLIB.DLL"));
    state.FileList = {{}, {"KWLIB.DLL", 2}};
    CopyFiles(state, ui, journal);
  }
  EXPECT_EQ(Messages(), std::vector<std::string>{kCopyError + Source("KWLIB.DLL")});
  EXPECT_EQ(ReadFileBytes(System("KWLIB.DLL")), ReadFileBytes(TestLibrary("kwtest_old.dll")));
  EXPECT_FALSE(Exists(System("KWLIB.DLL.registered")));  // only a wholly copied file registers itself
  EXPECT_EQ(testing_support::NamesIn(tree / "windows\\system32"), std::vector<std::string>{"KWLIB.DLL"});
  EXPECT_TRUE(journal.empty());
}

TEST_F(FileCopy, TheRunNotesWhatItCreatedAndReplacedForAnUndo) {
  WriteFileBytes(Source("new.txt"), "new file");
  WriteFileBytes(Source("over.txt"), "newer bytes");
  WriteFileBytes(Source("same.txt"), "same");
  WriteFileBytes(Program("over.txt"), "older bytes");
  WriteFileBytes(Program("same.txt"), "same");
  SetModified(Program("over.txt"), 0);
  SetModified(Source("over.txt"), 100);
  SetModified(Program("same.txt"), 100);
  SetModified(Source("same.txt"), 100);
  state.FileList = {{}, {"new.txt", 1}, {"over.txt", 1}, {"same.txt", 1}};
  CopyFiles(state, ui, journal);
  EXPECT_EQ(ReadFileBytes(Program("over.txt")), "newer bytes");
  EXPECT_EQ(journal.Undo(), std::vector<std::wstring>{});
  EXPECT_EQ(testing_support::NamesIn(tree / "program"), (std::vector<std::string>{"over.txt", "same.txt"}));
  EXPECT_EQ(ReadFileBytes(Program("over.txt")), "older bytes");
}

// The uninstall loads the toolkit only from kitwrght.exe's own directory or
// the system directory: the installer's copy goes beside kitwrght.exe.
TEST_F(FileCopy, TheToolkitTravelsWithTheUninstaller) {
  WriteFileBytes(Source("Setup.exe"), "the installer");
  state.FileList = {{}, {"Setup.exe", 4}};
  CopyFiles(state, ui, journal);
  EXPECT_FALSE(Exists(Windows("stkit432.dll")));  // none beside the installer: nothing to bring

  ASSERT_TRUE(CopyFileA(TestLibrary("stkit432.dll").c_str(), Source("stkit432.dll").c_str(), FALSE));
  CopyFiles(state, ui, journal);
  EXPECT_EQ(ReadFileBytes(Windows("stkit432.dll")), ReadFileBytes(Source("stkit432.dll")));
  EXPECT_TRUE(Messages().empty());
  EXPECT_EQ(journal.Undo(), std::vector<std::wstring>{});
  EXPECT_FALSE(Exists(Windows("stkit432.dll")));
}

// The undo takes back a registration the run made: a created library is
// unregistered before it goes, and a replaced one's old copy is registered
// again; a registration that cannot be taken back is reported.
TEST_F(FileCopy, UndoTakesBackARegistration) {
  CopyLibrary("kwtest_new.dll", Source("KWLIB.DLL"));
  state.FileList = {{}, {"KWLIB.DLL", 2}};
  CopyFiles(state, ui, journal);
  ASSERT_TRUE(Exists(System("KWLIB.DLL.registered")));
  EXPECT_EQ(journal.Undo(), std::vector<std::wstring>{});
  EXPECT_FALSE(Exists(System("KWLIB.DLL")));
  EXPECT_FALSE(Exists(System("KWLIB.DLL.registered")));  // unregistered before it went

  CopyFiles(state, ui, journal);
  {
    testing_support::LockedFile mark(System("KWLIB.DLL.registered"));  // its unregistration fails
    EXPECT_EQ(journal.Undo(), std::vector<std::wstring>{W(System("KWLIB.DLL"))});
  }
  EXPECT_FALSE(Exists(System("KWLIB.DLL")));
  DeleteFileA(System("KWLIB.DLL.registered").c_str());

  CopyLibrary("kwtest_old.dll", System("KWLIB.DLL"));  // an older build: replaced, the new one registered
  CopyFiles(state, ui, journal);
  ASSERT_TRUE(Exists(System("KWLIB.DLL.registered")));
  EXPECT_EQ(journal.Undo(), std::vector<std::wstring>{});
  EXPECT_EQ(ReadFileBytes(System("KWLIB.DLL")), ReadFileBytes(TestLibrary("kwtest_old.dll")));
  EXPECT_TRUE(Messages().empty());
}

}  // namespace
}  // namespace setup::testing

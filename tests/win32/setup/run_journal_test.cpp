// The record of one installation run and its undo: what a cancelled run
// gives back, what it reports when it cannot, and replacing a file so that
// no failure leaves the old one destroyed.
#include "setup/engine/run_journal.h"

#include <cstdio>

#include "common/win32/ansi.h"
#include "engine_fixture.h"
#include "registry_keys.h"
#include "setup/engine/exit_codes.h"
#include "setup/engine/uninstall.h"

namespace setup::testing {
namespace {

using testing_support::LockedFile;
using testing_support::NamesIn;
using testing_support::ReadFileBytes;
using testing_support::WriteFileBytes;
using Journal = EngineTest;

FILETIME ModifiedAt(const std::string& path) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data);
  return data.ftLastWriteTime;
}

TEST_F(Journal, ReplacingKeepsTheOldFileAsideUntilTheRunEnds) {
  WriteFileBytes(Source("a.txt"), "new bytes");
  WriteFileBytes(Program("a.txt"), "old bytes, longer than the new ones");
  SetFileAttributesA(Program("a.txt").c_str(), FILE_ATTRIBUTE_READONLY);
  ASSERT_TRUE(ReplaceThroughTemporary(W(Source("a.txt")), W(Program("a.txt")), journal));
  EXPECT_EQ(ReadFileBytes(Program("a.txt")), "new bytes");
  EXPECT_EQ(NamesIn(tree / "program").size(), 2u);  // a.txt and its old bytes beside it
  journal.Keep();
  EXPECT_EQ(NamesIn(tree / "program"), std::vector<std::string>{"a.txt"});
  EXPECT_TRUE(journal.empty());
}

// A running program or a loaded library can be moved aside but not deleted:
// its old copy goes at the next restart, not never.
TEST_F(Journal, TheOldCopyOfALoadedLibraryGoesAtTheNextRestart) {
  ASSERT_TRUE(CopyFileA(TestLibrary("kwtest_old.dll").c_str(), Program("lib.dll").c_str(), FALSE));
  ASSERT_TRUE(CopyFileA(TestLibrary("kwtest_new.dll").c_str(), Source("lib.dll").c_str(), FALSE));
  HMODULE loaded = LoadLibraryExA(Program("lib.dll").c_str(), nullptr, DONT_RESOLVE_DLL_REFERENCES);
  ASSERT_NE(loaded, nullptr);
  PendingRestartDeletions restart;
  const bool replaced = ReplaceThroughTemporary(W(Source("lib.dll")), W(Program("lib.dll")), journal);
  std::vector<std::string> names = NamesIn(tree / "program");
  journal.Keep();
  FreeLibrary(loaded);
  ASSERT_TRUE(replaced);
  ASSERT_EQ(names.size(), 2u);
  const std::string aside = names[0] == "lib.dll" ? names[1] : names[0];
  const std::vector<std::wstring> deletions = restart.Added();
  if (deletions.empty()) {
    EXPECT_EQ(NamesIn(tree / "program"), std::vector<std::string>{"lib.dll"}) << "deleted at once, then";
  } else {
    EXPECT_EQ(deletions, std::vector<std::wstring>{L"\\??\\" + W(Program(aside))});
  }
  DeleteFileA(Program(aside).c_str());
}

TEST_F(Journal, AFailedReplacementLeavesTheOldFileWholeAndNothingBeside) {
  WriteFileBytes(Source("a.txt"), "new bytes");
  struct Case {
    const char* name;
    std::string locked;  // held open without sharing while replacing
  } cases[] = {{"the source cannot be read", Source("a.txt")}, {"the destination is in use", Program("a.txt")}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFileBytes(Program("a.txt"), "old bytes");
    LockedFile held(c.locked);
    EXPECT_FALSE(ReplaceThroughTemporary(W(Source("a.txt")), W(Program("a.txt")), journal));
    held.Release();
    EXPECT_EQ(ReadFileBytes(Program("a.txt")), "old bytes");
    EXPECT_EQ(NamesIn(tree / "program"), std::vector<std::string>{"a.txt"});
    EXPECT_TRUE(journal.empty());
  }
}

TEST_F(Journal, UndoGivesBackEveryChangeLatestFirst) {
  const std::string made = tree / "program\\made";
  ASSERT_TRUE(CreateDirectoryA(made.c_str(), nullptr));
  journal.DirectoryMade(W(made));
  WriteFileBytes(made + "\\created.txt", "created by the run");
  SetFileAttributesA((made + "\\created.txt").c_str(), FILE_ATTRIBUTE_READONLY);
  journal.FileCreated(W(made + "\\created.txt"));
  WriteFileBytes(Program("kept.txt"), "the earlier bytes");
  const FILETIME earlier = ModifiedAt(Program("kept.txt"));
  WriteFileBytes(Source("kept.txt"), "this run's bytes");
  Sleep(20);
  ASSERT_TRUE(ReplaceThroughTemporary(W(Source("kept.txt")), W(Program("kept.txt")), journal));
  EXPECT_EQ(journal.Undo(), std::vector<std::wstring>{});
  EXPECT_FALSE(win32::DirectoryExists(made));
  EXPECT_EQ(ReadFileBytes(Program("kept.txt")), "the earlier bytes");
  const FILETIME restored = ModifiedAt(Program("kept.txt"));
  EXPECT_EQ(CompareFileTime(&restored, &earlier), 0);
  EXPECT_EQ(NamesIn(tree / "program"), std::vector<std::string>{"kept.txt"});
  EXPECT_TRUE(journal.empty());
}

TEST_F(Journal, UndoNamesWhatItCouldNotGiveBackAndGoesOn) {
  const std::string made = tree / "program\\made";
  ASSERT_TRUE(CreateDirectoryA(made.c_str(), nullptr));
  journal.DirectoryMade(W(made));
  for (const char* name : {"one.txt", "held.txt", "two.txt"}) {
    WriteFileBytes(made + "\\" + name, name);
    journal.FileCreated(W(made + "\\" + name));
  }
  LockedFile held(made + "\\held.txt");
  // The held file stays, and so its directory stays.
  EXPECT_EQ(journal.Undo(), (std::vector<std::wstring>{W(made + "\\held.txt"), W(made)}));
  held.Release();
  EXPECT_EQ(NamesIn(made), std::vector<std::string>{"held.txt"});
}

TEST_F(Journal, UndoInstallationReportsEverythingLeftInOneMessage) {
  state.ProgramName = "Jotterwick";
  auto numbered = [&](int i) {
    char name[16] = {};
    std::snprintf(name, sizeof name, "f%d.txt", 100 + i);
    return Program(name);
  };
  std::vector<std::unique_ptr<LockedFile>> held;
  for (int i = 1; i <= 20; ++i) {
    const std::string path = numbered(i);
    WriteFileBytes(path, "created");
    journal.FileCreated(W(path));
    if (i <= 17) held.push_back(std::make_unique<LockedFile>(path));
  }
  seams.asker.Answer(IDYES);
  seams.asker.Answer(IDOK);
  ExpectEnds([&] { UndoInstallation(state, journal, ui); });
  held.clear();
  std::string expected = "48|These changes of the cancelled installation could not be undone:";
  for (int i = 17; i > 2; --i) expected.append("\n").append(numbered(i));
  expected += "\n... and 2 more.";
  EXPECT_EQ(Messages(), (std::vector<std::string>{"52|Are you sure you want to uninstall Jotterwick?", expected}));
  EXPECT_EQ(ui.exitCode, kExitUndoIncomplete);
  EXPECT_EQ(NamesIn(tree / "program").size(), 17u);
}

TEST_F(Journal, UndoInstallationAnsweredNoKeepsTheRunsFiles) {
  state.ProgramName = "Jotterwick";
  WriteFileBytes(Source("a.txt"), "new");
  WriteFileBytes(Program("a.txt"), "old");
  ASSERT_TRUE(ReplaceThroughTemporary(W(Source("a.txt")), W(Program("a.txt")), journal));
  seams.asker.Answer(IDNO);
  ExpectEnds([&] { UndoInstallation(state, journal, ui); });
  EXPECT_EQ(ReadFileBytes(Program("a.txt")), "new");
  EXPECT_EQ(NamesIn(tree / "program"), std::vector<std::string>{"a.txt"});  // the old copy went at the end
  EXPECT_EQ(ui.exitCode, kExitCancelled);

  ui = RecordingUi();
  seams::ClearProgramEnded();
  ASSERT_TRUE(ReplaceThroughTemporary(W(Source("a.txt")), W(Program("a.txt")), journal));
  seams.asker.Answer(IDYES);
  seams.asker.Answer(IDOK);
  ExpectEnds([&] { UndoInstallation(state, journal, ui); });
  EXPECT_EQ(Messages().back(), "64|The uninstall was completed successfully.");
  EXPECT_EQ(ui.exitCode, kExitCancelled);
}

}  // namespace
}  // namespace setup::testing

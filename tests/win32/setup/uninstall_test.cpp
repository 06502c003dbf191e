#include "setup/engine/uninstall.h"

#include <optional>

#include "common/win32/ansi.h"
#include "common/win32/seams.h"
#include "common/win32/wide.h"

#include "engine_fixture.h"
#include "running_program.h"
#include "registry_keys.h"
#include "setup/engine/exit_codes.h"
#include "setup/engine/file_copy.h"
#include "setup/engine/registry_names.h"
#include "setup/engine/running_programs.h"
#include "setup/engine/system_entries.h"

namespace setup::testing {
namespace {

using testing_support::WriteFileBytes;

const char kDone[] = "64|The uninstall was completed successfully.";
const char kDirectoryRemains[] =
    "48|Could not remove the program directory. There may still be other files inside.";

bool Exists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// A completed installation of one file of each type code, with its keys, entry and shortcut.
class Uninstall : public EngineTest {
 protected:
  Uninstall() {
    for (const char* name : {"jotterwk.exe", "notes.hlp", "KWLIB.DLL", "kw.ini", "Setup.exe", "setup.lst"}) {
      WriteFileBytes(Source(name), name);
    }
    state.FileList = {{"slot0.txt", 1}, {"jotterwk.exe", 1}, {"notes.hlp", 1}, {"KWLIB.DLL", 2},
                      {"kw.ini", 3},    {"Setup.exe", 4},    {"setup.lst", 1}};
    InstallCompletely(userKey);
    state.Action = kActionUninstall;
    state.ProgramDir = W(tree / "program");  // as the list gives it: the uninstall adds the backslash
    WriteFileBytes(Program("slot0.txt"), "slot 0 is never deleted");
  }
  ~Uninstall() override { RegDeleteKeyA(HKEY_LOCAL_MACHINE, UninstallKeyPath(state.ProgramName).c_str()); }

  std::string LinkPath() const { return tree / ("programs\\" + state.ProgramName + ".lnk"); }

  TestUserKey userKey;
};

TEST_F(Uninstall, RemovesOnlyProgramDirectoryFilesThenKeysEntryShortcutAndDirectory) {
  DeleteFileA(Program("slot0.txt").c_str());
  seams.asker.Answer(IDYES);
  seams.asker.Answer(IDOK);
  ExpectEnds([&] { ProcessUninstall(state, ui); });
  EXPECT_EQ(Messages(), (std::vector<std::string>{"52|Are you sure you want to uninstall " + state.ProgramName + "?",
                                                  kDone}));
  EXPECT_FALSE(Exists(tree / "program"));
  EXPECT_TRUE(Exists(System("KWLIB.DLL")));
  EXPECT_TRUE(Exists(Windows("kw.ini")));
  EXPECT_TRUE(Exists(Windows("kitwrght.exe")));
  EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, userKey.parent() + "Jotterwick"));
  EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, UninstallKeyPath(state.ProgramName)));
  EXPECT_FALSE(Exists(LinkPath()));
}

// Started from a prompt in the program directory, the uninstall still removes
// it: the process's current directory would hold it open.
TEST_F(Uninstall, ProgramDirectoryAsTheCurrentOneIsStillRemoved) {
  DeleteFileA(Program("slot0.txt").c_str());
  char saved[MAX_PATH] = {};
  GetCurrentDirectoryA(MAX_PATH, saved);
  ASSERT_TRUE(SetCurrentDirectoryA((tree / "program").c_str()));
  seams.asker.Answer(IDYES);
  seams.asker.Answer(IDOK);
  ExpectEnds([&] { ProcessUninstall(state, ui); });
  SetCurrentDirectoryA(saved);
  EXPECT_EQ(Messages(), (std::vector<std::string>{"52|Are you sure you want to uninstall " + state.ProgramName + "?",
                                                  kDone}));
  EXPECT_FALSE(Exists(tree / "program"));
}

// Answers the question about a running program by quitting it first, as the
// user would, then pressing Retry.
class QuittingAsker : public seams::Asker {
 public:
  explicit QuittingAsker(RunningProgram& program) : program_(program) {}
  int Ask(HWND, const std::string& text, const std::string&, UINT) override { return Answer(win32::Widen(text)); }
  int AskWide(HWND, const std::wstring& text, const std::string&, UINT) override { return Answer(text); }
  std::vector<std::wstring> asked;

 private:
  int Answer(const std::wstring& text) {
    asked.push_back(text);
    if (text.find(L" is running.") == std::wstring::npos) return asked.size() == 1 ? IDYES : IDOK;
    program_.Quit();
    return IDRETRY;
  }
  RunningProgram& program_;
};

// A running program cannot be deleted: it would go at the next restart and
// write its settings back when it closes. The user quits it first or keeps
// the installation whole.
TEST_F(Uninstall, ARunningProgramOfTheInstallationIsQuitFirstOrNothingIsRemoved) {
  RunningProgram running(Program("jotterwk.exe"));
  const std::wstring path = W(tree / "program") + L"\\jotterwk.exe";
  state.ProgramDir = W(tree / "program");
  EXPECT_EQ(RunningListedPrograms(state), std::vector<std::wstring>{path});
  seams.asker.Answer(IDYES);
  seams.asker.Answer(IDRETRY);  // still running: asked again
  seams.asker.Answer(IDCANCEL);
  ExpectEnds([&] { ProcessUninstall(state, ui); });
  EXPECT_EQ(ui.exitCode, kExitUninstallDeclined);
  const std::string runningMessage = "53|" + win32::Narrow(path) + " is running. Quit it, then press Retry.";
  EXPECT_EQ(Messages(), (std::vector<std::string>{"52|Are you sure you want to uninstall " + state.ProgramName + "?",
                                                  runningMessage, runningMessage}));
  EXPECT_TRUE(Exists(Program("jotterwk.exe")));
  EXPECT_TRUE(KeyExists(HKEY_LOCAL_MACHINE, UninstallKeyPath(state.ProgramName)));

  ui.ended = false;
  QuittingAsker quitting(running);
  seams::ScopedSeams answers({&quitting, nullptr, nullptr, nullptr, nullptr, nullptr});
  ExpectEnds([&] { ProcessUninstall(state, ui); });
  ASSERT_EQ(quitting.asked.size(), 4u);  // the question, the running program, slot 0's directory, done
  EXPECT_NE(quitting.asked[1].find(L" is running."), std::wstring::npos);
  EXPECT_EQ(quitting.asked[2], win32::Widen(kDirectoryRemains).substr(3));
  EXPECT_EQ(quitting.asked[3], win32::Widen(kDone).substr(3));
  EXPECT_TRUE(RunningListedPrograms(state).empty());
  EXPECT_FALSE(Exists(Program("jotterwk.exe")));
}

TEST_F(Uninstall, NoRemovesNothing) {
  seams.asker.Answer(IDNO);
  ExpectEnds([&] { ProcessUninstall(state, ui); });
  EXPECT_EQ(Messages().size(), 1u);
  EXPECT_TRUE(Exists(Program("jotterwk.exe")));
  EXPECT_TRUE(Exists(Program("setup.lst")));
  EXPECT_TRUE(KeyExists(HKEY_CURRENT_USER, userKey.parent() + "Jotterwick\\Settings"));
  EXPECT_TRUE(KeyExists(HKEY_LOCAL_MACHINE, UninstallKeyPath(state.ProgramName)));
  EXPECT_TRUE(Exists(LinkPath()));
}

TEST_F(Uninstall, ReportsEachFailureAndStillCompletes) {
  DeleteFileA(Program("notes.hlp").c_str());  // a listed file already gone
  WriteFileBytes(Program("jotterwk.txt"), "notes the program made");
  RegDeleteKeyA(HKEY_LOCAL_MACHINE, UninstallKeyPath(state.ProgramName).c_str());
  for (int i = 0; i < 5; ++i) seams.asker.Answer(i == 0 ? IDYES : IDOK);
  ExpectEnds([&] { ProcessUninstall(state, ui); });
  EXPECT_EQ(Messages(),
            (std::vector<std::string>{"52|Are you sure you want to uninstall " + state.ProgramName + "?",
                                      "48|An error occurred while trying to delete the file: " + Program("notes.hlp"),
                                      "48|An error occurred trying to delete the uninstall entry.",
                                      kDirectoryRemains, kDone}));
  EXPECT_TRUE(Exists(Program("jotterwk.txt")));
  EXPECT_TRUE(Exists(Program("slot0.txt")));
  EXPECT_FALSE(Exists(Program("jotterwk.exe")));
  EXPECT_FALSE(Exists(Program("setup.lst")));
}

// A file something holds (Jotterwick still running) is deleted at the next
// restart, and so is the directory when nothing else stays in it; a
// read-only file goes at once. The uninstall goes on.
class UninstallWhileRunning : public Uninstall {
 protected:
  void Run(bool notesStay) {
    DeleteFileA(Program("slot0.txt").c_str());
    if (notesStay) WriteFileBytes(Program("jotterwk.txt"), "notes the program made");
    SetFileAttributesA(Program("notes.hlp").c_str(), FILE_ATTRIBUTE_READONLY);
    std::vector<std::string> expected = {
        "52|Are you sure you want to uninstall " + state.ProgramName + "?",
        "64|This file is in use. Windows will delete it when it next starts: " + Program("jotterwk.exe")};
    if (notesStay) expected.push_back(kDirectoryRemains);
    expected.push_back(kDone);
    for (size_t i = 0; i < expected.size(); ++i) seams.asker.Answer(i == 0 ? IDYES : IDOK);
    {
      testing_support::LockedFile running(Program("jotterwk.exe"), FILE_SHARE_READ);
      ExpectEnds([&] { ProcessUninstall(state, ui); });
    }
    EXPECT_EQ(Messages(), expected);
    EXPECT_EQ(ui.exitCode, notesStay ? static_cast<unsigned>(kExitUninstallFailed) : kExitDone);
    EXPECT_FALSE(Exists(Program("notes.hlp")));
    EXPECT_FALSE(Exists(Program("setup.lst")));
    EXPECT_TRUE(Exists(Program("jotterwk.exe")));
    EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, UninstallKeyPath(state.ProgramName)));
    EXPECT_FALSE(Exists(LinkPath()));
    std::vector<std::wstring> deletions = {L"\\??\\" + W(Program("jotterwk.exe"))};
    if (!notesStay) deletions.push_back(L"\\??\\" + W(tree / "program"));
    EXPECT_EQ(restart.Added(), deletions);
  }

  PendingRestartDeletions restart;
};

TEST_F(UninstallWhileRunning, TheDirectoryGoesWithTheFileAtTheNextRestart) { Run(false); }

// Installed again before that restart, the program must not go with it.
TEST_F(UninstallWhileRunning, AnInstallBeforeTheRestartTakesTheDeletionsBack) {
  Run(false);
  seams.asker.Clear();
  state.Action = kActionInstall;
  CopyFiles(state, ui, journal);
  EXPECT_TRUE(Messages().empty());
  EXPECT_TRUE(Exists(Program("jotterwk.exe")));
  EXPECT_EQ(restart.Added(), std::vector<std::wstring>{});
}

// A cancelled install gives the machine back as it found it: the program
// and its directory go at the restart after all.
TEST_F(UninstallWhileRunning, AnInstallUndoneBeforeTheRestartLeavesTheDeletionsAsTheyWere) {
  Run(false);
  const std::vector<std::wstring> deletions = restart.Added();
  seams.asker.Clear();
  state.Action = kActionInstall;
  CopyFiles(state, ui, journal);
  ASSERT_EQ(restart.Added(), std::vector<std::wstring>{});
  EXPECT_EQ(journal.Undo(), std::vector<std::wstring>{});
  EXPECT_EQ(restart.Added(), deletions);
}

TEST_F(UninstallWhileRunning, ADirectoryWithTheUsersNotesStaysAndSaysSo) { Run(true); }

// An update while the program ran left its old copy for the restart. Before
// that restart an uninstall deletes the copy once nothing holds it, else
// leaves the directory to go with it; either way it says nothing of it.
class UninstallOverAnOldCopy : public Uninstall {
 protected:
  void Run(bool stillRunning) {
    const std::string oldCopy = Program("jotterwk.exe.kwold");
    DeleteFileA(Program("slot0.txt").c_str());
    WriteFileBytes(oldCopy, "the program the update replaced");
    ASSERT_TRUE(MoveFileExA(oldCopy.c_str(), nullptr, MOVEFILE_DELAY_UNTIL_REBOOT));
    seams.asker.Answer(IDYES);
    seams.asker.Answer(IDOK);
    {
      std::optional<testing_support::LockedFile> running;
      if (stillRunning) running.emplace(oldCopy, FILE_SHARE_READ);
      ExpectEnds([&] { ProcessUninstall(state, ui); });
    }
    EXPECT_EQ(Messages(), (std::vector<std::string>{
                              "52|Are you sure you want to uninstall " + state.ProgramName + "?", kDone}));
    EXPECT_EQ(ui.exitCode, kExitDone);
    std::vector<std::wstring> added = {L"\\??\\" + W(oldCopy)};
    if (stillRunning) added.push_back(L"\\??\\" + W(tree / "program"));
    EXPECT_EQ(Exists(tree / "program"), stillRunning);
    EXPECT_EQ(restart.Added(), added);
  }

  PendingRestartDeletions restart;
};

// The list is the whole system's: what another program adds to it while Setup
// runs stays when Setup takes back a deletion of its own.
TEST(RestartDeletionsTest, AnEntryAddedMeanwhileStaysWhenOneIsTakenBack) {
  testing_support::TempDir dir;
  PendingRestartDeletions restart;
  const std::string ours = dir / "jotterwk.exe", theirs = dir / "theirs.tmp";
  WriteFileBytes(ours, "ours");
  WriteFileBytes(theirs, "theirs");
  ASSERT_TRUE(MoveFileExA(ours.c_str(), nullptr, MOVEFILE_DELAY_UNTIL_REBOOT));
  RestartDeletions deletions;
  ASSERT_TRUE(MoveFileExA(theirs.c_str(), nullptr, MOVEFILE_DELAY_UNTIL_REBOOT));
  deletions.KeepThroughRestart(W(ours));
  EXPECT_EQ(restart.Added(), std::vector<std::wstring>{L"\\??\\" + W(theirs)});
}

TEST_F(UninstallOverAnOldCopy, NotHeldItGoesNowWithTheDirectory) { Run(false); }
TEST_F(UninstallOverAnOldCopy, StillRunningTheDirectoryGoesWithItAtTheRestart) { Run(true); }

}  // namespace
}  // namespace setup::testing

// A program directory whose name the ANSI code page cannot hold ("Notizen ✓
// 中文" under code page 1252): the installation lands there, its entry and
// record keep every character, the uninstall trusts that record and removes
// it all, and the messages name the path whole. The 8-bit texts passed on
// (the toolkit's registration export) get an exact form or none.
#include <windows.h>

#include <optional>

#include "common/win32/wide.h"
#include "engine_fixture.h"
#include "registry_keys.h"
#include "common/win32/ansi_path.h"
#include "setup/engine/exit_codes.h"
#include "setup/engine/file_copy.h"
#include "setup/engine/install_record.h"
#include "setup/engine/registry_names.h"
#include "setup/engine/resolved_paths.h"
#include "setup/engine/setup_list.h"
#include "setup/engine/system_entries.h"
#include "setup/engine/toolkit.h"
#include "setup/engine/uninstall.h"

namespace setup::testing {
namespace {

using testing_support::ReadFileBytes;
using testing_support::WriteFileBytes;

const std::wstring kBeyondCodePage = L"Notizen \u2713 \u4e2d\u6587";

bool WideExists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

std::string WideFileBytes(const std::wstring& path) {
  win32::OwnedFile file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
  if (!file) return "(missing)";
  std::string bytes(1 << 16, '\0');
  DWORD read = 0;
  if (!ReadFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr)) return "(unreadable)";
  bytes.resize(read);
  return bytes;
}

// The REG_SZ value read through the W function: every character as stored.
std::optional<std::wstring> WideValue(HKEY root, const std::wstring& path, const wchar_t* name) {
  HKEY opened = nullptr;
  if (RegOpenKeyExW(root, path.c_str(), 0, KEY_READ, &opened) != ERROR_SUCCESS) return std::nullopt;
  win32::OwnedKey key(opened);
  wchar_t data[1024] = {};
  DWORD size = sizeof data - sizeof(wchar_t), type = 0;
  if (RegQueryValueExW(key.get(), name, nullptr, &type, reinterpret_cast<BYTE*>(data), &size) != ERROR_SUCCESS ||
      type != REG_SZ) {
    return std::nullopt;
  }
  return std::wstring(data);
}

bool UnderCodePage1252() { return GetACP() == 1252; }

TEST(ExactAnsi, OnlyWhenEveryCharacterHasItsOwnForm) {
  if (!UnderCodePage1252()) GTEST_SKIP() << "the table is code page 1252's; this runs in " << GetACP();
  const struct {
    const wchar_t* text;
    std::optional<std::string> ansi;
  } cases[] = {
      {L"C:\\Jotterwick\\setup.lst", "C:\\Jotterwick\\setup.lst"},
      {L"", ""},
      {L"C:\\Caf\u00e9 \u20ac", "C:\\Caf\xe9 \x80"},  // é and € are in the code page
      {L"C:\\\u2713", std::nullopt},
      {L"\u4e2d\u6587", std::nullopt},
      {L"\u0131", std::nullopt},  // dotless i: a best-fit "i" would name another file
      {L"e\u0301", std::nullopt},  // a combining accent has no form either
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(win32::ExactAnsi(c.text), c.ansi);
  }
}

class WidePaths : public EngineTest {
 protected:
  WidePaths() : programDir(W(tree.path()) + L"\\" + kBeyondCodePage + L"\\") {
    EXPECT_TRUE(CreateDirectoryW(programDir.c_str(), nullptr));
    state.ProgramDir = programDir;
  }
  ~WidePaths() override { RegDeleteKeyA(HKEY_LOCAL_MACHINE, UninstallKeyPath(state.ProgramName).c_str()); }

  std::wstring Installed(const std::string& name) const { return programDir + W(name); }

  const std::wstring programDir;
  TestUserKey userKey;
};

TEST_F(WidePaths, AnsiPathIsTheExactOrTheShortFormOfTheSameFile) {
  WriteFileBytes(Source("K.DLL"), "x");
  EXPECT_EQ(win32::AnsiPath(W(Source("K.DLL"))), Source("K.DLL"));
  ASSERT_TRUE(CopyFileW(W(Source("K.DLL")).c_str(), Installed("K.DLL").c_str(), FALSE));
  const std::optional<std::string> ansi = win32::AnsiPath(Installed("K.DLL"));
  wchar_t shortForm[MAX_PATH] = {};
  const bool hasShortForm = GetShortPathNameW(Installed("K.DLL").c_str(), shortForm, MAX_PATH) > 0 &&
                            win32::ExactAnsi(shortForm).has_value();
  ASSERT_EQ(ansi.has_value(), hasShortForm);
  if (ansi) {
    EXPECT_NE(GetFileAttributesA(ansi->c_str()), INVALID_FILE_ATTRIBUTES) << *ansi;
    EXPECT_TRUE(SamePath(W(*ansi), Installed("K.DLL"))) << *ansi;
  }
  EXPECT_EQ(win32::AnsiPath(programDir + L"not there \u2713.dll"), std::nullopt);  // no file, no short form
}

// The whole way: copy, shortcut, entry and record, then the uninstall that
// trusts the record, with the list read back from the program directory.
TEST_F(WidePaths, InstallsAndUninstallsCompletelyUnderTheExactName) {
  for (const char* name : {"jotterwk.exe", "notes.txt", "Setup.exe", "setup.lst"}) WriteFileBytes(Source(name), name);
  state.FileList = {{}, {"jotterwk.exe", 1}, {"notes.txt", 1}, {"Setup.exe", 4}, {"setup.lst", 1}};
  InstallCompletely(userKey);
  for (const char* name : {"jotterwk.exe", "notes.txt", "setup.lst"}) EXPECT_EQ(WideFileBytes(Installed(name)), name);
  EXPECT_EQ(ReadFileBytes(Windows("kitwrght.exe")), "Setup.exe");
  EXPECT_TRUE(WideExists(W(tree / ("programs\\" + state.ProgramName + ".lnk"))));

  const std::wstring entry = W(UninstallKeyPath(state.ProgramName));
  EXPECT_EQ(WideValue(HKEY_LOCAL_MACHINE, entry, L"UninstallString"),
            L"\"" + W(Windows("kitwrght.exe")) + L"\" /u " + programDir + L"setup.lst");
  EXPECT_EQ(WideValue(HKEY_LOCAL_MACHINE, entry, L"InstallLocation"), programDir);
  EXPECT_EQ(WideValue(HKEY_LOCAL_MACHINE, entry, L"KitwrightSettingsFile"), programDir + L"setup.lst");
  EXPECT_EQ(WideValue(HKEY_LOCAL_MACHINE, entry, L"DisplayIcon"), programDir + L"jotterwk.exe,0");
  EXPECT_EQ(WideValue(HKEY_LOCAL_MACHINE, entry, L"KitwrightFiles"), L"jotterwk.exe|notes.txt|setup.lst");

  // The uninstall as the entry's command starts it: the list copy in the directory.
  InstallerState uninstall;
  uninstall.AppPath = W(Windows(""));
  uninstall.SettingsFile = programDir + L"setup.lst";
  uninstall.Action = kActionUninstall;
  uninstall.ProgramName = state.ProgramName;
  uninstall.FileList = state.FileList;
  uninstall.Shortcut = state.Shortcut;
  uninstall.RegParent = state.RegParent;
  uninstall.RegKey = state.RegKey;
  uninstall.RegSubKeys = state.RegSubKeys;
  uninstall.ProgramDir = L"C:\\Jotterwick\\";  // the list's offer: the record's directory wins
  TrustRecordedInstallation(uninstall, ui);
  EXPECT_EQ(uninstall.ProgramDir, programDir);
  seams.asker.Answer(IDYES);
  seams.asker.Answer(IDOK);
  ExpectEnds([&] { ProcessUninstall(uninstall, ui); });
  EXPECT_EQ(ui.exitCode, 0u);
  EXPECT_EQ(Messages(), (std::vector<std::string>{"52|Are you sure you want to uninstall " + state.ProgramName + "?",
                                                  "64|The uninstall was completed successfully."}));
  EXPECT_FALSE(WideExists(programDir));
  EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, UninstallKeyPath(state.ProgramName)));
  EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, userKey.parent() + "Jotterwick"));
  EXPECT_FALSE(WideExists(W(tree / ("programs\\" + state.ProgramName + ".lnk"))));
}

// A list copy elsewhere that names the same directory in its ANSI form ("?"
// for every character it lacks) is not the recorded installation.
TEST_F(WidePaths, TheRecordIsComparedOnEveryCharacter) {
  WriteFileBytes(Source("setup.lst"), "list");
  state.FileList = {{}, {"setup.lst", 1}};
  state.SettingsFile = W(Source("setup.lst"));
  state.Action = kActionInstall;
  CopyFiles(state, ui, journal);
  journal.Keep();
  ProcessUninstallEntry(state, ui);
  std::optional<InstallRecord> record = ReadInstallRecord(state.ProgramName);
  ASSERT_TRUE(record);
  EXPECT_EQ(record->programDir, programDir);
  state.SettingsFile = programDir + L"setup.lst";
  EXPECT_TRUE(ListAgreesWithRecord(state, *record));
  const std::wstring lookAlike = W(tree.path() + "\\" + win32::Narrow(kBeyondCodePage));
  ASSERT_NE(lookAlike + L"\\", programDir);
  CreateDirectoryW(lookAlike.c_str(), nullptr);
  state.SettingsFile = lookAlike + L"\\setup.lst";
  EXPECT_FALSE(ListAgreesWithRecord(state, *record));
  RemoveDirectoryW(lookAlike.c_str());
}

// A cancelled run gives the machine back in such a directory too: the
// directory it made with the file copied there go, and a file it replaced
// gets its old bytes back.
TEST_F(WidePaths, TheUndoGivesBackEveryChangeInTheDirectory) {
  const std::wstring made = programDir + L"\u00e9t\u00e9 \u2713";
  ASSERT_TRUE(CreateDirectoryW(made.c_str(), nullptr));
  journal.DirectoryMade(made);
  WriteFileBytes(Source("new.txt"), "new");
  state.ProgramDir = made + L"\\";
  state.FileList = {{}, {"new.txt", 1}};
  CopyFiles(state, ui, journal);
  ASSERT_EQ(WideFileBytes(made + L"\\new.txt"), "new");
  ASSERT_TRUE(CopyFileW(W(Source("new.txt")).c_str(), Installed("kept.txt").c_str(), FALSE));  // there before
  WriteFileBytes(Source("kept.txt"), "replacement");
  ASSERT_TRUE(ReplaceThroughTemporary(W(Source("kept.txt")), Installed("kept.txt"), journal));
  EXPECT_EQ(WideFileBytes(Installed("kept.txt")), "replacement");
  EXPECT_EQ(journal.Undo(), std::vector<std::wstring>{});
  EXPECT_EQ(WideFileBytes(Installed("kept.txt")), "new");
  EXPECT_FALSE(WideExists(made));
  EXPECT_FALSE(WideExists(Installed("kept.txt.kwold")));
}

// A list in such a directory is read; a list whose own name has no form in
// the code page cannot be named by its 8-bit file slot, so it is refused.
TEST_F(WidePaths, AListIsReadThereButMustBeNamedInTheCodePage) {
  const std::string text = "programname=X\r\nprogramdir=C:\\X\\\r\nnumfiles=1\r\nfile1=a.txt|1\r\n";
  for (const std::wstring& name : {std::wstring(L"setup.lst"), std::wstring(L"setup \u2713.lst")}) {
    SCOPED_TRACE(name);
    win32::OwnedFile file(CreateFileW((programDir + name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
    DWORD written = 0;
    ASSERT_TRUE(WriteFile(file.get(), text.data(), static_cast<DWORD>(text.size()), &written, nullptr));
    file.reset();
    InstallerState listed;
    listed.SettingsFile = programDir + name;
    seams.asker.Clear();
    if (name == L"setup.lst") {
      ReadSettingsFile(listed, ui);
      EXPECT_EQ(listed.ProgramDir, L"C:\\X\\");
      ASSERT_EQ(listed.FileList.size(), 4u);
      EXPECT_EQ(listed.FileList[3].FileName, "setup.lst");
      EXPECT_TRUE(Messages().empty());
    } else {
      seams.asker.Answer(IDOK);
      ExpectEnds([&] { ReadSettingsFile(listed, ui); });
      EXPECT_EQ(ui.exitCode, static_cast<unsigned>(kExitListRefused));
      EXPECT_EQ(Messages(), std::vector<std::string>{"16|There was an error while trying to read the settings file."});
    }
  }
}

// A message naming a path shows it whole.
TEST_F(WidePaths, MessagesNameThePathWithEveryCharacter) {
  state.FileList = {{}, {"gone.txt", 1}};  // never installed: its deletion fails
  seams.asker.Answer(IDOK);
  DeleteFiles(state, ui);
  ASSERT_EQ(seams.asker.questions().size(), 1u);
  EXPECT_EQ(seams.asker.questions()[0].wideText,
            L"An error occurred while trying to delete the file: " + Installed("gone.txt"));
}

// A library copied into such a directory registers itself through the short
// form of its path; where the file system keeps none, it is copied, not
// registered, and the warning names it.
TEST_F(WidePaths, ALibraryRegistersThroughItsShortFormOrWarns) {
  ASSERT_TRUE(CopyFileA(TestLibrary("kwtest_new.dll").c_str(), Source("KWLIB.DLL").c_str(), FALSE));
  state.FileList = {{}, {"KWLIB.DLL", 1}};
  const bool shortForm = win32::AnsiPath(programDir).has_value();
  if (!shortForm) seams.asker.Answer(IDOK);
  CopyFiles(state, ui, journal);
  EXPECT_TRUE(WideExists(Installed("KWLIB.DLL")));
  if (shortForm) {
    // The library writes "<the path it was given>.registered" beside itself.
    EXPECT_TRUE(WideExists(Installed("KWLIB.DLL.registered")) ||
                GetFileAttributesA((*win32::AnsiPath(Installed("KWLIB.DLL")) + ".registered").c_str()) !=
                    INVALID_FILE_ATTRIBUTES);
    EXPECT_TRUE(Messages().empty());
    EXPECT_TRUE(journal.Undo().empty());  // the undo takes the registration back through the same form
  } else {
    ASSERT_EQ(seams.asker.questions().size(), 1u);
    EXPECT_EQ(seams.asker.questions()[0].wideText.substr(0, 26), L"This file was copied but c");
    EXPECT_NE(seams.asker.questions()[0].wideText.find(Installed("KWLIB.DLL")), std::wstring::npos);
    journal.Keep();
  }
}

TEST_F(WidePaths, ShortcutsOfAnyNameThroughTheWideExports) {
  WriteFileBytes(Source("a.exe"), "x");
  ASSERT_TRUE(CopyFileW(W(Source("a.exe")).c_str(), Installed("a.exe").c_str(), FALSE));
  EXPECT_EQ(toolkit::fCreateShellLink(kBeyondCodePage, L"Jotter \u2713", Installed("a.exe"), L"/x \u4e2d"), 1);
  const std::wstring link = W(tree / "programs\\") + kBeyondCodePage + L"\\Jotter \u2713.lnk";
  EXPECT_TRUE(WideExists(link));
  EXPECT_EQ(toolkit::fCreateShellLink(L"", L"a\u2713\\b", Installed("a.exe"), L""), 0);  // still a plain name only
  EXPECT_EQ(toolkit::fRemoveShellLink(kBeyondCodePage, L"Jotter \u2713"), 1);
  EXPECT_FALSE(WideExists(link));
  RemoveDirectoryW((W(tree / "programs\\") + kBeyondCodePage).c_str());
}

// The installer itself in such a directory (a kit unpacked there) and a
// Start Menu folder of such a name (a user's own): the sources are read from
// there, the uninstaller's copy is made, and the shortcut goes there.
TEST_F(WidePaths, TheKitAndTheStartMenuMayLieThereToo) {
  const std::wstring kit = programDir + L"kit \u2713\\", menu = programDir + L"Men\u00fc \u4e2d\\";
  ASSERT_TRUE(CreateDirectoryW(kit.c_str(), nullptr));
  ASSERT_TRUE(CreateDirectoryW(menu.c_str(), nullptr));
  for (const char* name : {"jotterwk.exe", "Setup.exe"}) {
    WriteFileBytes(Source(name), name);
    ASSERT_TRUE(MoveFileW(W(Source(name)).c_str(), (kit + W(name)).c_str()));
  }
  seams.places.wideProgramPath = kit + L"Setup.exe";
  seams.places.wideStartMenuPrograms = menu;
  state.AppPath = kit;
  state.ProgramDir = W(tree / "program\\");
  state.FileList = {{}, {"jotterwk.exe", 1}, {"Setup.exe", 4}};
  state.Shortcut = "jotterwk.exe";
  state.Action = kActionInstall;
  CopyFiles(state, ui, journal);
  journal.Keep();
  ProcessIcon(state, ui);
  EXPECT_TRUE(Messages().empty());
  EXPECT_EQ(ReadFileBytes(Program("jotterwk.exe")), "jotterwk.exe");
  EXPECT_EQ(ReadFileBytes(Windows("kitwrght.exe")), "Setup.exe");
  EXPECT_TRUE(WideExists(menu + W(state.ProgramName) + L".lnk"));
  state.Action = kActionUninstall;
  ProcessIcon(state, ui);
  EXPECT_FALSE(WideExists(menu + W(state.ProgramName) + L".lnk"));
}

}  // namespace
}  // namespace setup::testing

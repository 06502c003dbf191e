#include "setup/engine/system_entries.h"

#include <objbase.h>
#include <cstring>
#include <objidl.h>
#include <shlobj.h>
#include <shobjidl.h>

#include "engine_fixture.h"
#include "registry_keys.h"
#include "setup/engine/desktop_user.h"
#include "setup/engine/registry_names.h"

namespace setup::testing {
namespace {

using testing_support::WriteFileBytes;

const char kEntryNotDeleted[] = "48|An error occurred trying to delete the uninstall entry.";
const char kKeysNotDeleted[] = "48|An error occurred trying to delete one of the program's registry keys.";

class SystemEntries : public EngineTest {
 protected:
  SystemEntries() { state.SettingsFile = W(Source("setup.lst")); }
  ~SystemEntries() override { RegDeleteKeyA(HKEY_LOCAL_MACHINE, UninstallKeyPath(state.ProgramName).c_str()); }
  std::string LinkPath() const { return tree / ("programs\\" + state.ProgramName + ".lnk"); }
};

// Here the installer runs as the session's user: that user is found, and is
// the one whose registry HKEY_CURRENT_USER names.
TEST(DesktopUser, IsTheUserWhoseRegistryTheProgramWrites) {
  const std::wstring sid = DesktopUserSid();
  ASSERT_EQ(sid.rfind(L"S-1-", 0), 0u) << "no user found";
  TestUserKey made;
  win32::RegistryKey seen;
  EXPECT_EQ(seen.Open(HKEY_USERS, sid + L"\\" + W(made.parent()), KEY_READ), ERROR_SUCCESS);
  EXPECT_EQ(DesktopUserRoot().get(), HKEY_CURRENT_USER);
}

TEST_F(SystemEntries, UninstallEntryValuesAreStoredWithTheirNul) {
  state.ProgramDir = W(tree / "My Programs\\");
  state.Action = kActionInstall;
  ProcessUninstallEntry(state, ui);
  const std::string key = UninstallKeyPath(state.ProgramName);
  DWORD type = 0;
  EXPECT_EQ(StoredValue(HKEY_LOCAL_MACHINE, key, "DisplayName", &type), state.ProgramName + std::string(1, '\0'));
  EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
  const std::string command = "\"" + Windows("kitwrght.exe\" /u ") + tree / "My Programs\\setup.lst";
  EXPECT_EQ(StoredValue(HKEY_LOCAL_MACHINE, key, "UninstallString", &type), command + std::string(1, '\0'));
  EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));

  // A second installation overwrites the command with the later directory.
  state.ProgramDir = W(tree / "program\\");
  ProcessUninstallEntry(state, ui);
  EXPECT_EQ(StoredValue(HKEY_LOCAL_MACHINE, key, "UninstallString", &type),
            "\"" + Windows("kitwrght.exe\" /u ") + tree / "program\\setup.lst" + std::string(1, '\0'));
  EXPECT_TRUE(Messages().empty());

  state.Action = kActionUninstall;
  ProcessUninstallEntry(state, ui);
  EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, key));
  EXPECT_TRUE(Messages().empty());

  seams.asker.Answer(IDOK);
  ProcessUninstallEntry(state, ui);  // already gone
  EXPECT_EQ(Messages(), std::vector<std::string>{kEntryNotDeleted});

  state.Action = 0;
  ProcessUninstallEntry(state, ui);  // neither action: nothing at all
  EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, key));
  EXPECT_EQ(Messages().size(), 1u);
}

// The entry as the list of installed programs reads it: the product's
// version, publisher and icon from its own program file (the shortcut's),
// where it lies, its size in KB, no change or repair, and the day it came.
TEST_F(SystemEntries, FullEntryForTheListOfInstalledPrograms) {
  const std::string program = TestLibrary("jotterwk.exe");  // the note keeper built beside the tests
  state.ProgramDir = W(program.substr(0, program.find_last_of('\\') + 1));
  state.Shortcut = "jotterwk.exe";
  WriteFileBytes(Source("a.bin"), std::string(1500, 'a'));
  WriteFileBytes(Source("b.bin"), std::string(2000, 'b'));
  state.FileList = {{}, {"a.bin", 1}, {"b.bin", 2}};
  state.RegParent = "Software\\";
  state.RegKey = "JotterwickTests";
  state.RegSubKeys = "Settings";
  state.Action = kActionInstall;
  ProcessUninstallEntry(state, ui);
  EXPECT_TRUE(Messages().empty());
  const std::string key = UninstallKeyPath(state.ProgramName);
  DWORD type = 0;
  auto text = [&](const char* name) {
    std::optional<std::string> value = StoredValue(HKEY_LOCAL_MACHINE, key, name, &type);
    EXPECT_EQ(type, static_cast<DWORD>(REG_SZ)) << name;
    return value ? value->substr(0, value->find('\0')) : "(missing)";
  };
  auto number = [&](const char* name) {
    std::optional<std::string> value = StoredValue(HKEY_LOCAL_MACHINE, key, name, &type);
    EXPECT_EQ(type, static_cast<DWORD>(REG_DWORD)) << name;
    DWORD data = 0xDEAD;
    if (value && value->size() == sizeof data) std::memcpy(&data, value->data(), sizeof data);
    return data;
  };
  EXPECT_EQ(text("DisplayVersion"), "1.4");  // its ProductVersion
  EXPECT_EQ(text("Publisher"), "Jotterwick");
  EXPECT_EQ(text("DisplayIcon"), program + ",0");  // the icon's index after the path
  EXPECT_EQ(W(text("InstallLocation")), state.ProgramDir);
  EXPECT_EQ(text("InstallDate"), "20261222");  // the test's clock
  EXPECT_EQ(number("EstimatedSize"), 4u);      // 3500 bytes, rounded up to whole KB
  EXPECT_EQ(number("NoModify"), 1u);
  EXPECT_EQ(number("NoRepair"), 1u);
  // What the uninstall will trust: the files it may delete and the keys.
  EXPECT_EQ(text("KitwrightFiles"), "a.bin");
  EXPECT_EQ(text("KitwrightRegKey"), "JotterwickTests");

  // A program without a product version string shows its file version; one
  // without a company name gives no publisher, not the earlier one's.
  state.Shortcut = "kwtest_new.dll";
  ProcessUninstallEntry(state, ui);
  EXPECT_EQ(text("DisplayVersion"), "1.2.0.0");
  EXPECT_EQ(text("DisplayIcon"), TestLibrary("kwtest_new.dll") + ",0");
  EXPECT_FALSE(StoredValue(HKEY_LOCAL_MACHINE, key, "Publisher", &type));
}

struct KeysCase {
  const char* subKeys;
  bool reported;
  bool keyRemains;
};

TEST_F(SystemEntries, DeleteRegistryKeyDeletesTheListedSubkeysThenTheKey) {
  const KeysCase cases[] = {
      {"Settings,Tips", false, false},
      {"Settings, Tips", true, true},  // " Tips" does not exist; Tips keeps the key alive
      {"", true, true},                // the key still has subkeys
  };
  for (const KeysCase& c : cases) {
    SCOPED_TRACE(c.subKeys);
    TestUserKey parent;
    const std::string program = parent.parent() + "Jotterwick";
    CreateKey(HKEY_CURRENT_USER, program + "\\Settings");
    CreateKey(HKEY_CURRENT_USER, program + "\\Tips");
    state.RegParent = parent.parent();
    state.RegKey = "Jotterwick";
    state.RegSubKeys = c.subKeys;
    seams.asker.Clear();
    if (c.reported) seams.asker.Answer(IDOK);
    DeleteRegistryKey(state, ui);
    EXPECT_EQ(Messages(), c.reported ? std::vector<std::string>{kKeysNotDeleted} : std::vector<std::string>{});
    EXPECT_EQ(KeyExists(HKEY_CURRENT_USER, program), c.keyRemains);
    EXPECT_EQ(KeyExists(HKEY_CURRENT_USER, program + "\\Settings"), std::string(c.subKeys).empty());
    EXPECT_TRUE(KeyExists(HKEY_CURRENT_USER, parent.parent()));
  }
}

TEST_F(SystemEntries, DeleteRegistryKeyReportsMissingKeysAndNeverDeletesTheParent) {
  // An empty regkey names no program key: neither regparent itself nor the
  // keys beside the program's (regparent's own subkeys) are deleted.
  const char* const keys[] = {"Jotterwick", ""};
  for (const char* regKey : keys) {
    SCOPED_TRACE(regKey);
    TestUserKey parent;
    if (!*regKey) CreateKey(HKEY_CURRENT_USER, parent.parent() + "Settings");
    state.RegParent = parent.parent();
    state.RegKey = regKey;
    state.RegSubKeys = "Settings";
    seams.asker.Clear();
    seams.asker.Answer(IDOK);
    DeleteRegistryKey(state, ui);
    EXPECT_EQ(Messages(), std::vector<std::string>{kKeysNotDeleted});
    EXPECT_TRUE(KeyExists(HKEY_CURRENT_USER, parent.parent()));
    if (!*regKey) {
      EXPECT_TRUE(KeyExists(HKEY_CURRENT_USER, parent.parent() + "Settings"));
    }
  }
}

// The target of a saved shell link, read back through the shell's own interface.
std::string LinkTarget(const std::string& linkPath) {
  IShellLinkA* link = nullptr;
  if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                              reinterpret_cast<void**>(&link)))) {
    return "(no shell link object)";
  }
  std::string target = "(not loaded)";
  IPersistFile* file = nullptr;
  if (SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)))) {
    std::wstring wide(linkPath.begin(), linkPath.end());
    char path[MAX_PATH] = {};
    if (SUCCEEDED(file->Load(wide.c_str(), STGM_READ)) && SUCCEEDED(link->GetPath(path, MAX_PATH, nullptr, 0))) {
      target = path;
    }
    file->Release();
  }
  link->Release();
  return target;
}

TEST_F(SystemEntries, ShortcutIsCreatedInTheProgramsFolderAndRemoved) {
  CoInitialize(nullptr);
  WriteFileBytes(Program("jotterwk.exe"), "program");
  state.Shortcut = "jotterwk.exe";
  state.Action = kActionInstall;
  ProcessIcon(state, ui);
  EXPECT_TRUE(Messages().empty());
  ASSERT_NE(GetFileAttributesA(LinkPath().c_str()), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(LinkTarget(LinkPath()), Program("jotterwk.exe"));

  state.Action = kActionUninstall;
  ProcessIcon(state, ui);
  EXPECT_TRUE(Messages().empty());
  EXPECT_EQ(GetFileAttributesA(LinkPath().c_str()), INVALID_FILE_ATTRIBUTES);

  seams.asker.Answer(IDOK);
  ProcessIcon(state, ui);  // nothing left to remove
  EXPECT_EQ(Messages(), std::vector<std::string>{"48|Could not remove Start Menu shortcut."});
  CoUninitialize();
}

TEST_F(SystemEntries, ShortcutThatCannotBeMadeIsReported) {
  seams.places.startMenuPrograms = tree / "no such folder";
  state.Shortcut = "jotterwk.exe";
  state.Action = kActionInstall;
  seams.asker.Answer(IDOK);
  ProcessIcon(state, ui);
  EXPECT_EQ(Messages(), std::vector<std::string>{"48|Could not create shortcut."});
}

}  // namespace
}  // namespace setup::testing

#include "setup/engine/system_entries.h"

#include <windows.h>

#include <cwchar>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "common/win32/registry_key.h"
#include "common/win32/seams.h"
#include "common/win32/wide.h"
#include "setup/engine/desktop_user.h"
#include "setup/engine/file_copy.h"
#include "setup/engine/install_record.h"
#include "setup/engine/installer_state.h"
#include "setup/engine/message.h"
#include "setup/engine/paths.h"
#include "setup/engine/registry_names.h"
#include "setup/engine/system_dirs.h"
#include "setup/engine/toolkit.h"
#include "setup/engine/version_resource.h"

namespace setup {
namespace {

constexpr char kEntryNotCreated[] = "An error occurred trying to create the uninstall entry.";
constexpr char kEntryNotDeleted[] = "An error occurred trying to delete the uninstall entry.";
constexpr char kEntryFailed[] = "An error occurred trying to create or delete the uninstall entry.";
constexpr char kShortcutNotCreated[] = "Could not create shortcut.";
constexpr char kShortcutNotRemoved[] = "Could not remove Start Menu shortcut.";
constexpr char kKeysNotDeleted[] = "An error occurred trying to delete one of the program's registry keys.";

// An empty text removes what an earlier installation of the name stored.
LSTATUS SetOrClear(const win32::RegistryKey& key, const wchar_t* name, const std::wstring& text) {
  if (!text.empty()) return key.SetString(name, text);
  const LSTATUS deleted = key.DeleteValue(name);
  return deleted == ERROR_FILE_NOT_FOUND ? ERROR_SUCCESS : deleted;
}

// A text of the file's version resource in its first language ("" when none).
std::wstring VersionText(const std::wstring& path, const wchar_t* name) {
  const VersionResource resource(path);
  struct Language {
    WORD language, codePage;
  };
  UINT length = 0;
  const void* found = resource.Value(L"\\VarFileInfo\\Translation", length);
  if (!found || length < sizeof(Language)) return {};
  const Language language = *static_cast<const Language*>(found);
  wchar_t query[64] = {};
  std::swprintf(query, std::size(query), L"\\StringFileInfo\\%04x%04x\\%ls", language.language, language.codePage,
                name);
  found = resource.Value(query, length);
  if (!found || length == 0) return {};
  return static_cast<const wchar_t*>(found);
}

// The version the list of programs shows: the product's own, else the file's.
std::wstring DisplayVersion(const std::wstring& program) {
  std::wstring version = VersionText(program, L"ProductVersion");
  if (!version.empty()) return version;
  const FileVersion file = GetFileVersion(program);
  if (!file.has) return {};
  return std::to_wstring(file.part[0]) + L"." + std::to_wstring(file.part[1]) + L"." + std::to_wstring(file.part[2]) +
         L"." + std::to_wstring(file.part[3]);
}

// The program the shortcut starts: the product's own.
std::wstring ProgramPath(const InstallerState& state) {
  return AddBackslash(state.ProgramDir) + win32::Widen(state.Shortcut);
}

// The values of the list of installed programs beyond the name and the
// command; the product's own program (the shortcut's) gives its version,
// publisher and icon.
// The shell reads an icon location as a path, a comma and the icon's index:
// without the index, a comma in the directory's name would end the path there.
std::wstring IconLocation(const std::wstring& program) { return program + L",0"; }

bool SetDetails(const win32::RegistryKey& key, const InstallerState& state) {
  const std::wstring program = state.Shortcut.empty() ? std::wstring() : ProgramPath(state);
  const std::wstring version = program.empty() ? std::wstring() : DisplayVersion(program);
  const std::wstring publisher = program.empty() ? std::wstring() : VersionText(program, L"CompanyName");
  const SYSTEMTIME today = seams::LocalNow();
  std::optional<uint64_t> bytes;
  try {
    bytes = TotalFileSize(state);
  } catch (const std::exception&) {
    // a source gone since it was copied: the size is left out
  }
  return SetOrClear(key, L"DisplayVersion", version) == ERROR_SUCCESS &&
         SetOrClear(key, L"Publisher", publisher) == ERROR_SUCCESS &&
         key.SetString(L"DisplayIcon", IconLocation(program.empty() ? GetWindowsDir() + L"kitwrght.exe" : program)) ==
             ERROR_SUCCESS &&
         (!bytes || key.SetDword("EstimatedSize", SizeInKilobytes(*bytes)) == ERROR_SUCCESS) &&
         key.SetDword("NoModify", 1) == ERROR_SUCCESS && key.SetDword("NoRepair", 1) == ERROR_SUCCESS &&
         key.SetString(L"InstallDate", win32::Widen(InstallDateText(today.wYear, today.wMonth, today.wDay))) ==
             ERROR_SUCCESS;
}

bool CreateEntry(const InstallerState& state, const std::wstring& keyPath) {
  const std::wstring command = UninstallCommand(GetWindowsDir(), state.ProgramDir, state.SettingsFile);
  win32::RegistryKey key;
  if (key.Create(HKEY_LOCAL_MACHINE, keyPath, MAXIMUM_ALLOWED) != ERROR_SUCCESS) return false;
  return key.SetString(L"DisplayName", win32::Widen(state.ProgramName)) == ERROR_SUCCESS &&
         key.SetString(L"UninstallString", command) == ERROR_SUCCESS && SetDetails(key, state) &&
         WriteInstallRecord(key, RecordOf(state));
}

// Fails on a key that did not open and on an empty name.
bool DeleteNamedKey(const win32::RegistryKey& parent, const std::string& name) {
  return parent.DeleteSubKey(win32::Widen(name)) == ERROR_SUCCESS;
}

}  // namespace

void ProcessUninstallEntry(const InstallerState& state, InstallerUi& ui) {
  if (state.Action != kActionInstall && state.Action != kActionUninstall) return;
  const char* failure = nullptr;
  try {
    const std::wstring keyPath = win32::Widen(UninstallKeyPath(state.ProgramName));
    if (state.Action == kActionInstall) {
      if (!CreateEntry(state, keyPath)) failure = kEntryNotCreated;
    } else if (RegDeleteKeyW(HKEY_LOCAL_MACHINE, keyPath.c_str()) != ERROR_SUCCESS) {
      failure = kEntryNotDeleted;
    }
  } catch (const std::exception&) {
    failure = kEntryFailed;
  }
  if (failure) ShowMessage(ui, failure, kStyleExclamation);
}

void ProcessIcon(const InstallerState& state, InstallerUi& ui) {
  if (state.Action == kActionInstall) {
    std::optional<int32_t> made =
        toolkit::fCreateShellLink(L"", win32::Widen(state.ProgramName), ProgramPath(state), L"");
    if (!made || *made == 0) ShowMessage(ui, kShortcutNotCreated, kStyleExclamation);
  } else if (state.Action == kActionUninstall) {
    std::optional<int32_t> removed = toolkit::fRemoveShellLink(L"", win32::Widen(state.ProgramName));
    if (!removed || *removed == 0) ShowMessage(ui, kShortcutNotRemoved, kStyleExclamation);
  }
}

void DeleteRegistryKey(const InstallerState& state, InstallerUi& ui) {
  // Without a key name, the "program key" would be regparent itself and the
  // subkeys deleted would be other programs' keys beside it: nothing is deleted.
  bool failed = state.RegKey.empty();
  try {
    if (!failed) {
      const DesktopUserRoot user;  // whose settings the program wrote
      {
        win32::RegistryKey programKey;
        programKey.Open(user.get(), win32::Widen(state.RegParent + state.RegKey), MAXIMUM_ALLOWED);
        for (const std::string& name : SplitSubKeys(state.RegSubKeys)) {
          if (!DeleteNamedKey(programKey, name)) failed = true;
        }
      }  // closed before the key itself goes
      win32::RegistryKey parentKey;
      parentKey.Open(user.get(), win32::Widen(state.RegParent), MAXIMUM_ALLOWED);
      if (!DeleteNamedKey(parentKey, state.RegKey)) failed = true;
    }
  } catch (const std::exception&) {
    failed = true;
  }
  if (failed) ShowMessage(ui, kKeysNotDeleted, kStyleExclamation);
}

}  // namespace setup

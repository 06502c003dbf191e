#include "setup/engine/system_entries.h"

#include <windows.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "common/win32/registry_key.h"
#include "common/win32/seams.h"
#include "setup/engine/file_copy.h"
#include "setup/engine/install_record.h"
#include "setup/engine/installer_state.h"
#include "setup/engine/message.h"
#include "setup/engine/paths.h"
#include "setup/engine/registry_names.h"
#include "setup/engine/system_dirs.h"
#include "setup/engine/toolkit.h"

namespace setup {
namespace {

constexpr char kEntryNotCreated[] = "An error occurred trying to create the uninstall entry.";
constexpr char kEntryNotDeleted[] = "An error occurred trying to delete the uninstall entry.";
constexpr char kEntryFailed[] = "An error occurred trying to create or delete the uninstall entry.";
constexpr char kShortcutNotCreated[] = "Could not create shortcut.";
constexpr char kShortcutNotRemoved[] = "Could not remove Start Menu shortcut.";
constexpr char kKeysNotDeleted[] = "An error occurred trying to delete one of the program's registry keys.";

// An empty text removes what an earlier installation of the name stored.
LSTATUS SetOrClear(const win32::RegistryKey& key, const char* name, const std::string& text) {
  if (!text.empty()) return key.SetString(name, text);
  const LSTATUS deleted = key.DeleteValue(name);
  return deleted == ERROR_FILE_NOT_FOUND ? ERROR_SUCCESS : deleted;
}

// A text of the file's version resource in its first language ("" when none).
std::string VersionText(const std::string& path, const char* name) {
  DWORD unused = 0;
  DWORD size = GetFileVersionInfoSizeA(path.c_str(), &unused);
  if (size == 0) return {};
  std::vector<char> block(size);
  if (!GetFileVersionInfoA(path.c_str(), 0, size, block.data())) return {};
  struct Language {
    WORD language, codePage;
  };
  void* found = nullptr;
  UINT length = 0;
  if (!VerQueryValueA(block.data(), "\\VarFileInfo\\Translation", &found, &length) || length < sizeof(Language)) {
    return {};
  }
  const Language language = *static_cast<const Language*>(found);
  char query[64] = {};
  std::snprintf(query, sizeof query, "\\StringFileInfo\\%04x%04x\\%s", language.language, language.codePage, name);
  if (!VerQueryValueA(block.data(), query, &found, &length) || length == 0) return {};
  return static_cast<const char*>(found);
}

// The version the list of programs shows: the product's own, else the file's.
std::string DisplayVersion(const std::string& program) {
  std::string version = VersionText(program, "ProductVersion");
  if (!version.empty()) return version;
  const FileVersion file = GetFileVersion(program);
  if (!file.has) return {};
  return std::to_string(file.part[0]) + "." + std::to_string(file.part[1]) + "." + std::to_string(file.part[2]) +
         "." + std::to_string(file.part[3]);
}

// The values of the list of installed programs beyond the name and the
// command; the product's own program (the shortcut's) gives its version,
// publisher and icon.
bool SetDetails(const win32::RegistryKey& key, const InstallerState& state) {
  const std::string program = state.Shortcut.empty() ? std::string() : AddBackslash(state.ProgramDir) + state.Shortcut;
  const std::string version = program.empty() ? std::string() : DisplayVersion(program);
  const std::string publisher = program.empty() ? std::string() : VersionText(program, "CompanyName");
  const SYSTEMTIME today = seams::LocalNow();
  std::optional<uint64_t> bytes;
  try {
    bytes = TotalFileSize(state);
  } catch (const std::exception&) {
    // a source gone since it was copied: the size is left out
  }
  return SetOrClear(key, "DisplayVersion", version) == ERROR_SUCCESS &&
         SetOrClear(key, "Publisher", publisher) == ERROR_SUCCESS &&
         key.SetString("DisplayIcon", program.empty() ? GetWindowsDir() + "kitwrght.exe" : program) == ERROR_SUCCESS &&
         (!bytes || key.SetDword("EstimatedSize", SizeInKilobytes(*bytes)) == ERROR_SUCCESS) &&
         key.SetDword("NoModify", 1) == ERROR_SUCCESS && key.SetDword("NoRepair", 1) == ERROR_SUCCESS &&
         key.SetString("InstallDate", InstallDateText(today.wYear, today.wMonth, today.wDay)) == ERROR_SUCCESS;
}

bool CreateEntry(const InstallerState& state, const std::string& keyPath) {
  const std::string command = UninstallCommand(GetWindowsDir(), state.ProgramDir, state.SettingsFile);
  win32::RegistryKey key;
  if (key.Create(HKEY_LOCAL_MACHINE, keyPath, MAXIMUM_ALLOWED) != ERROR_SUCCESS) return false;
  return key.SetString("DisplayName", state.ProgramName) == ERROR_SUCCESS &&
         key.SetString("UninstallString", command) == ERROR_SUCCESS && SetDetails(key, state) &&
         WriteInstallRecord(key, RecordOf(state));
}

// Fails on a key that did not open and on an empty name.
bool DeleteNamedKey(const win32::RegistryKey& parent, const std::string& name) {
  return parent.DeleteSubKey(name) == ERROR_SUCCESS;
}

}  // namespace

void ProcessUninstallEntry(const InstallerState& state, InstallerUi& ui) {
  if (state.Action != kActionInstall && state.Action != kActionUninstall) return;
  const char* failure = nullptr;
  try {
    const std::string keyPath = UninstallKeyPath(state.ProgramName);
    if (state.Action == kActionInstall) {
      if (!CreateEntry(state, keyPath)) failure = kEntryNotCreated;
    } else if (RegDeleteKeyA(HKEY_LOCAL_MACHINE, keyPath.c_str()) != ERROR_SUCCESS) {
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
        toolkit::fCreateShellLink("", state.ProgramName, AddBackslash(state.ProgramDir) + state.Shortcut, "");
    if (!made || *made == 0) ShowMessage(ui, kShortcutNotCreated, kStyleExclamation);
  } else if (state.Action == kActionUninstall) {
    std::optional<int32_t> removed = toolkit::fRemoveShellLink("", state.ProgramName);
    if (!removed || *removed == 0) ShowMessage(ui, kShortcutNotRemoved, kStyleExclamation);
  }
}

void DeleteRegistryKey(const InstallerState& state, InstallerUi& ui) {
  // Without a key name, the "program key" would be regparent itself and the
  // subkeys deleted would be other programs' keys beside it: nothing is deleted.
  bool failed = state.RegKey.empty();
  try {
    if (!failed) {
      {
        win32::RegistryKey programKey;
        programKey.Open(HKEY_CURRENT_USER, state.RegParent + state.RegKey, MAXIMUM_ALLOWED);
        for (const std::string& name : SplitSubKeys(state.RegSubKeys)) {
          if (!DeleteNamedKey(programKey, name)) failed = true;
        }
      }  // closed before the key itself goes
      win32::RegistryKey parentKey;
      parentKey.Open(HKEY_CURRENT_USER, state.RegParent, MAXIMUM_ALLOWED);
      if (!DeleteNamedKey(parentKey, state.RegKey)) failed = true;
    }
  } catch (const std::exception&) {
    failed = true;
  }
  if (failed) ShowMessage(ui, kKeysNotDeleted, kStyleExclamation);
}

}  // namespace setup

#include "setup/engine/system_entries.h"

#include <windows.h>

#include <string>

#include "common/win32/handles.h"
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

// 8-bit text with its terminating NUL stored.
LSTATUS SetText(HKEY key, const char* name, const std::string& text) {
  return RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                        static_cast<DWORD>(text.size() + 1));
}

bool CreateEntry(const InstallerState& state, const std::string& keyPath) {
  const std::string command = UninstallCommand(GetWindowsDir(), state.ProgramDir, state.SettingsFile);
  HKEY opened = nullptr;
  if (RegCreateKeyA(HKEY_LOCAL_MACHINE, keyPath.c_str(), &opened) != ERROR_SUCCESS) return false;
  win32::OwnedKey key(opened);
  return SetText(key.get(), "DisplayName", state.ProgramName) == ERROR_SUCCESS &&
         SetText(key.get(), "UninstallString", command) == ERROR_SUCCESS;
}

// An empty name would make RegDeleteKeyA delete the opened key itself.
bool DeleteNamedKey(HKEY parent, const std::string& name) {
  return parent && !name.empty() && RegDeleteKeyA(parent, name.c_str()) == ERROR_SUCCESS;
}

win32::OwnedKey OpenUserKey(const std::string& path) {
  HKEY opened = nullptr;
  if (RegOpenKeyA(HKEY_CURRENT_USER, path.c_str(), &opened) != ERROR_SUCCESS) return {};
  return win32::OwnedKey(opened);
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
        win32::OwnedKey programKey = OpenUserKey(state.RegParent + state.RegKey);
        for (const std::string& name : SplitSubKeys(state.RegSubKeys)) {
          if (!DeleteNamedKey(programKey.get(), name)) failed = true;
        }
      }  // closed before the key itself goes
      win32::OwnedKey parentKey = OpenUserKey(state.RegParent);
      if (!DeleteNamedKey(parentKey.get(), state.RegKey)) failed = true;
    }
  } catch (const std::exception&) {
    failed = true;
  }
  if (failed) ShowMessage(ui, kKeysNotDeleted, kStyleExclamation);
}

}  // namespace setup

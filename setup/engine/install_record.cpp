#include "setup/engine/install_record.h"

#include "common/win32/handles.h"
#include "setup/engine/installer_state.h"
#include "setup/engine/paths.h"
#include "setup/engine/registry_names.h"
#include "setup/engine/resolved_paths.h"
#include "setup/engine/text.h"

namespace setup {
namespace {

constexpr char kLocation[] = "InstallLocation";
constexpr char kSettingsFile[] = "KitwrightSettingsFile";
constexpr char kRegParent[] = "KitwrightRegParent";
constexpr char kRegKey[] = "KitwrightRegKey";
constexpr char kRegSubKeys[] = "KitwrightRegSubKeys";
constexpr char kFiles[] = "KitwrightFiles";

LSTATUS SetText(HKEY key, const char* name, const std::string& text) {
  return RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                        static_cast<DWORD>(text.size() + 1));
}

std::optional<std::string> Text(HKEY key, const char* name) {
  DWORD type = 0, size = 0;
  if (RegQueryValueExA(key, name, nullptr, &type, nullptr, &size) != ERROR_SUCCESS || type != REG_SZ) return {};
  std::string text(size, '\0');
  if (RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE*>(text.data()), &size) != ERROR_SUCCESS) {
    return {};
  }
  text.resize(std::min<size_t>(size, text.size()));
  while (!text.empty() && text.back() == '\0') text.pop_back();
  return text;
}

}  // namespace

InstallRecord RecordOf(const InstallerState& state) {
  InstallRecord record;
  record.programDir = AddBackslash(FullLongPath(state.ProgramDir));
  record.settingsFile = FullLongPath(record.programDir + ListFileName(state.SettingsFile));
  record.regParent = state.RegParent;
  record.regKey = state.RegKey;
  record.regSubKeys = state.RegSubKeys;
  record.files = ProgramDirFiles(state.FileList);
  return record;
}

bool WriteInstallRecord(HKEY entry, const InstallRecord& record) {
  return SetText(entry, kLocation, record.programDir) == ERROR_SUCCESS &&
         SetText(entry, kSettingsFile, record.settingsFile) == ERROR_SUCCESS &&
         SetText(entry, kRegParent, record.regParent) == ERROR_SUCCESS &&
         SetText(entry, kRegKey, record.regKey) == ERROR_SUCCESS &&
         SetText(entry, kRegSubKeys, record.regSubKeys) == ERROR_SUCCESS &&
         SetText(entry, kFiles, JoinFileNames(record.files)) == ERROR_SUCCESS;
}

std::optional<InstallRecord> ReadInstallRecord(const std::string& programName) {
  HKEY opened = nullptr;
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, UninstallKeyPath(programName).c_str(), 0, KEY_QUERY_VALUE, &opened) !=
      ERROR_SUCCESS) {
    return {};
  }
  win32::OwnedKey key(opened);
  std::optional<std::string> location = Text(key.get(), kLocation), list = Text(key.get(), kSettingsFile),
                             parent = Text(key.get(), kRegParent), name = Text(key.get(), kRegKey),
                             subKeys = Text(key.get(), kRegSubKeys), files = Text(key.get(), kFiles);
  if (!location || location->empty() || !list || !parent || !name || !subKeys || !files) return {};
  return InstallRecord{AddBackslash(*location), *list, *parent, *name, *subKeys, SplitFileNames(*files)};
}

bool ListAgreesWithRecord(const InstallerState& state, const InstallRecord& record) {
  if (!SamePath(state.SettingsFile, record.settingsFile)) return false;
  if (!EqualIgnoringCase(state.RegParent, record.regParent) || !EqualIgnoringCase(state.RegKey, record.regKey) ||
      !EqualIgnoringCase(state.RegSubKeys, record.regSubKeys)) {
    return false;
  }
  const std::vector<std::string> listed = ProgramDirFiles(state.FileList);
  if (listed.size() != record.files.size()) return false;
  for (size_t i = 0; i < listed.size(); ++i) {
    if (!SamePath(record.programDir + listed[i], record.programDir + record.files[i])) return false;
  }
  return true;
}

}  // namespace setup

#include "setup/engine/install_record.h"

#include "common/win32/handles.h"
#include "setup/engine/installer_state.h"
#include "setup/engine/paths.h"
#include "setup/engine/registry_names.h"
#include "setup/engine/registry_values.h"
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
  return SetTextValue(entry, kLocation, record.programDir) == ERROR_SUCCESS &&
         SetTextValue(entry, kSettingsFile, record.settingsFile) == ERROR_SUCCESS &&
         SetTextValue(entry, kRegParent, record.regParent) == ERROR_SUCCESS &&
         SetTextValue(entry, kRegKey, record.regKey) == ERROR_SUCCESS &&
         SetTextValue(entry, kRegSubKeys, record.regSubKeys) == ERROR_SUCCESS &&
         SetTextValue(entry, kFiles, JoinFileNames(record.files)) == ERROR_SUCCESS;
}

std::optional<InstallRecord> ReadInstallRecord(const std::string& programName) {
  HKEY opened = nullptr;
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, UninstallKeyPath(programName).c_str(), 0, KEY_QUERY_VALUE, &opened) !=
      ERROR_SUCCESS) {
    return {};
  }
  win32::OwnedKey key(opened);
  std::optional<std::string> location = TextValue(key.get(), kLocation), list = TextValue(key.get(), kSettingsFile),
                             parent = TextValue(key.get(), kRegParent), name = TextValue(key.get(), kRegKey),
                             subKeys = TextValue(key.get(), kRegSubKeys), files = TextValue(key.get(), kFiles);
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

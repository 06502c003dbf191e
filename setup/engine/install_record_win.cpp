#include "setup/engine/install_record.h"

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

bool WriteInstallRecord(const win32::RegistryKey& entry, const InstallRecord& record) {
  return entry.SetString(kLocation, record.programDir) == ERROR_SUCCESS &&
         entry.SetString(kSettingsFile, record.settingsFile) == ERROR_SUCCESS &&
         entry.SetString(kRegParent, record.regParent) == ERROR_SUCCESS &&
         entry.SetString(kRegKey, record.regKey) == ERROR_SUCCESS &&
         entry.SetString(kRegSubKeys, record.regSubKeys) == ERROR_SUCCESS &&
         entry.SetString(kFiles, JoinFileNames(record.files)) == ERROR_SUCCESS;
}

std::optional<InstallRecord> ReadInstallRecord(const std::string& programName) {
  win32::RegistryKey key;
  if (key.Open(HKEY_LOCAL_MACHINE, UninstallKeyPath(programName), KEY_QUERY_VALUE) != ERROR_SUCCESS) return {};
  auto text = [&key](const char* name) -> std::optional<std::string> {
    std::string value;
    if (key.QueryString(name, value) != ERROR_SUCCESS) return std::nullopt;
    return value;
  };
  std::optional<std::string> location = text(kLocation), list = text(kSettingsFile), parent = text(kRegParent),
                             name = text(kRegKey), subKeys = text(kRegSubKeys), files = text(kFiles);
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

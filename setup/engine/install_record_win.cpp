#include "setup/engine/install_record.h"

#include "common/win32/wide.h"
#include "common/win32/ansi_path.h"
#include "setup/engine/file_info.h"
#include "setup/engine/installer_state.h"
#include "setup/engine/paths.h"
#include "setup/engine/registry_names.h"
#include "setup/engine/resolved_paths.h"
#include "common/text/ansi_text.h"

namespace setup {
namespace {

constexpr wchar_t kLocation[] = L"InstallLocation";
constexpr wchar_t kSettingsFile[] = L"KitwrightSettingsFile";
constexpr wchar_t kRegParent[] = L"KitwrightRegParent";
constexpr wchar_t kRegKey[] = L"KitwrightRegKey";
constexpr wchar_t kRegSubKeys[] = L"KitwrightRegSubKeys";
constexpr wchar_t kFiles[] = L"KitwrightFiles";

LSTATUS SetListText(const win32::RegistryKey& entry, const wchar_t* name, const std::string& text) {
  return entry.SetString(name, win32::Widen(text));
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

bool WriteInstallRecord(const win32::RegistryKey& entry, const InstallRecord& record) {
  return entry.SetString(kLocation, record.programDir) == ERROR_SUCCESS &&
         entry.SetString(kSettingsFile, record.settingsFile) == ERROR_SUCCESS &&
         SetListText(entry, kRegParent, record.regParent) == ERROR_SUCCESS &&
         SetListText(entry, kRegKey, record.regKey) == ERROR_SUCCESS &&
         SetListText(entry, kRegSubKeys, record.regSubKeys) == ERROR_SUCCESS &&
         SetListText(entry, kFiles, JoinFileNames(record.files)) == ERROR_SUCCESS;
}

std::optional<InstallRecord> ReadInstallRecord(const std::string& programName) {
  win32::RegistryKey key;
  if (key.Open(HKEY_LOCAL_MACHINE, win32::Widen(UninstallKeyPath(programName)), KEY_QUERY_VALUE) != ERROR_SUCCESS) {
    return {};
  }
  auto text = [&key](const wchar_t* name) -> std::optional<std::wstring> {
    std::wstring value;
    if (key.QueryString(name, value) != ERROR_SUCCESS) return std::nullopt;
    return value;
  };
  // The list's names were written from the ANSI code page: they go back exactly.
  auto listText = [&text](const wchar_t* name) -> std::optional<std::string> {
    std::optional<std::wstring> value = text(name);
    return value ? win32::ExactAnsi(*value) : std::nullopt;
  };
  std::optional<std::wstring> location = text(kLocation), list = text(kSettingsFile);
  std::optional<std::string> parent = listText(kRegParent), name = listText(kRegKey), subKeys = listText(kRegSubKeys),
                             files = listText(kFiles);
  if (!location || location->empty() || !list || !parent || !name || !subKeys || !files) return {};
  return InstallRecord{AddBackslash(*location), *list, *parent, *name, *subKeys, SplitFileNames(*files)};
}

std::optional<std::wstring> InstalledDirectory(const std::string& programName) {
  std::optional<InstallRecord> record = ReadInstallRecord(programName);
  if (!record || !FileExists(record->settingsFile)) return {};
  return record->programDir;
}

bool ListAgreesWithRecord(const InstallerState& state, const InstallRecord& record) {
  if (!SamePath(state.SettingsFile, record.settingsFile)) return false;
  if (!common::EqualIgnoringCase(state.RegParent, record.regParent) ||
      !common::EqualIgnoringCase(state.RegKey, record.regKey) ||
      !common::EqualIgnoringCase(state.RegSubKeys, record.regSubKeys)) {
    return false;
  }
  const std::vector<std::string> listed = ProgramDirFiles(state.FileList);
  if (listed.size() != record.files.size()) return false;
  for (size_t i = 0; i < listed.size(); ++i) {
    if (!SamePath(record.programDir + win32::Widen(listed[i]), record.programDir + win32::Widen(record.files[i]))) {
      return false;
    }
  }
  return true;
}

}  // namespace setup

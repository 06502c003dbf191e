#pragma once
// What an installation records in its uninstall entry for the uninstall to
// trust. The entry lies under HKEY_LOCAL_MACHINE, which only administrators
// may write, while the setup list copy lies in the program directory, which
// others may be able to write: the uninstall acts on a list only when it
// agrees with this record.
#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "common/win32/registry_key.h"

namespace setup {

struct InstallerState;

// Paths wide, every character kept; the names from the list in the ANSI
// code page as listed. All are stored as REG_SZ through the W functions.
struct InstallRecord {
  std::wstring programDir;    // full and long, with a trailing backslash
  std::wstring settingsFile;  // the list copy in programDir, full and long
  std::string regParent, regKey, regSubKeys;
  std::vector<std::string> files;  // the program-directory files, as listed
};

// The record of an installation of this state into its ProgramDir.
InstallRecord RecordOf(const InstallerState& state);
// Writes the record's values into the open entry; false at the first failure.
bool WriteInstallRecord(const win32::RegistryKey& entry, const InstallRecord& record);
// The record in the entry of this program; empty when there is no entry or
// it lacks any of the record's values.
std::optional<InstallRecord> ReadInstallRecord(const std::string& programName);
// Where this program is installed now: the recorded directory, while the
// list copy recorded in it is still there; empty otherwise.
std::optional<std::wstring> InstalledDirectory(const std::string& programName);
// True when the list read into the state is the recorded installation's: it
// lies where the record put it and names the same registry keys and
// program-directory files.
bool ListAgreesWithRecord(const InstallerState& state, const InstallRecord& record);

}  // namespace setup

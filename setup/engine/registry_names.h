#pragma once
// Registry paths and texts of the uninstall entry and the program's own keys.
#include <string>
#include <vector>

namespace setup {

// Under HKEY_LOCAL_MACHINE.
std::string UninstallKeyPath(const std::string& programName);
// "<windows>kitwrght.exe /u <program dir>\<settings file name>", unquoted: the
// uninstaller takes everything after the first blank as the settings file.
std::string UninstallCommand(const std::string& windowsDir, const std::string& programDir,
                             const std::string& settingsFile);
// Split at every ","; blanks belong to the names; "" gives no names.
std::vector<std::string> SplitSubKeys(const std::string& subKeys);

}  // namespace setup

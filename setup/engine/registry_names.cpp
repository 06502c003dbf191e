#include "setup/engine/registry_names.h"

#include "setup/engine/paths.h"

namespace setup {

std::string UninstallKeyPath(const std::string& programName) {
  return "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\" + programName;
}

std::string UninstallCommand(const std::string& windowsDir, const std::string& programDir,
                             const std::string& settingsFile) {
  return windowsDir + "kitwrght.exe /u " + AddBackslash(programDir) + ListFileName(settingsFile);
}

std::vector<std::string> SplitSubKeys(const std::string& subKeys) {
  std::vector<std::string> names;
  if (subKeys.empty()) return names;
  size_t start = 0;
  for (;;) {
    size_t comma = subKeys.find(',', start);
    names.push_back(subKeys.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
    if (comma == std::string::npos) return names;
    start = comma + 1;
  }
}

}  // namespace setup

#include "setup/engine/registry_names.h"

#include <cstdio>
#include <limits>

#include "setup/engine/paths.h"

namespace setup {

std::string UninstallKeyPath(const std::string& programName) {
  return "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\" + programName;
}

std::wstring UninstallCommand(const std::wstring& windowsDir, const std::wstring& programDir,
                              const std::wstring& settingsFile) {
  return L"\"" + windowsDir + L"kitwrght.exe\" /u " + AddBackslash(programDir) + ListFileName(settingsFile);
}

std::vector<std::string> SplitSubKeys(const std::string& subKeys) {
  if (subKeys.empty()) return {};
  return common::SplitAtChars(subKeys, ",");
}

std::string InstallDateText(int year, int month, int day) {
  char text[16] = {};
  std::snprintf(text, sizeof text, "%04d%02d%02d", year, month, day);
  return text;
}

uint32_t SizeInKilobytes(uint64_t bytes) {
  const uint64_t kilobytes = bytes / 1024 + (bytes % 1024 != 0);
  return kilobytes > std::numeric_limits<uint32_t>::max() ? std::numeric_limits<uint32_t>::max()
                                                           : static_cast<uint32_t>(kilobytes);
}

std::vector<std::string> ProgramDirFiles(const std::vector<FileEntry>& list) {
  std::vector<std::string> names;
  for (size_t slot = 1; slot < list.size(); ++slot) {
    if (list[slot].DestType == 1) names.push_back(list[slot].FileName);
  }
  return names;
}

std::string JoinFileNames(const std::vector<std::string>& names) {
  std::string joined;
  for (size_t i = 0; i < names.size(); ++i) joined += (i ? "|" : "") + names[i];
  return joined;
}

std::vector<std::string> SplitFileNames(const std::string& joined, const common::LeadBytes& lead) {
  if (joined.empty()) return {};
  return common::SplitAtChars(joined, "|", lead);
}

}  // namespace setup

#pragma once
// Registry paths and texts of the uninstall entry and the program's own keys.
#include <cstdint>
#include <string>
#include <vector>

#include "setup/engine/installer_state.h"
#include "common/text/ansi_text.h"

namespace setup {

// Under HKEY_LOCAL_MACHINE.
std::string UninstallKeyPath(const std::string& programName);
// "\"<windows>kitwrght.exe\" /u <program dir>\<settings file name>": the
// program's path quoted, as the system's list of programs expects; the
// settings file is everything after the first blank of the arguments.
// Wide, so that a directory named with any character is started again as named.
std::wstring UninstallCommand(const std::wstring& windowsDir, const std::wstring& programDir,
                              const std::wstring& settingsFile);
// Split at every ","; blanks belong to the names; "" gives no names.
std::vector<std::string> SplitSubKeys(const std::string& subKeys);

// "YYYYMMDD", as the system's list of programs reads InstallDate.
std::string InstallDateText(int year, int month, int day);
// Bytes as whole kilobytes, rounded up, at most the largest 32-bit number.
uint32_t SizeInKilobytes(uint64_t bytes);

// The program-directory files of a list (code 1, slot 1 on, in slot order):
// what the uninstall deletes.
std::vector<std::string> ProgramDirFiles(const std::vector<FileEntry>& list);
// Names joined with "|", which no file name read from a list holds, and back.
std::string JoinFileNames(const std::vector<std::string>& names);
std::vector<std::string> SplitFileNames(const std::string& joined,
                                        const common::LeadBytes& lead = common::AnsiLeadBytes());

}  // namespace setup

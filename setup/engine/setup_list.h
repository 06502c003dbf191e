#pragma once
// Start-up of the installer: the command line and the setup list.
#include <string>

namespace setup {

struct InstallerState;
class InstallerUi;

// Shown, with the stop icon, for a list that cannot be used.
inline constexpr char kListUnreadable[] = "There was an error while trying to read the settings file.";

// Sets Action and SettingsFile from the argument text (everything after the
// program's own name; AppPath must be set). A syntax error shows its message
// and ends the installer through ui.EndInstaller(); any other failure only
// warns and start-up goes on.
void ProcessCommand(InstallerState& state, const std::wstring& commandLine, InstallerUi& ui);

// Reads SettingsFile into the state and FileList, then appends the installer's
// own program file (code 4) and the settings file (code 1); the list stays
// 8-bit text in the ANSI code page, so a name of these two that has no form
// there refuses the list. Returns only when
// the list was read; every failure shows its message and ends the installer
// through ui.EndInstaller(), so there is no result to check.
void ReadSettingsFile(InstallerState& state, InstallerUi& ui);

}  // namespace setup

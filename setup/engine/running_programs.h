#pragma once
// Programs of the installation that are running. Windows deletes no running
// program and lets it be moved aside, so an uninstall would leave it to the
// next restart (and the program would write its settings back when it
// closes), and an upgrade would leave the old build running unseen.
#include <string>
#include <vector>

namespace setup {

struct InstallerState;
class InstallerUi;

// The program-directory files of the list that a running process was
// started from, by their paths there.
std::vector<std::wstring> RunningListedPrograms(const InstallerState& state);

// Asks the user to quit each listed program that runs, until none does
// (true) or the user cancels (false).
bool NoListedProgramRuns(const InstallerState& state, InstallerUi& ui);

}  // namespace setup

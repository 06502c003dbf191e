#pragma once
// Removing an installation: files, registry keys, entry, shortcut, directory.
#include <string>
#include <vector>

namespace setup {

struct InstallerState;
class InstallerUi;
class RunJournal;

// Asks first; then removes everything it can, reports what it could not, and
// always ends the installer.
[[noreturn]] void ProcessUninstall(InstallerState& state, InstallerUi& ui);
// The undo of a cancelled installation: asks as the uninstall does, then
// gives back what this run changed and nothing else (the program's registry
// keys stay; the entry and the shortcut are made only after copying, so a
// cancelled run has none to remove), reports in one message what could not
// be given back, and always ends the installer.
[[noreturn]] void UndoInstallation(InstallerState& state, RunJournal& journal, InstallerUi& ui);
// Deletes ProgramDir + FileName of every slot from 1 on with DestType 1,
// never through a junction or symbolic link below ProgramDir. A file in use
// is deleted at the next restart instead, said in a message; returns the
// names of those.
std::vector<std::wstring> DeleteFiles(const InstallerState& state, InstallerUi& ui);
// Before a command-line uninstall: the list read must be the one that the
// installation recorded in its uninstall entry (same place, same registry
// keys, same program-directory files); the record then gives ProgramDir and
// the registry names. Any other list, or no record, shows the settings-file
// message and ends the installer with nothing touched.
void TrustRecordedInstallation(InstallerState& state, InstallerUi& ui);

}  // namespace setup

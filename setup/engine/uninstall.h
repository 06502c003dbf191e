#pragma once
// Removing an installation: files, registry keys, entry, shortcut, directory.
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
// Deletes ProgramDir + FileName of every slot from 1 on with DestType 1.
void DeleteFiles(const InstallerState& state, InstallerUi& ui);

}  // namespace setup

#pragma once
// Removing an installation: files, registry keys, entry, shortcut, directory.
namespace setup {

struct InstallerState;
class InstallerUi;

// Asks first; then removes everything it can, reports what it could not, and
// always ends the installer.
[[noreturn]] void ProcessUninstall(InstallerState& state, InstallerUi& ui);
// Deletes ProgramDir + FileName of every slot from 1 on with DestType 1.
void DeleteFiles(const InstallerState& state, InstallerUi& ui);

}  // namespace setup

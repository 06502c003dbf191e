#pragma once
// What ties an installation into Windows: the uninstall entry, the Start Menu
// shortcut and the program's own registry keys. Each step reports its own
// failure and returns normally.
namespace setup {

struct InstallerState;
class InstallerUi;

// Action 1 creates, 2 deletes HKLM\...\Uninstall\<ProgramName>; other values do nothing.
void ProcessUninstallEntry(const InstallerState& state, InstallerUi& ui);
// Action 1 creates, 2 removes the Start Menu shortcut named ProgramName.
void ProcessIcon(const InstallerState& state, InstallerUi& ui);
// Deletes HKCU\<RegParent><RegKey>, its RegSubKeys first (uninstall only).
void DeleteRegistryKey(const InstallerState& state, InstallerUi& ui);

}  // namespace setup

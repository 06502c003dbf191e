#pragma once
// How the installer ended, as its process exit code, so that scripts and
// deployment tools can tell. The list is in README.md and README.TXT.
namespace setup {

enum ExitCode : unsigned {
  kExitDone = 0,               // installed, or uninstalled, without a problem reported
  kExitCommandLine = 1,        // the command line was not understood
  kExitListMissing = 2,        // the setup list was not found
  kExitListRefused = 3,        // the setup list could not be read or was refused
  kExitInstallFailed = 4,      // the installation stopped, or a file, the shortcut or the entry failed
  kExitCancelled = 5,          // the user left or cancelled the installation
  kExitUndoIncomplete = 6,     // cancelled and undone, but some changes could not be given back
  kExitUninstallDeclined = 7,  // the user answered No to the uninstall question
  kExitUninstallFailed = 8,    // the uninstall reported something it could not remove
  kExitAlreadyRunning = 9,     // another copy of the installer is running
  kExitCannotStart = 10,       // the setup window could not be made
};

}  // namespace setup

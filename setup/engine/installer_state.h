#pragma once
// The installer's state: one record, owned by the setup window and read and
// written by the engine.
#include <cstdint>
#include <string>
#include <vector>

namespace setup {

// Paths are wide, so a directory named with any character works; the names
// that come from the setup list (8-bit, in the ANSI code page) stay as read
// and are widened where they join a path.
struct FileEntry {
  std::string FileName;  // as the setup list gives it, case kept
  int16_t DestType = 0;  // 1 program dir, 2 system dir, 3 Windows dir, 4 Windows dir as kitwrght.exe
};

struct InstallerState {
  std::wstring SettingsFile;
  int16_t Action = 0;  // 1 install, 2 uninstall
  std::string ProgramName;
  std::string ListedProgramDir;  // programdir as the list gives it
  std::wstring ProgramDir;        // the directory offered, then the one installed into
  std::string RegKey;
  std::string RegParent;
  std::string RegSubKeys;
  std::string Shortcut;
  std::wstring AppPath;  // the installer's directory, with a trailing backslash
  bool boolExit = false;
  bool boolCopying = false;
  std::vector<FileEntry> FileList;  // slots 0 to N+2; passes run from slot 1
};

constexpr int kActionInstall = 1;
constexpr int kActionUninstall = 2;

}  // namespace setup

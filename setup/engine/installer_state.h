#pragma once
// The installer's state: one record, owned by the setup window and read and
// written by the engine.
#include <cstdint>
#include <string>
#include <vector>

namespace setup {

struct FileEntry {
  std::string FileName;  // as the setup list gives it, case kept
  int16_t DestType = 0;  // 1 program dir, 2 system dir, 3 Windows dir, 4 Windows dir as kitwrght.exe
};

struct InstallerState {
  std::string SettingsFile;
  int16_t Action = 0;  // 1 install, 2 uninstall
  std::string ProgramName;
  std::string ProgramDir;
  std::string RegKey;
  std::string RegParent;
  std::string RegSubKeys;
  std::string Shortcut;
  std::string AppPath;  // the installer's directory, with a trailing backslash
  bool boolExit = false;
  bool boolCopying = false;
  std::vector<FileEntry> FileList;  // slots 0 to N+2; passes run from slot 1
};

constexpr int kActionInstall = 1;
constexpr int kActionUninstall = 2;

}  // namespace setup

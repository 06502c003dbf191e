#include "setup/engine/setup_list.h"

#include <fstream>
#include <sstream>

#include "common/win32/seams.h"
#include "setup/engine/command_line.h"
#include "setup/engine/exit_codes.h"
#include "setup/engine/file_info.h"
#include "setup/engine/installer_state.h"
#include "setup/engine/installer_ui.h"
#include "setup/engine/message.h"
#include "setup/engine/paths.h"
#include "setup/engine/settings_file.h"

namespace setup {
namespace {

constexpr char kSyntaxMessage[] =
    "Invalid command line options. The correct syntax is:\n\n    kitwrght [/u] settings_file";
constexpr char kCommandLineWarning[] = "There was an error reading the command line. Will try to continue.";
constexpr char kListMissing[] =
    "Error: settings file (SETUP.LST) not found.\nThat file is kinda important. Can't do without.";

bool ReadWholeFile(const std::string& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream bytes;
  bytes << in.rdbuf();
  if (in.bad()) return false;
  text = bytes.str();
  return true;
}

// The installer's own program file as it was started, always as ".exe".
std::string InstallerFileName() {
  std::string name = GetFileName(seams::Current().places->ProgramPath());
  size_t dot = name.find_last_of('.');
  if (dot != std::string::npos) name.erase(dot);
  return name + ".exe";
}

}  // namespace

void ProcessCommand(InstallerState& state, const std::string& commandLine, InstallerUi& ui) {
  CommandLine line;
  try {
    line = ParseCommandLine(commandLine, state.AppPath);
  } catch (const std::exception&) {
    ShowMessage(ui, kCommandLineWarning, kStyleExclamation);
    return;
  }
  if (line.syntaxError) {
    ShowMessage(ui, kSyntaxMessage, kStyleExclamation);
    EndInstaller(ui, kExitCommandLine);
  }
  state.Action = line.action;
  state.SettingsFile = line.settingsFile;
}

void ReadSettingsFile(InstallerState& state, InstallerUi& ui) {
  if (!OrdinaryFileExists(state.SettingsFile)) {
    ShowMessage(ui, kListMissing, kStyleStop);
    EndInstaller(ui, kExitListMissing);
  }
  bool read = false;
  try {
    std::string text;
    read = ReadWholeFile(state.SettingsFile, text) && ParseSettingsText(text, state);
    if (read) {
      state.FileList.push_back({InstallerFileName(), 4});
      state.FileList.push_back({ListFileName(state.SettingsFile), 1});
    }
  } catch (const std::exception&) {
    read = false;
  }
  if (!read) {
    ShowMessage(ui, kListUnreadable, kStyleStop);
    EndInstaller(ui, kExitListRefused);
  }
}

}  // namespace setup

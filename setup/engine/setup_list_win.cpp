#include "setup/engine/setup_list.h"

#include "common/win32/handles.h"
#include "common/win32/seams.h"
#include "common/win32/wide.h"
#include "common/win32/ansi_path.h"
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

bool ReadWholeFile(const std::wstring& path, std::string& text) {
  win32::OwnedFile file(
      CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) return false;
  std::string bytes;
  char buffer[64 * 1024];
  for (;;) {
    DWORD read = 0;
    if (!ReadFile(file.get(), buffer, sizeof buffer, &read, nullptr)) return false;
    if (read == 0) break;
    bytes.append(buffer, read);
  }
  text = std::move(bytes);
  return true;
}

// A list an editor saved as UTF-8 (its mark tells) holds its names in UTF-8;
// everything after takes them in the ANSI code page, where each must have
// its exact form: read as ANSI bytes, "Büro" became "BÃ¼ro", and a name of
// another script the name of another directory. nullopt when that cannot be.
std::optional<std::string> InAnsi(std::string text) {
  constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
  if (!std::string_view(text).starts_with(kUtf8Mark)) return text;
  const std::string_view utf8 = std::string_view(text).substr(kUtf8Mark.size());
  const std::wstring wide = win32::Widen(utf8, CP_UTF8);
  const std::optional<std::string> back = win32::NarrowExactly(wide, CP_UTF8);
  if (!back || *back != utf8) return std::nullopt;  // a mark before bytes that are no UTF-8
  return win32::NarrowExactly(wide);
}

// The installer's own program file as it was started, always as ".exe".
std::wstring InstallerFileName() {
  std::wstring name = GetFileName(seams::Current().places->ProgramPathWide());
  size_t dot = name.find_last_of(L'.');
  if (dot != std::wstring::npos) name.erase(dot);
  return name + L".exe";
}

}  // namespace

void ProcessCommand(InstallerState& state, const std::wstring& commandLine, InstallerUi& ui) {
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
    std::optional<std::string> ansi;
    read = ReadWholeFile(state.SettingsFile, text) && (ansi = InAnsi(std::move(text))) &&
           ParseSettingsText(*ansi, state);
    const std::optional<std::string> installer = win32::ExactAnsi(InstallerFileName());
    const std::optional<std::string> list = win32::ExactAnsi(ListFileName(state.SettingsFile));
    read = read && installer && list;
    if (read) {
      state.ProgramDir = win32::Widen(state.ListedProgramDir);
      state.FileList.push_back({*installer, 4});
      state.FileList.push_back({*list, 1});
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

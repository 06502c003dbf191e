#include "setup/engine/uninstall.h"

#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/win32/failure_boundary.h"
#include "common/win32/handles.h"
#include "common/win32/seams.h"
#include "common/win32/wide.h"
#include "setup/engine/exit_codes.h"
#include "setup/engine/install_record.h"
#include "setup/engine/installer_state.h"
#include "setup/engine/installer_ui.h"
#include "setup/engine/message.h"
#include "setup/engine/paths.h"
#include "setup/engine/run_journal.h"
#include "setup/engine/running_programs.h"
#include "setup/engine/resolved_paths.h"
#include "setup/engine/setup_list.h"
#include "setup/engine/system_entries.h"

namespace setup {
namespace {

constexpr char kConfirmUninstall[] = "Are you sure you want to uninstall ";
constexpr char kDirectoryRemains[] =
    "Could not remove the program directory. There may still be other files inside.";
constexpr char kUninstallDone[] = "The uninstall was completed successfully.";
constexpr char kUninstallFailed[] = "An error occurred while trying to uninstall ";
constexpr char kFileNotDeleted[] = "An error occurred while trying to delete the file: ";
constexpr char kDeletedAtRestart[] = "This file is in use. Windows will delete it when it next starts: ";
constexpr char kNotUndone[] = "These changes of the cancelled installation could not be undone:";
constexpr size_t kMostPathsNamed = 15;

bool ConfirmUninstall(const InstallerState& state, InstallerUi& ui) {
  return ShowMessage(ui, kConfirmUninstall + state.ProgramName + "?", kStyleExclamationYesNo) == IDYES;
}

// One message for everything that stays changed, however many files.
std::wstring NotUndoneMessage(const std::vector<std::wstring>& paths) {
  std::wstring text = win32::Widen(kNotUndone);
  for (size_t i = 0; i < paths.size() && i < kMostPathsNamed; ++i) text += L"\n" + paths[i];
  if (paths.size() > kMostPathsNamed) text += L"\n... and " + std::to_wstring(paths.size() - kMostPathsNamed) + L" more.";
  return text;
}

// True when the directory holds nothing but these files.
bool HoldsOnly(const std::wstring& directory, const std::vector<std::wstring>& names) {
  WIN32_FIND_DATAW found{};
  const win32::OwnedFind search(FindFirstFileW((directory + L"*").c_str(), &found));
  if (!search) return false;
  bool only = true;
  do {
    const std::wstring name = found.cFileName;
    if (name == L"." || name == L"..") continue;
    only = std::any_of(names.begin(), names.end(), [&](const std::wstring& listed) {
      return win32::SameNameIgnoringCase(listed, name);
    });
  } while (only && FindNextFileW(search.get(), &found));
  return only;
}

// A directory still holding files in use goes with them at the next restart.
void RemoveProgramDirectory(const InstallerState& state, const std::vector<std::wstring>& deletedAtRestart,
                            InstallerUi& ui) {
  // The process's current directory holds a directory open: an install made
  // it the program directory, and an uninstall may be started from a prompt there.
  if (!state.AppPath.empty()) /* ok = */ SetCurrentDirectoryW(state.AppPath.c_str());
  if (RemoveDirectoryW(state.ProgramDir.c_str())) return;
  const std::wstring directory = WithoutBackslash(state.ProgramDir);
  // An earlier install's old copy of a program that ran waits for the
  // restart: it goes now if nothing holds it any more, else then.
  std::vector<std::wstring> going = deletedAtRestart;
  for (const std::wstring& name : NamesDeletedAtRestartIn(directory))
    if (!DeleteReadOnlyToo(state.ProgramDir + name)) going.push_back(name);
  if (RemoveDirectoryW(state.ProgramDir.c_str())) return;
  if (!going.empty() && HoldsOnly(state.ProgramDir, going) &&
      MoveFileExW(directory.c_str(), nullptr, MOVEFILE_DELAY_UNTIL_REBOOT))
    return;
  ShowMessage(ui, kDirectoryRemains, kStyleExclamation);
}

}  // namespace

std::vector<std::wstring> DeleteFiles(const InstallerState& state, InstallerUi& ui) {
  const std::wstring directory = AddBackslash(state.ProgramDir);
  std::vector<std::wstring> deletedAtRestart;
  for (size_t slot = 1; slot < state.FileList.size(); ++slot) {
    if (state.FileList[slot].DestType != 1) continue;
    const std::wstring name = win32::Widen(state.FileList[slot].FileName);
    const std::wstring path = directory + name;
    // A link on the way would make the deletion land outside the directory.
    const Removal removal = LinkBelow(directory, name) ? Removal::kFailed : RemoveNowOrAtRestart(path);
    if (removal == Removal::kFailed) ShowMessage(ui, win32::Widen(kFileNotDeleted) + path, kStyleExclamation);
    if (removal != Removal::kAtRestart) continue;
    // Jotterwick still running: the uninstall goes on, and the restart ends it.
    ShowMessage(ui, win32::Widen(kDeletedAtRestart) + path, kStyleInformation);
    deletedAtRestart.push_back(name);
  }
  return deletedAtRestart;
}

void TrustRecordedInstallation(InstallerState& state, InstallerUi& ui) {
  std::optional<InstallRecord> record = ReadInstallRecord(state.ProgramName);
  if (!record || !ListAgreesWithRecord(state, *record)) {
    ShowMessage(ui, kListUnreadable, kStyleStop);
    EndInstaller(ui, kExitListRefused);
  }
  // The list's programdir is the directory offered at install; the one
  // chosen then is the record's.
  state.ProgramDir = record->programDir;
  state.RegParent = record->regParent;
  state.RegKey = record->regKey;
  state.RegSubKeys = record->regSubKeys;
}

void ProcessUninstall(InstallerState& state, InstallerUi& ui) {
  if (!ConfirmUninstall(state, ui) || !NoListedProgramRuns(state, ui)) EndInstaller(ui, kExitUninstallDeclined);
  const int problemsBefore = ui.ProblemsShown();
  win32::OnFailure(
      [&] {
        state.ProgramDir = AddBackslash(state.ProgramDir);
        const std::vector<std::wstring> deletedAtRestart = DeleteFiles(state, ui);
        DeleteRegistryKey(state, ui);
        ProcessUninstallEntry(state, ui);
        ProcessIcon(state, ui);
        RemoveProgramDirectory(state, deletedAtRestart, ui);
        ShowMessage(ui, kUninstallDone, kStyleInformation);
      },
      [&](const std::exception&) { ShowMessage(ui, kUninstallFailed + state.ProgramName, kStyleExclamation); });
  EndInstaller(ui, ui.ProblemsShown() > problemsBefore ? kExitUninstallFailed : kExitDone);
}

void UndoInstallation(InstallerState& state, RunJournal& journal, InstallerUi& ui) {
  if (!ConfirmUninstall(state, ui)) {
    journal.Keep();
    EndInstaller(ui, kExitCancelled);
  }
  // The process's current directory (the program directory) would keep it.
  if (!state.AppPath.empty()) /* ok = */ SetCurrentDirectoryW(state.AppPath.c_str());
  const std::vector<std::wstring> notUndone = journal.Undo();
  if (notUndone.empty()) {
    ShowMessage(ui, kUninstallDone, kStyleInformation);
    EndInstaller(ui, kExitCancelled);
  }
  ShowMessage(ui, NotUndoneMessage(notUndone), kStyleExclamation);
  EndInstaller(ui, kExitUndoIncomplete);
}

}  // namespace setup

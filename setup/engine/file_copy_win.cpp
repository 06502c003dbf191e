#include "setup/engine/file_copy.h"

#include <stdexcept>
#include <vector>

#include "common/win32/failure_boundary.h"
#include "common/win32/handles.h"
#include "common/win32/seams.h"
#include "common/win32/wide.h"
#include "common/win32/ansi_path.h"
#include "setup/engine/exit_codes.h"
#include "setup/engine/file_info.h"
#include "setup/engine/installer_state.h"
#include "setup/engine/installer_ui.h"
#include "setup/engine/message.h"
#include "setup/engine/paths.h"
#include "setup/engine/resolved_paths.h"
#include "setup/engine/run_journal.h"
#include "setup/engine/system_dirs.h"
#include "setup/engine/toolkit.h"
#include "setup/engine/version_resource.h"

namespace setup {
namespace {

constexpr char kCopyFailed[] = "Sorry, there was an error copying some files. Check the Settings File.";
constexpr char kFilesMissing[] = "Some files do not exist. Please check the Settings file.";
constexpr char kIncorrectType[] = "Incorrect file type. Please check the Settings file.";
constexpr char kFileNotCopied[] = "Error copying file: ";
constexpr char kNotRegistered[] =
    "This file was copied but could not register itself, because its directory's name has characters that the "
    "system's code page cannot hold: ";
// The installer's own copy, kitwrght.exe in the Windows directory.
constexpr int16_t kDestUninstaller = 4;

// Ends the copy run with the failure message current at that point.
struct StopRun : std::exception {
  explicit StopRun(const char* text) : message(text) {}
  const char* message;
};

// Only an executable image, which starts with "MZ", can carry a version
// resource. Under Wine, asking the system of any other file costs more than
// this look at its first two bytes, nearly as much as a copy of it.
bool IsExecutableImage(const std::wstring& path) {
  win32::OwnedFile file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    nullptr, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
  char start[2] = {};
  DWORD read = 0;
  return file && ReadFile(file.get(), start, sizeof start, &read, nullptr) && read == sizeof start &&
         start[0] == 'M' && start[1] == 'Z';
}

uint64_t SizeOrStop(const std::wstring& path) {
  std::optional<uint64_t> size = FileSize(path);
  if (!size) throw std::runtime_error("no size for a listed file");
  return *size;
}

// A listed name joined to a wide directory: the list is 8-bit, in the ANSI code page.
std::wstring Joined(const std::wstring& directory, const std::string& listedName) {
  return directory + win32::Widen(listedName);
}

// Sizes of the sources of slots 1 to last, in slot order.
std::vector<uint64_t> SourceSizes(const InstallerState& state) {
  std::vector<uint64_t> sizes;
  for (size_t slot = 1; slot < state.FileList.size(); ++slot) {
    sizes.push_back(SizeOrStop(Joined(state.AppPath, state.FileList[slot].FileName)));
  }
  return sizes;
}

enum class Outcome { Copied, Kept, Failed };
// The installation's own list copy always replaces the one there: the
// uninstall acts only on a list that agrees with what this run records.
enum class WhenThere { KeepNotOlder, Replace };

// Copies unless an ordinary file at the destination is not older. A first
// copy that refuses to overwrite spares the existence and version checks
// when nothing is there (the usual case, and a slow lookup under Wine); a
// hidden or system file there counts as absent and is copied over. A file
// that is replaced goes through a temporary file, its old bytes kept aside.
Outcome CopyUnlessNotOlder(const std::wstring& source, const std::wstring& destination, WhenThere whenThere,
                           RunJournal& journal) {
  if (CopyToNewFile(source, destination)) {
    journal.FileCreated(destination);
    return Outcome::Copied;
  }
  const DWORD error = GetLastError();
  if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) {
    // Nothing was there (or the copy would have refused): the half-written file is this run's.
    if (FailedWhileWriting(error)) /* ok = */ DeleteFileW(destination.c_str());
    return Outcome::Failed;
  }
  if (whenThere == WhenThere::KeepNotOlder && OrdinaryFileExists(destination) &&
      IsNewerFile(source, destination) != Newer::Newer) {
    return Outcome::Kept;
  }
  return ReplaceThroughTemporary(source, destination, journal) ? Outcome::Copied : Outcome::Failed;
}

// One slot: the copy, then self-registration of libraries and controls, of
// a wholly copied file only; per-file failures are reported and the run goes on.
void InstallFile(const std::wstring& source, const std::wstring& destination, InstallerUi& ui, RunJournal& journal,
                 WhenThere whenThere = WhenThere::KeepNotOlder) {
  const Outcome outcome = CopyUnlessNotOlder(source, destination, whenThere, journal);
  if (outcome == Outcome::Kept) return;
  if (outcome == Outcome::Failed) {
    ShowMessage(ui, win32::Widen(kFileNotCopied) + source, kStyleExclamation);
    return;
  }
  if (!RegistersItself(destination)) return;
  // The toolkit's exports take 8-bit paths.
  const std::optional<std::string> ansiDestination = win32::AnsiPath(destination);
  if (!ansiDestination) {
    ShowMessage(ui, win32::Widen(kNotRegistered) + destination, kStyleExclamation);
    return;
  }
  const std::optional<int16_t> registered = toolkit::DLLSelfRegister(*ansiDestination);
  if (!registered) {
    ShowMessage(ui, win32::Widen(kFileNotCopied) + source, kStyleExclamation);
  } else if (*registered == 0) {
    journal.FileRegistered();  // an undo takes it back
  }
}

// The toolkit beside the installer's copy, so that the uninstall finds it
// (it loads libraries only from its own or the system directory) even when
// the list does not ship it. Skipped when the installer has none beside it.
void InstallToolkitBesideUninstaller(const InstallerState& state, const std::wstring& windowsDir, InstallerUi& ui,
                                     RunJournal& journal) {
  const std::wstring source = Joined(state.AppPath, toolkit::kLibraryName);
  if (!FileExists(source)) return;
  InstallFile(source, Joined(windowsDir, toolkit::kLibraryName), ui, journal);
}

// Whether the destination is the installation's list copy. The full
// comparison asks the file system of every part of both paths (several
// milliseconds a file under Wine), so only a destination that could be the
// list copy by its name, the same or a short one, is compared in full.
bool IsListCopy(const std::wstring& destination, const std::wstring& listCopy) {
  std::wstring name = GetFileName(destination);
  name.erase(name.find_last_not_of(L". ") + 1);  // Windows drops a name's trailing dots and spaces
  const bool mayBeIt =
      name.find(L'~') != std::wstring::npos || win32::SameNameIgnoringCase(name, GetFileName(listCopy));
  return mayBeIt && SamePath(destination, listCopy);
}

void RunCopy(InstallerState& state, InstallerUi& ui, RunJournal& journal) {
  if (!CheckFiles(state)) throw StopRun{kFilesMissing};
  // The list as the run began: the events between files must not shift it.
  const std::vector<FileEntry> list = state.FileList;
  const std::vector<uint64_t> sizes = SourceSizes(state);
  uint64_t total = 0;
  for (uint64_t size : sizes) total += size;
  ProgressShare progress(ui.DoneWidth(), ui.BarWidth(), total, sizes.size());
  const InstallDirectories directories{state.ProgramDir, GetSystemDir(), GetWindowsDir()};
  // What an uninstall left for the next restart (the program ran) is installed again now.
  RestartDeletions restartDeletions;
  auto keepThroughRestart = [&](const std::wstring& path) {
    if (restartDeletions.KeepThroughRestart(path)) journal.RestartDeletionTakenBack(path);
  };
  keepThroughRestart(WithoutBackslash(state.ProgramDir));
  const std::wstring listCopy = state.ProgramDir + ListFileName(state.SettingsFile);
  for (size_t slot = 1; slot < list.size(); ++slot) {
    const FileEntry& entry = list[slot];
    ui.ShowFileName(entry.FileName);
    std::optional<std::wstring> destination =
        DestinationFor(entry.DestType, win32::Widen(entry.FileName), directories);
    if (!destination) throw StopRun{kIncorrectType};
    keepThroughRestart(*destination);
    InstallFile(Joined(state.AppPath, entry.FileName), *destination, ui, journal,
                IsListCopy(*destination, listCopy) ? WhenThere::Replace : WhenThere::KeepNotOlder);
    if (entry.DestType == kDestUninstaller) InstallToolkitBesideUninstaller(state, directories.windowsDir, ui, journal);
    ui.SetDoneWidth(progress.Advance(sizes[slot - 1]));
    ui.ProcessPendingEvents();
  }
}

}  // namespace

bool CheckFiles(const InstallerState& state) {
  for (size_t slot = 1; slot < state.FileList.size(); ++slot) {
    if (!FileExists(Joined(state.AppPath, state.FileList[slot].FileName))) return false;
  }
  return true;
}

uint64_t TotalFileSize(const InstallerState& state) {
  uint64_t total = 0;
  for (uint64_t size : SourceSizes(state)) total += size;
  return total;
}

FileVersion GetFileVersion(const std::wstring& path) {
  if (!IsExecutableImage(path)) return {};
  UINT length = 0;
  const void* fixed = VersionResource(path).Value(L"\\", length);
  if (!fixed || length < sizeof(VS_FIXEDFILEINFO)) return {};
  const auto* info = static_cast<const VS_FIXEDFILEINFO*>(fixed);
  return FileVersion{true,
                     {HIWORD(info->dwFileVersionMS), LOWORD(info->dwFileVersionMS), HIWORD(info->dwFileVersionLS),
                      LOWORD(info->dwFileVersionLS)}};
}

Newer IsNewerFile(const std::wstring& source, const std::wstring& destination) {
  const FileVersion sourceVersion = GetFileVersion(source);
  // Versions are compared only when both files have one.
  const FileVersion destinationVersion = sourceVersion.has ? GetFileVersion(destination) : FileVersion{};
  return DecideNewer(sourceVersion, destinationVersion, ModifiedTime(source), ModifiedTime(destination));
}

void CopyFiles(InstallerState& state, InstallerUi& ui, RunJournal& journal) {
  state.boolCopying = true;
  const char* failure = kCopyFailed;
  // The abort path ends the installer from the events between files; any
  // failure but a stop with its own message shows the general one.
  bool copied = false;
  win32::OnFailure(
      [&] {
        RunCopy(state, ui, journal);
        state.boolCopying = false;
        copied = true;
      },
      [&](const std::exception& stopped) {
        if (const auto* stop = dynamic_cast<const StopRun*>(&stopped)) failure = stop->message;
      });
  if (copied) return;
  ShowMessage(ui, failure, kStyleExclamation);
  journal.Keep();  // a stopped run keeps what it copied, as before
  EndInstaller(ui, kExitInstallFailed);
}

}  // namespace setup

#include "setup/engine/file_copy.h"

#include <vector>

#include "common/win32/ansi.h"
#include "common/win32/seams.h"
#include "setup/engine/installer_state.h"
#include "setup/engine/installer_ui.h"
#include "setup/engine/message.h"
#include "setup/engine/system_dirs.h"
#include "setup/engine/toolkit.h"

namespace setup {
namespace {

constexpr char kCopyFailed[] = "Sorry, there was an error copying some files. Check the Settings File.";
constexpr char kFilesMissing[] = "Some files do not exist. Please check the Settings file.";
constexpr char kIncorrectType[] = "Incorrect file type. Please check the Settings file.";
constexpr char kFileNotCopied[] = "Error copying file: ";

// Ends the copy run with the failure message current at that point.
struct StopRun {
  const char* message;
};

std::optional<WIN32_FILE_ATTRIBUTE_DATA> Attributes(const std::string& path) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data)) return std::nullopt;
  return data;
}

uint64_t FileSize(const std::string& path) {
  std::optional<WIN32_FILE_ATTRIBUTE_DATA> data = Attributes(path);
  if (!data) throw StopRun{kCopyFailed};
  return (static_cast<uint64_t>(data->nFileSizeHigh) << 32) | data->nFileSizeLow;
}

std::optional<int64_t> ModifiedTime(const std::string& path) {
  std::optional<WIN32_FILE_ATTRIBUTE_DATA> data = Attributes(path);
  if (!data) return std::nullopt;
  return static_cast<int64_t>((static_cast<uint64_t>(data->ftLastWriteTime.dwHighDateTime) << 32) |
                              data->ftLastWriteTime.dwLowDateTime);
}

// An ordinary file: a hidden or system file at the destination counts as absent.
bool OrdinaryFileExists(const std::string& path) {
  std::optional<WIN32_FILE_ATTRIBUTE_DATA> data = Attributes(path);
  return data && !(data->dwFileAttributes &
                   (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM));
}

// Copies one slot unless an existing destination is not older, registers
// libraries and controls; per-file failures are reported and the run goes on.
void InstallFile(const std::string& source, const std::string& destination, InstallerUi& ui) {
  const bool exists = OrdinaryFileExists(destination);
  const Newer answer = IsNewerFile(source, destination);
  if (exists && answer != Newer::Newer) return;
  if (!CopyFileA(source.c_str(), destination.c_str(), FALSE)) {
    ShowMessage(ui, kFileNotCopied + source, kStyleExclamation);
  }
  // Even after a failed copy: whatever lies at the destination is registered.
  if (RegistersItself(destination) && !toolkit::DLLSelfRegister(destination)) {
    ShowMessage(ui, kFileNotCopied + source, kStyleExclamation);
  }
}

void RunCopy(InstallerState& state, InstallerUi& ui) {
  if (!CheckFiles(state)) throw StopRun{kFilesMissing};
  const size_t slots = state.FileList.empty() ? 0 : state.FileList.size() - 1;
  ProgressShare progress(ui.DoneWidth(), ui.BarWidth(), TotalFileSize(state), slots);
  const InstallDirectories directories{state.ProgramDir, GetSystemDir(), GetWindowsDir()};
  for (size_t slot = 1; slot < state.FileList.size(); ++slot) {
    const FileEntry entry = state.FileList[slot];  // a copy: the events below may change the list
    ui.ShowFileName(entry.FileName);
    std::optional<std::string> destination = DestinationFor(entry.DestType, entry.FileName, directories);
    if (!destination) throw StopRun{kIncorrectType};
    const std::string source = state.AppPath + entry.FileName;
    InstallFile(source, *destination, ui);
    ui.SetDoneWidth(progress.Advance(FileSize(source)));
    ui.ProcessPendingEvents();
  }
}

}  // namespace

bool CheckFiles(const InstallerState& state) {
  for (size_t slot = 1; slot < state.FileList.size(); ++slot) {
    if (!win32::FileExists(state.AppPath + state.FileList[slot].FileName)) return false;
  }
  return true;
}

uint64_t TotalFileSize(const InstallerState& state) {
  uint64_t total = 0;
  for (size_t slot = 1; slot < state.FileList.size(); ++slot) {
    total += FileSize(state.AppPath + state.FileList[slot].FileName);
  }
  return total;
}

FileVersion GetFileVersion(const std::string& path) {
  DWORD unused = 0;
  DWORD size = GetFileVersionInfoSizeA(path.c_str(), &unused);
  if (size == 0) return {};
  std::vector<char> block(size);
  if (!GetFileVersionInfoA(path.c_str(), 0, size, block.data())) return {};
  void* fixed = nullptr;
  UINT length = 0;
  if (!VerQueryValueA(block.data(), "\\", &fixed, &length) || !fixed || length < sizeof(VS_FIXEDFILEINFO)) return {};
  const auto* info = static_cast<const VS_FIXEDFILEINFO*>(fixed);
  return FileVersion{true,
                     {HIWORD(info->dwFileVersionMS), LOWORD(info->dwFileVersionMS), HIWORD(info->dwFileVersionLS),
                      LOWORD(info->dwFileVersionLS)}};
}

Newer IsNewerFile(const std::string& source, const std::string& destination) {
  const FileVersion sourceVersion = GetFileVersion(source);
  const FileVersion destinationVersion = GetFileVersion(destination);
  return DecideNewer(sourceVersion, destinationVersion, ModifiedTime(source), ModifiedTime(destination));
}

void CopyFiles(InstallerState& state, InstallerUi& ui) {
  state.boolCopying = true;
  const char* failure = kCopyFailed;
  try {
    RunCopy(state, ui);
    state.boolCopying = false;
    return;
  } catch (const StopRun& stop) {
    failure = stop.message;
  } catch (const seams::ProgramEnded&) {
    throw;  // the abort path ended the installer from the events between files
  } catch (...) {
    // the message current at this point: the general one
  }
  ShowMessage(ui, failure, kStyleExclamation);
  EndInstaller(ui);
}

}  // namespace setup

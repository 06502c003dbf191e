#include "setup/engine/running_programs.h"

#include <windows.h>
#include <tlhelp32.h>

#include <optional>

#include "common/win32/file_identity.h"
#include "common/win32/handles.h"
#include "common/win32/wide.h"
#include "setup/engine/installer_state.h"
#include "setup/engine/message.h"
#include "setup/engine/paths.h"

namespace setup {
namespace {

constexpr wchar_t kProgramRuns[] = L" is running. Quit it, then press Retry.";
constexpr UINT kStyleExclamationRetryCancel = MB_RETRYCANCEL | MB_ICONEXCLAMATION;  // 53

// The files every running process was started from, as far as this account
// may ask (an elevated installer may ask of every user's).
std::vector<win32::FileIdentity> RunningImages() {
  std::vector<win32::FileIdentity> images;
  // A failed snapshot is INVALID_HANDLE_VALUE, as a failed file open is.
  win32::OwnedFile snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
  if (!snapshot) return images;
  PROCESSENTRY32W entry{sizeof entry};
  std::wstring image;
  for (BOOL more = Process32FirstW(snapshot.get(), &entry); more; more = Process32NextW(snapshot.get(), &entry)) {
    win32::OwnedHandle process(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, entry.th32ProcessID));
    image.assign(32768, L'\0');
    DWORD length = static_cast<DWORD>(image.size());
    if (!process || !QueryFullProcessImageNameW(process.get(), 0, image.data(), &length)) continue;
    image.resize(length);
    if (std::optional<win32::FileIdentity> identity = win32::IdentityOf(image)) images.push_back(*identity);
  }
  return images;
}

}  // namespace

std::vector<std::wstring> RunningListedPrograms(const InstallerState& state) {
  std::vector<std::wstring> running;
  std::vector<win32::FileIdentity> images;
  bool imagesRead = false;
  const std::wstring directory = AddBackslash(state.ProgramDir);
  for (size_t slot = 1; slot < state.FileList.size(); ++slot) {
    if (state.FileList[slot].DestType != 1) continue;
    const std::wstring path = directory + win32::Widen(state.FileList[slot].FileName);
    const std::optional<win32::FileIdentity> identity = win32::IdentityOf(path);
    if (!identity) continue;  // not installed (yet): nothing of it can run
    if (!imagesRead) images = RunningImages();
    imagesRead = true;
    for (const win32::FileIdentity& image : images) {
      if (image == *identity) {
        running.push_back(path);
        break;
      }
    }
  }
  return running;
}

bool NoListedProgramRuns(const InstallerState& state, InstallerUi& ui) {
  for (std::vector<std::wstring> running = RunningListedPrograms(state); !running.empty();
       running = RunningListedPrograms(state)) {
    if (ShowMessage(ui, running.front() + kProgramRuns, kStyleExclamationRetryCancel) != IDRETRY) return false;
  }
  return true;
}

}  // namespace setup

#include "setup/engine/running_programs.h"

#include <windows.h>
#include <tlhelp32.h>

#include <algorithm>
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

// Whether a process of this session was started from one of the files:
// only the user at this desk can quit a program, so another session's copy
// (another user's, switched away from) is left to the deletion at the next
// restart. Only images of a listed file's name are opened, so that one on a
// share gone away stalls nothing.
std::vector<win32::FileIdentity> RunningImagesNamed(const std::vector<std::wstring>& names) {
  std::vector<win32::FileIdentity> images;
  DWORD ourSession = 0;
  if (!ProcessIdToSessionId(GetCurrentProcessId(), &ourSession)) return images;
  // A failed snapshot is INVALID_HANDLE_VALUE, as a failed file open is.
  win32::OwnedFile snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
  if (!snapshot) return images;
  PROCESSENTRY32W entry{sizeof entry};
  std::wstring image;
  for (BOOL more = Process32FirstW(snapshot.get(), &entry); more; more = Process32NextW(snapshot.get(), &entry)) {
    DWORD session = 0;
    if (!ProcessIdToSessionId(entry.th32ProcessID, &session) || session != ourSession) continue;
    auto named = [&](const std::wstring& name) { return win32::SameNameIgnoringCase(name, entry.szExeFile); };
    if (std::none_of(names.begin(), names.end(), named)) continue;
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
  const std::wstring directory = AddBackslash(state.ProgramDir);
  std::vector<std::wstring> names, paths;
  std::vector<win32::FileIdentity> identities;
  for (size_t slot = 1; slot < state.FileList.size(); ++slot) {
    if (state.FileList[slot].DestType != 1) continue;
    const std::wstring name = win32::Widen(state.FileList[slot].FileName);
    // Not installed (yet): nothing of it can run.
    if (std::optional<win32::FileIdentity> identity = win32::IdentityOf(directory + name)) {
      names.push_back(GetFileName(name));
      paths.push_back(directory + name);
      identities.push_back(*identity);
    }
  }
  std::vector<std::wstring> running;
  if (paths.empty()) return running;
  const std::vector<win32::FileIdentity> images = RunningImagesNamed(names);
  for (size_t i = 0; i < paths.size(); ++i) {
    if (std::find(images.begin(), images.end(), identities[i]) != images.end()) running.push_back(paths[i]);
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

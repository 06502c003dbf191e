#include "common/win32/held_files.h"

#include <windows.h>

namespace win32 {
namespace {

constexpr ULONGLONG kHoldWaitMs = 2000;
constexpr DWORD kHoldRetryMs = 50;

}  // namespace

bool HeldOpen(unsigned long error) { return error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION; }

bool HeldAgainstReplacing(unsigned long error) { return HeldOpen(error) || error == ERROR_ACCESS_DENIED; }

bool TriedWhileHeld(const std::function<bool()>& step, bool (*held)(unsigned long error)) {
  const ULONGLONG giveUpAt = GetTickCount64() + kHoldWaitMs;
  for (;;) {
    if (step()) return true;
    const DWORD error = GetLastError();
    if (!held(error) || GetTickCount64() >= giveUpAt) {
      SetLastError(error);
      return false;
    }
    Sleep(kHoldRetryMs);
  }
}

}  // namespace win32

#include "jotterwk/desktop/hotkey.h"

namespace jotterwk {

// Windows keeps an earlier registration of the same window and id beside a
// new one: the old combination would go on working, and stay taken from
// every other program, until released one by one.
void SetHotKey(HWND mainWindow, int32_t keyCode, int32_t modifiers) {
  ClearHotKey(mainWindow);
  /* ok = */ RegisterHotKey(mainWindow, kHotKeyId, static_cast<UINT>(modifiers), static_cast<UINT>(keyCode));
}

void ClearHotKey(HWND mainWindow) {
  constexpr int kMostRegistrations = 64;  // more than any run makes; a bound all the same
  for (int released = 0; released < kMostRegistrations && UnregisterHotKey(mainWindow, kHotKeyId); ++released) {
  }
}

}  // namespace jotterwk

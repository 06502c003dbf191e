#include "jotterwk/desktop/hotkey.h"

namespace jotterwk {

void SetHotKey(HWND mainWindow, int32_t keyCode, int32_t modifiers) {
  /* ok = */ RegisterHotKey(mainWindow, kHotKeyId, static_cast<UINT>(modifiers), static_cast<UINT>(keyCode));
}

void ClearHotKey(HWND mainWindow) { /* ok = */ UnregisterHotKey(mainWindow, kHotKeyId); }

}  // namespace jotterwk

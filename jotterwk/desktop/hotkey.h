#pragma once
// The global hotkey of the main window: one registration, id 0.
#include <windows.h>

#include <cstdint>

namespace jotterwk {

constexpr int kHotKeyId = 0;

// A refused combination (taken, or already registered) is dropped silently.
void SetHotKey(HWND mainWindow, int32_t keyCode, int32_t modifiers);
// The result and any error are ignored.
void ClearHotKey(HWND mainWindow);

}  // namespace jotterwk

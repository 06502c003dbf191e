#pragma once
// The global hotkey of the main window: one registration, id 0.
#include <windows.h>

#include <cstdint>

namespace jotterwk {

constexpr int kHotKeyId = 0;

// Releases the window's earlier combination first. A refused combination
// (taken by another program) is dropped silently.
void SetHotKey(HWND mainWindow, int32_t keyCode, int32_t modifiers);
// Every registration of the window's id; the results are ignored.
void ClearHotKey(HWND mainWindow);

}  // namespace jotterwk

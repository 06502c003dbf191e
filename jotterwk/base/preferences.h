#pragma once
// The note keeper's preferences in memory. Every Boolean is false and every
// number 0 until the settings are first loaded.
#include <cstdint>

namespace jotterwk {

struct Preferences {
  bool bConfirmDelete = false;
  bool bConfirmPrint = false;
  bool bConfirmClose = false;
  bool bOnTop = false;
  bool bStartMinimized = false;
  bool bMinOnClose = false;
  bool bShowInTaskbar = false;
  bool bShowInSystray = false;
  bool bSaveOnExit = false;
  int16_t saveEvery = 0;  // minutes; 0 or less: no autosave
  bool bSaveOnMin = false;
  bool bSorted = false;
  bool bHotKey = false;
  int32_t hotKeyCode = 0;       // virtual-key code
  int32_t hotKeyModifiers = 0;  // 1 Alt, 2 Ctrl, 4 Shift
};

}  // namespace jotterwk

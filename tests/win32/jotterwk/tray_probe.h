#pragma once
// Whether the main window's tray icon is there, asked of the shell itself.
#include <windows.h>
#include <shellapi.h>

#include "jotterwk/desktop/tray_icon.h"

namespace jotterwk_tests {

// The shell refuses a second icon of the same window and id.
inline bool TrayIconShown(HWND main) {
  NOTIFYICONDATAA probe{};
  probe.cbSize = NOTIFYICONDATAA_V1_SIZE;
  probe.hWnd = main;
  probe.uID = jotterwk::kTrayIconId;
  if (!Shell_NotifyIconA(NIM_ADD, &probe)) return true;
  Shell_NotifyIconA(NIM_DELETE, &probe);
  return false;
}

}  // namespace jotterwk_tests

#pragma once
// Moving a window to a monitor of another DPI as Windows does: a
// WM_DPICHANGED with the new DPI and the rectangle suggested for it.
#include <windows.h>

#include "common/win32/window.h"

namespace testing_support {

// A window's rectangle with its size scaled from `fromDpi` to `toDpi`, its
// top-left corner kept: what Windows suggests for a window that moves over.
inline RECT SuggestedRect(const RECT& r, int fromDpi, int toDpi) {
  return {r.left, r.top, r.left + MulDiv(r.right - r.left, toDpi, fromDpi),
          r.top + MulDiv(r.bottom - r.top, toDpi, fromDpi)};
}

inline void SendDpiChange(HWND window, int dpi, const RECT& suggested) {
  SendMessageA(window, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
}

inline RECT WindowRect(HWND window) {
  RECT r{};
  GetWindowRect(window, &r);
  return r;
}

// The control's place inside its parent.
using win32::PlaceInParent;

inline LONG FontHeight(HWND control) {
  LOGFONTA font{};
  GetObjectA(reinterpret_cast<HFONT>(SendMessageA(control, WM_GETFONT, 0, 0)), sizeof font, &font);
  return font.lfHeight;
}

inline bool SameRect(const RECT& a, const RECT& b) { return EqualRect(&a, &b) != FALSE; }

}  // namespace testing_support

#pragma once
// Per-monitor DPI: the DPI a window is shown at, fonts made for a DPI, and the
// steps every window takes when Windows moves it to a monitor of another DPI.
#include <windows.h>

#include "common/win32/dpi.h"

namespace win32 {

// The DPI of the monitor the window is on (GetDpiForWindow where user32 has
// it), else the system DPI.
int WindowDpi(HWND window);

// Twips (1440 per inch) in pixels at `dpi`.
inline int TwipsToPixelsAt(int twips, int dpi) { return MulDiv(twips, dpi, 1440); }

// The DPI a WM_DPICHANGED brings (its wParam).
inline int DpiOfChange(WPARAM wParam) { return HIWORD(wParam); }

// The same font with its height for `toDpi` instead of `fromDpi`; made once and
// kept for the program's life (few fonts times few DPIs).
HFONT FontForDpi(HFONT font, int fromDpi, int toDpi);
// The dialog font (normal or bold) at `dpi`.
HFONT DialogFontAt(int dpi);
HFONT DialogBoldFontAt(int dpi);

// Each child's font re-made for the new DPI; with `movePlaces`, each child's
// place scaled by toDpi / fromDpi too (for windows laid out from a template).
void RescaleChildren(HWND window, int fromDpi, int toDpi, bool movePlaces);
// Moves the window to the rectangle a WM_DPICHANGED suggests (its lParam).
void ApplySuggestedRect(HWND window, LPARAM lParam);

// Which drawing of a picture (100, 150 or 200 %) suits `dpi`: the largest one
// not above it, so a picture is never shown larger than it was drawn.
constexpr int PictureScalePercent(int dpi) { return dpi >= 192 ? 200 : dpi >= 144 ? 150 : 100; }
// A picture's 150 % and 200 % drawings are the resources base + 1000 and
// base + 2000; the one for `dpi`.
constexpr int PictureIdForDpi(int baseId, int dpi) {
  const int percent = PictureScalePercent(dpi);
  return baseId + (percent == 200 ? 2000 : percent == 150 ? 1000 : 0);
}

}  // namespace win32

#pragma once
// Placing the installer's windows: sizes and places in twips, in the middle
// of the screen, or over another window. The centring ignores any failure.
#include <windows.h>

#include "setup/frontend/setup_layout.h"

namespace setup {

void CenterOnScreen(HWND window);
void CenterOver(HWND window, HWND other);

// Gives the window an inside of this many twips at `dpi`, its frame added around it.
void SetInsideSize(HWND window, int widthTwips, int heightTwips, int dpi);
// A place in twips of a window's inside, in its pixels at `dpi`.
RECT PixelPlace(const layout::Place& place, int dpi);
// Moves a child window to its place in twips (at `dpi`) of its parent's inside.
void PlaceControl(HWND control, const layout::Place& place, int dpi);

}  // namespace setup

#pragma once
// Placing the installer's windows: in the middle of the screen, or over
// another window. Both ignore any failure.
#include <windows.h>

namespace setup {

void CenterOnScreen(HWND window);
void CenterOver(HWND window, HWND other);

}  // namespace setup

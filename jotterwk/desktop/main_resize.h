#pragma once
// Applies the resize layout to the main window's real controls.
#include <windows.h>

#include <functional>

#include "jotterwk/desktop/main_layout.h"

namespace jotterwk {

// controlOf gives each control's window (null ones are skipped). The sizes
// are each control's own, the fixed offsets at `dpi`; a negative size ends the layout there.
void LayOutMainWindow(HWND window, int dpi, const std::function<HWND(MainControl)>& controlOf);

}  // namespace jotterwk

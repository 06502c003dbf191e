#pragma once
// Decision rules of the desktop integration: what a tray notification asks
// for, what minimising does, and when Windows gives a window a taskbar button.
#include <cstdint>

#include "jotterwk/base/preferences.h"

namespace jotterwk {

// The mouse message on the tray icon arrives as a mouse move whose X is its
// number and whose Y is 0.
enum class TrayAction { Nothing, Open, PopUpMenu };
TrayAction DecodeTrayMessage(int x, int y);

struct MinimiseSteps {
  bool createIcon;  // always asked; CreateIcon adds one only with the tray on
  bool saveAll;
  bool hide;
};
MinimiseSteps StepsOnMinimise(const Preferences& prefs);

// Windows' rule: a shown top-level window has a taskbar button when it has the
// app-window style, or when it has no owner and is not a tool window.
bool ShowsTaskbarButton(bool appWindow, bool toolWindow, bool owned);

}  // namespace jotterwk

#include "jotterwk/desktop/presence_rules.h"

namespace jotterwk {

namespace {
constexpr int kLeftButtonDown = 0x0201;
constexpr int kLeftButtonDoubleClick = 0x0203;
constexpr int kRightButtonDown = 0x0204;
constexpr int kRightButtonDoubleClick = 0x0206;
}  // namespace

TrayAction DecodeTrayMessage(int x, int y) {
  if (y != 0) return TrayAction::Nothing;
  if (x >= kLeftButtonDown && x <= kLeftButtonDoubleClick) return TrayAction::Open;
  if (x >= kRightButtonDown && x <= kRightButtonDoubleClick) return TrayAction::PopUpMenu;
  return TrayAction::Nothing;
}

MinimiseSteps StepsOnMinimise(const Preferences& prefs) {
  return {true, prefs.bSaveOnMin, !prefs.bShowInTaskbar};
}

bool ShowsTaskbarButton(bool appWindow, bool toolWindow, bool owned) {
  if (appWindow) return true;
  return !toolWindow && !owned;
}

}  // namespace jotterwk

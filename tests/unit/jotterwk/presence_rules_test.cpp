#include "jotterwk/desktop/presence_rules.h"

#include <gtest/gtest.h>

namespace jotterwk {
namespace {

TEST(DecodeTrayMessage, LeftButtonOpensRightButtonPopsUpTheMenu) {
  const struct { int x, y; TrayAction action; } cases[] = {
      {513, 0, TrayAction::Open},      {514, 0, TrayAction::Open},      {515, 0, TrayAction::Open},
      {516, 0, TrayAction::PopUpMenu}, {517, 0, TrayAction::PopUpMenu}, {518, 0, TrayAction::PopUpMenu},
      {512, 0, TrayAction::Nothing},   {519, 0, TrayAction::Nothing},   {520, 0, TrayAction::Nothing},
      {0, 0, TrayAction::Nothing},     {-513, 0, TrayAction::Nothing},  {513, 1, TrayAction::Nothing},
      {516, 7, TrayAction::Nothing},   {513, -1, TrayAction::Nothing},
  };
  for (const auto& c : cases) EXPECT_EQ(DecodeTrayMessage(c.x, c.y), c.action) << c.x << "," << c.y;
}

TEST(StepsOnMinimise, UnderEachTrayAndTaskbarChoice) {
  const struct { bool tray, taskbar, saveOnMin, hide; } cases[] = {
      {true, false, false, true},   // only in the tray: hidden
      {false, true, true, false},   // only in the taskbar: stays on its button
      {true, true, false, false},   // both
  };
  for (const auto& c : cases) {
    Preferences prefs;
    prefs.bShowInSystray = c.tray;
    prefs.bShowInTaskbar = c.taskbar;
    prefs.bSaveOnMin = c.saveOnMin;
    MinimiseSteps steps = StepsOnMinimise(prefs);
    EXPECT_TRUE(steps.createIcon);
    EXPECT_EQ(steps.saveAll, c.saveOnMin);
    EXPECT_EQ(steps.hide, c.hide);
  }
}

TEST(ShowsTaskbarButton, AppWindowOrUnownedNonToolWindow) {
  const struct { bool app, tool, owned, button; } cases[] = {
      {false, false, false, true}, {false, false, true, false}, {false, true, false, false},
      {true, false, true, true},   {true, true, true, true},    {false, true, true, false},
  };
  for (const auto& c : cases) EXPECT_EQ(ShowsTaskbarButton(c.app, c.tool, c.owned), c.button);
}

}  // namespace
}  // namespace jotterwk

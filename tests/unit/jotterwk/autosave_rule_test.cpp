#include "jotterwk/mainwindow/autosave_rule.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace jotterwk {
namespace {

// Runs ticks over a pattern of Save All states ('c' changed, '.' nothing to
// save) and writes which ticks saved ('S') or not ('-').
std::string Saves(int16_t saveEvery, const std::string& changed) {
  int16_t minuteCount = 0;
  std::string saves;
  for (char state : changed) {
    AutosaveTickResult tick = AutosaveTick(minuteCount, saveEvery, state == 'c');
    minuteCount = tick.minuteCount;
    saves += tick.save ? 'S' : '-';
  }
  return saves;
}

TEST(AutosaveTick, SavesAtEverySaveEveryMinutesWhenThereAreChanges) {
  const struct { int16_t saveEvery; const char* changed; const char* saves; } cases[] = {
      {0, "cccccc", "------"},
      {-3, "cccccc", "------"},
      {1, "c.cc.c", "S-SS-S"},
      {5, "cccccccccc", "----S----S"},
      {5, ".....ccccc", "---------S"},  // a check with nothing to save starts a new period
      {5, "..........", "----------"},
  };
  for (const auto& c : cases) EXPECT_EQ(Saves(c.saveEvery, c.changed), c.saves) << c.saveEvery << " " << c.changed;
}

TEST(AutosaveTick, CountsUpToTheCheckThenStartsAgain) {
  EXPECT_EQ(AutosaveTick(0, 5, true).minuteCount, 1);
  EXPECT_EQ(AutosaveTick(3, 5, true).minuteCount, 4);
  EXPECT_EQ(AutosaveTick(4, 5, false).minuteCount, 0);
  EXPECT_EQ(AutosaveTick(0, 0, false).minuteCount, 0);
  EXPECT_EQ(AutosaveTick(32766, 32767, true).save, true);
}

}  // namespace
}  // namespace jotterwk

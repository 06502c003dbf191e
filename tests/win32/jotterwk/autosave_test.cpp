// The autosave timer and its tick handler, driven directly (no test waits a minute).
#include <gtest/gtest.h>

#include <stdexcept>

#include "jotterwk/mainwindow/autosave.h"
#include "support/plain_window.h"
#include "support/test_support.h"

namespace jotterwk {
namespace {

using testing_support::PlainWindow;

class AutosaveTest : public ::testing::Test {
 protected:
  AutosaveTest() {
    autosave.Attach(window.hwnd());
    EnableWindow(btnSave, FALSE);
  }
  // Ticks once per character: 'c' makes a change first (Save All enabled).
  std::string Ticks(int16_t saveEvery, const std::string& pattern) {
    std::string saved;
    for (char c : pattern) {
      if (c == 'c') EnableWindow(btnSave, TRUE);
      int before = saves;
      autosave.timer_Timer(saveEvery, [&] { return IsWindowEnabled(btnSave) != FALSE; }, [&] {
        ++saves;
        EnableWindow(btnSave, FALSE);
      });
      saved += saves > before ? 'S' : '-';
    }
    return saved;
  }
  testing_support::Seams seams;
  PlainWindow window;
  HWND btnSave = CreateWindowExA(0, "BUTTON", "&Save All", WS_CHILD, 0, 0, 59, 17, window.hwnd(), nullptr,
                                 GetModuleHandleA(nullptr), nullptr);
  Autosave autosave;
  int saves = 0;
};

TEST_F(AutosaveTest, SaveEveryZeroNeverSaves) {
  EXPECT_EQ(Ticks(0, "cccccc"), "------");
  EXPECT_EQ(autosave.minuteCount, 0);
}

TEST_F(AutosaveTest, SaveEveryOneSavesEachMinuteWithChanges) {
  EXPECT_EQ(Ticks(1, "c..cc."), "S--SS-");
}

TEST_F(AutosaveTest, SaveEveryFiveSavesAtTheFifthTickAndAQuietCheckStartsANewPeriod) {
  EXPECT_EQ(Ticks(5, "c...."), "----S");
  EXPECT_EQ(Ticks(5, ".....c...."), "---------S");
  EXPECT_EQ(saves, 2);
}

TEST_F(AutosaveTest, TheTimerStartsOnTheWindowAndStops) {
  EXPECT_TRUE(autosave.Start());
  EXPECT_TRUE(autosave.running());
  EXPECT_TRUE(KillTimer(window.hwnd(), kAutosaveTimerId));  // it was the window's timer
  autosave.Stop();
  EXPECT_FALSE(autosave.running());
  EXPECT_TRUE(seams.asker.questions().empty());
}

TEST_F(AutosaveTest, ATimerThatCannotStartSaysSoAndStaysOff) {
  seams.asker.Answer(IDOK);
  DestroyWindow(window.hwnd());
  Autosave orphan;
  orphan.Attach(reinterpret_cast<HWND>(static_cast<INT_PTR>(0x7ffff0)));
  EXPECT_FALSE(orphan.Start());
  EXPECT_FALSE(orphan.running());
  ASSERT_EQ(seams.asker.questions().size(), 1u);
  EXPECT_EQ(seams.asker.questions()[0].text, "Sorry, cannot start timer. Autosave is disabled.");
  EXPECT_EQ(seams.asker.questions()[0].title, "Jotterwick");
  EXPECT_EQ(seams.asker.questions()[0].style, 48u);
}

TEST_F(AutosaveTest, AFailingTickSwitchesAutosaveOffWithTheMessage) {
  seams.asker.Answer(IDOK);
  ASSERT_TRUE(autosave.Start());
  autosave.timer_Timer(1, [] () -> bool { throw std::runtime_error("no button"); }, [&] { ++saves; });
  EXPECT_FALSE(autosave.running());
  EXPECT_FALSE(KillTimer(window.hwnd(), kAutosaveTimerId));
  ASSERT_EQ(seams.asker.questions().size(), 1u);
  EXPECT_EQ(seams.asker.questions()[0].style, 48u);
  EXPECT_EQ(saves, 0);
}

}  // namespace
}  // namespace jotterwk

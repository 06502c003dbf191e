#include "jotterwk/mainwindow/close_rules.h"

#include <gtest/gtest.h>

namespace jotterwk {
namespace {

TEST(CloseRules, OnlyTheFrameMinimisesAndShutdownOrReopeningAsksNoExitQuestion) {
  Preferences prefs;
  prefs.bMinOnClose = true;
  prefs.bConfirmClose = true;
  struct Row {
    CloseReason reason;
    bool minimises, asksExit;
  };
  const Row rows[] = {
      {CloseReason::frame, true, true},
      {CloseReason::program, false, true},
      {CloseReason::shutdown, false, false},
      {CloseReason::taskManager, false, true},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(MinimiseInsteadOfClose(row.reason, prefs), row.minimises);
    EXPECT_EQ(AsksExitQuestion(row.reason, prefs, false), row.asksExit);
    EXPECT_FALSE(AsksExitQuestion(row.reason, prefs, true));
  }
  Preferences off;
  EXPECT_FALSE(MinimiseInsteadOfClose(CloseReason::frame, off));
  EXPECT_FALSE(AsksExitQuestion(CloseReason::frame, off, false));
}

TEST(CloseRules, ModuleNameCarriesCancelFlagAndReasonCode) {
  EXPECT_EQ(QueryUnloadModuleName(false, CloseReason::frame), "Form_QueryUnload(0,0)");
  EXPECT_EQ(QueryUnloadModuleName(true, CloseReason::taskManager), "Form_QueryUnload(-1,3)");
  EXPECT_EQ(QueryUnloadModuleName(false, CloseReason::shutdown), "Form_QueryUnload(0,2)");
}

}  // namespace
}  // namespace jotterwk

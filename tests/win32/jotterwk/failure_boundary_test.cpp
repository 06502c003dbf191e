// Every boundary a failure can meet: the program's failure hook gets what
// escapes a window or dialog procedure, and a test's program end passes
// through all of them as the real ExitProcess would stop everything.
#include "common/win32/failure_boundary.h"

#include <windows.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/win32/window.h"
#include "jotterwk/about/about_ids.h"
#include "jotterwk/mainwindow/fatal_error.h"
#include "support/test_support.h"

namespace jotterwk_tests {
namespace {

constexpr UINT kFail = WM_APP + 1;
constexpr UINT kEnd = WM_APP + 2;

// Throws from its handler on kFail and ends the program on kEnd.
class FailingWindow : public win32::Window {
 public:
  FailingWindow() {
    CreateAs("JotterwickTestFailingWindow", 0, "Failing", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, nullptr);
  }

 protected:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == kFail) throw std::runtime_error("window handler failed");
    if (message == kEnd) seams::EndProgram(3);
    return DefaultHandling(message, wParam, lParam);
  }
};

class FailingDialog : public win32::Dialog {
 public:
  FailingDialog() { CreateModeless(GetModuleHandleA(nullptr), IDD_ABOUT, nullptr); }

 protected:
  bool HandleMessage(UINT message, WPARAM, LPARAM, INT_PTR&) override {
    if (message == kFail) throw std::runtime_error("dialog handler failed");
    if (message == kEnd) seams::EndProgram(4);
    return false;
  }
};

class FailureBoundaryTest : public ::testing::Test {
 protected:
  FailureBoundaryTest() {
    previous = win32::SetFailureHook([this](const std::exception& failure) { hooked.push_back(failure.what()); });
  }
  ~FailureBoundaryTest() override {
    win32::SetFailureHook(previous);
    seams::ClearProgramEnded();
  }

  testing_support::Seams seams;
  win32::FailureHook previous;
  std::vector<std::string> hooked;
};

TEST_F(FailureBoundaryTest, AFailureEscapingAWindowOrDialogProcedureReachesTheProgramsHook) {
  FailingWindow window;
  FailingDialog dialog;
  ASSERT_TRUE(window.hwnd());
  ASSERT_TRUE(dialog.hwnd());
  EXPECT_EQ(SendMessageA(window.hwnd(), kFail, 0, 0), 0);
  SendMessageA(dialog.hwnd(), kFail, 0, 0);
  EXPECT_EQ(hooked, (std::vector<std::string>{"window handler failed", "dialog handler failed"}));
  EXPECT_FALSE(seams::ProgramEndPending());
  // The windows go on handling messages.
  EXPECT_TRUE(IsWindow(window.hwnd()));
  EXPECT_TRUE(IsWindow(dialog.hwnd()));
}

TEST_F(FailureBoundaryTest, AProgramEndInAWindowOrDialogProcedureIsNotedNotHooked) {
  FailingWindow window;
  FailingDialog dialog;
  SendMessageA(window.hwnd(), kEnd, 0, 0);
  EXPECT_TRUE(seams::ProgramEndPending());
  EXPECT_THROW(seams::RethrowIfProgramEnded(), seams::ProgramEnded);
  seams::ClearProgramEnded();
  SendMessageA(dialog.hwnd(), kEnd, 0, 0);
  EXPECT_TRUE(seams::ProgramEndPending());
  EXPECT_TRUE(hooked.empty());
}

TEST_F(FailureBoundaryTest, AHookThatEndsTheProgramEndsIt) {
  win32::SetFailureHook([](const std::exception&) { seams::EndProgram(1); });
  FailingWindow window;
  SendMessageA(window.hwnd(), kFail, 0, 0);
  EXPECT_TRUE(seams::ProgramEndPending());
}

TEST_F(FailureBoundaryTest, AProgramEndPassesThroughEveryBoundary) {
  const auto end = [] { seams::EndProgram(2); };
  const auto endInt = []() -> int { seams::EndProgram(2); };
  bool handlerRan = false;
  const std::vector<std::pair<const char*, std::function<void()>>> boundaries = {
      {"OnFailure", [&] { win32::OnFailure(end, [&](const std::exception&) { handlerRan = true; }); }},
      {"IgnoringFailures", [&] { win32::IgnoringFailures(end); }},
      {"ReportFailures", [&] { jotterwk::ReportFailures("Form_Load()", end); }},
      {"EndOnEscapedFailure", [&] { jotterwk::EndOnEscapedFailure(endInt); }},
      {"nested", [&] { win32::IgnoringFailures([&] { jotterwk::ReportFailures("x()", end); }); }},
  };
  for (const auto& [name, boundary] : boundaries) {
    EXPECT_THROW(boundary(), seams::ProgramEnded) << name;
  }
  EXPECT_FALSE(handlerRan);
  EXPECT_TRUE(seams.asker.questions().empty()) << "a program end is no fatal error";
  EXPECT_TRUE(hooked.empty());
}

TEST_F(FailureBoundaryTest, OnFailureGivesBackTheStepsOrTheHandlersResult) {
  EXPECT_EQ(win32::OnFailure([] { return 5; }, [](const std::exception&) { return -1; }), 5);
  EXPECT_EQ(win32::OnFailure([]() -> int { throw std::runtime_error("x"); }, [](const std::exception&) { return -1; }),
            -1);
  // A failure that is no std::exception reaches the handler too, saying nothing.
  std::string said = "unset";
  win32::OnFailure([] { throw 7; }, [&](const std::exception& failure) { said = failure.what(); });
  EXPECT_EQ(said, "");
}

}  // namespace
}  // namespace jotterwk_tests

// The dialog-like window base: the focus it remembers when left and gives back
// when activated, and the window's own choice of control on activation.
#include "common/win32/dialog_like_window.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <vector>

#include "support/plain_window.h"

namespace {

class TwoButtonWindow : public win32::DialogLikeWindow {
 public:
  TwoButtonWindow() {
    CreateDialogLike("JotterwickTestDialogLike", WS_EX_CONTROLPARENT, "Dialog-like", WS_OVERLAPPEDWINDOW, 50, 50, 300,
                     200, nullptr);
    first = CreateWindowExA(0, "BUTTON", "First", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 10, 10, 80, 25, hwnd(),
                            reinterpret_cast<HMENU>(INT_PTR{1}), GetModuleHandleA(nullptr), nullptr);
    second = CreateWindowExA(0, "BUTTON", "Second", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 10, 40, 80, 25, hwnd(),
                             reinterpret_cast<HMENU>(INT_PTR{2}), GetModuleHandleA(nullptr), nullptr);
  }
  HWND first = nullptr, second = nullptr;
  std::vector<HWND> asked;  // what each activation passed as remembered

 protected:
  HWND FocusOnActivation(HWND remembered) override {
    asked.push_back(remembered);
    return remembered ? remembered : first;
  }
};

void Activate(HWND window) {
  SetForegroundWindow(window);
  SetActiveWindow(window);
  MSG message;
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
}

TEST(DialogLikeWindow, GivesTheFocusBackToTheControlThatHadItWhenTheWindowWasLeft) {
  TwoButtonWindow window;
  testing_support::PlainWindow other;
  ShowWindow(window.hwnd(), SW_SHOW);
  ShowWindow(other.hwnd(), SW_SHOW);
  Activate(window.hwnd());
  ASSERT_EQ(GetActiveWindow(), window.hwnd());
  EXPECT_EQ(GetFocus(), window.first);  // nothing remembered yet: the window's choice
  ASSERT_FALSE(window.asked.empty());
  EXPECT_EQ(window.asked.front(), nullptr);

  SetFocus(window.second);
  Activate(other.hwnd());
  ASSERT_EQ(GetActiveWindow(), other.hwnd());
  Activate(window.hwnd());
  EXPECT_EQ(window.asked.back(), window.second);
  EXPECT_EQ(GetFocus(), window.second);
}

TEST(DialogLikeWindow, AMinimisedActivationAsksForNoControl) {
  TwoButtonWindow window;
  ShowWindow(window.hwnd(), SW_SHOW);
  const size_t before = window.asked.size();
  SendMessageA(window.hwnd(), WM_ACTIVATE, MAKEWPARAM(WA_ACTIVE, TRUE), 0);
  EXPECT_EQ(window.asked.size(), before);
  SendMessageA(window.hwnd(), WM_ACTIVATE, MAKEWPARAM(WA_ACTIVE, FALSE), 0);
  EXPECT_EQ(window.asked.size(), before + 1);
}

}  // namespace

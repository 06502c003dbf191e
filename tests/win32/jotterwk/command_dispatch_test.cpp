// WM_COMMAND as the window base hands it on: unpacked into OnCommand, a click
// on to OnButtonClicked, and what neither handles on to HandleMessage.
#include <windows.h>

#include <gtest/gtest.h>

#include <vector>

#include "common/win32/window.h"

namespace {

constexpr int kHandledButton = 7;
constexpr int kOtherButton = 8;

class CommandWindow : public win32::Window {
 public:
  CommandWindow() {
    CreateAs("JotterwickTestCommands", 0, "Commands", WS_OVERLAPPEDWINDOW, 50, 50, 300, 200, nullptr, nullptr);
    button = CreateWindowExA(0, "BUTTON", "Click", WS_CHILD | WS_VISIBLE, 10, 10, 80, 25, hwnd(),
                             reinterpret_cast<HMENU>(INT_PTR{kHandledButton}), GetModuleHandleA(nullptr), nullptr);
  }
  struct Command {
    int id, code;
    HWND control;
  };
  HWND button = nullptr;
  std::vector<Command> commands;
  std::vector<int> clicks;
  int unhandled = 0;  // WM_COMMAND that reached HandleMessage

 protected:
  bool OnCommand(int id, int code, HWND control) override {
    commands.push_back({id, code, control});
    return Window::OnCommand(id, code, control);
  }
  bool OnButtonClicked(int id) override {
    clicks.push_back(id);
    return id == kHandledButton;
  }
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_COMMAND) ++unhandled;
    return DefaultHandling(message, wParam, lParam);
  }
};

TEST(CommandDispatch, AClickOnAButtonArrivesUnpackedAsOnButtonClicked) {
  CommandWindow window;
  SendMessageA(window.button, BM_CLICK, 0, 0);
  ASSERT_EQ(window.commands.size(), 1u);
  EXPECT_EQ(window.commands[0].id, kHandledButton);
  EXPECT_EQ(window.commands[0].code, BN_CLICKED);
  EXPECT_EQ(window.commands[0].control, window.button);
  EXPECT_EQ(window.clicks, std::vector<int>{kHandledButton});
  EXPECT_EQ(window.unhandled, 0);
}

TEST(CommandDispatch, OnlyClicksReachOnButtonClickedAndWhatIsLeftReachesHandleMessage) {
  struct Case {
    const char* what;
    int id, code;
    bool clicked, reachesHandleMessage;
  };
  const Case cases[] = {
      {"a menu command (code 0) the window handles", kHandledButton, 0, true, false},
      {"a click the window does not handle", kOtherButton, BN_CLICKED, true, true},
      {"another notification of the button", kHandledButton, BN_SETFOCUS, false, true},
      {"an accelerator (code 1)", kHandledButton, 1, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CommandWindow window;
    SendMessageA(window.hwnd(), WM_COMMAND, MAKEWPARAM(c.id, c.code), 0);
    ASSERT_EQ(window.commands.size(), 1u);
    EXPECT_EQ(window.commands[0].id, c.id);
    EXPECT_EQ(window.commands[0].code, c.code);
    EXPECT_EQ(window.commands[0].control, nullptr);
    EXPECT_EQ(window.clicks.size(), c.clicked ? 1u : 0u);
    EXPECT_EQ(window.unhandled, c.reachesHandleMessage ? 1 : 0);
  }
}

}  // namespace

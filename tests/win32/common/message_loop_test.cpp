#include "common/win32/message_loop.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/test_support.h"

namespace {

using testing_support::Pump;

constexpr UINT kProbe = WM_APP + 7;

// Records which filter saw the probe; handles it when told to.
class NamedFilter : public win32::MessageFilter {
 public:
  NamedFilter(std::vector<std::string>& seen, std::string name, bool handles)
      : seen_(seen), name_(std::move(name)), handles_(handles) {}
  bool PreTranslateMessage(MSG& message) override {
    if (message.message != kProbe) return false;
    seen_.push_back(name_);
    return handles_;
  }

 private:
  std::vector<std::string>& seen_;
  std::string name_;
  bool handles_;
};

class MessageLoop : public ::testing::Test {
 protected:
  void SetUp() override {
    top = Make(WS_OVERLAPPEDWINDOW, nullptr);
    panel = Make(WS_CHILD, top);
    control = Make(WS_CHILD, panel);
    owned = Make(WS_POPUP, top);
  }
  void TearDown() override {
    DestroyWindow(owned);
    DestroyWindow(top);
  }
  HWND Make(DWORD style, HWND parent) {
    return testing_support::CreateListeningWindow(style, parent, {0, 0, 10, 10}, countProbes);
  }
  void Probe(HWND target) {
    PostMessageA(target, kProbe, 0, 0);
    Pump();
  }

  HWND top = nullptr, panel = nullptr, control = nullptr, owned = nullptr;
  int dispatched = 0;
  // Every window here counts the probes dispatched to it.
  testing_support::MessageListener countProbes = [this](UINT message, WPARAM, LPARAM) {
    if (message != kProbe) return false;
    ++dispatched;
    return true;
  };
  std::vector<std::string> seen;
};

TEST_F(MessageLoop, FiltersOfTheWindowAndItsParentsAreAskedInnermostFirst) {
  NamedFilter ofTop(seen, "top", false), ofPanel(seen, "panel", false), second(seen, "panel 2", false);
  win32::BindMessageFilter(top, ofTop);
  win32::BindMessageFilter(panel, ofPanel);
  win32::BindMessageFilter(panel, second);
  Probe(control);
  EXPECT_EQ(seen, (std::vector<std::string>{"panel", "panel 2", "top"}));
  EXPECT_EQ(dispatched, 1);
}

TEST_F(MessageLoop, AHandledMessageGoesNoFurther) {
  NamedFilter ofTop(seen, "top", false), ofPanel(seen, "panel", true);
  win32::BindMessageFilter(top, ofTop);
  win32::BindMessageFilter(panel, ofPanel);
  Probe(control);
  EXPECT_EQ(seen, std::vector<std::string>{"panel"});
  EXPECT_EQ(dispatched, 0);
}

// An owned window (a dialog of the main window) is not its owner's child.
TEST_F(MessageLoop, TheOwnersFiltersDoNotSeeAnOwnedWindowsMessages) {
  NamedFilter ofTop(seen, "top", true);
  win32::BindMessageFilter(top, ofTop);
  Probe(owned);
  EXPECT_TRUE(seen.empty());
  EXPECT_EQ(dispatched, 1);
}

TEST_F(MessageLoop, AnUnboundOrDestroyedFilterSeesNothing) {
  NamedFilter unbound(seen, "unbound", true);
  win32::BindMessageFilter(top, unbound);
  win32::UnbindMessageFilter(unbound);
  {
    NamedFilter gone(seen, "gone", true);
    win32::BindMessageFilter(top, gone);
  }
  Probe(control);
  EXPECT_TRUE(seen.empty());
  EXPECT_EQ(dispatched, 1);
}

}  // namespace

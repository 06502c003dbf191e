#pragma once
// A plain top-level window for tests of the desktop helpers: it records the
// messages it gets and otherwise does what DefWindowProc does.
#include <windows.h>

#include <vector>

#include "common/win32/window.h"

namespace testing_support {

class PlainWindow : public win32::Window {
 public:
  explicit PlainWindow(DWORD exStyle = 0, HWND owner = nullptr, int width = 298, int height = 245) {
    CreateAs("JotterwickTestPlainWindow", exStyle, "Plain", WS_OVERLAPPEDWINDOW, 100, 100, width, height, owner,
             nullptr);
  }
  std::vector<UINT> messages;
  int count(UINT message) const {
    int n = 0;
    for (UINT m : messages) n += m == message;
    return n;
  }

 protected:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
    messages.push_back(message);
    return DefaultHandling(message, wParam, lParam);
  }
};

}  // namespace testing_support

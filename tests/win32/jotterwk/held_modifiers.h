#pragma once
// Holds Shift, Ctrl and Alt in the thread's keyboard state, as GetKeyState
// reads it while a posted key is handled.
#include <windows.h>

namespace testing_support {

class HeldModifiers {
 public:
  HeldModifiers(bool shift, bool ctrl, bool alt) {
    GetKeyboardState(saved_);
    BYTE state[256];
    GetKeyboardState(state);
    state[VK_SHIFT] = shift ? 0x80 : 0;
    state[VK_CONTROL] = ctrl ? 0x80 : 0;
    state[VK_MENU] = alt ? 0x80 : 0;
    SetKeyboardState(state);
  }
  HeldModifiers(const HeldModifiers&) = delete;
  HeldModifiers& operator=(const HeldModifiers&) = delete;
  ~HeldModifiers() { SetKeyboardState(saved_); }

 private:
  BYTE saved_[256];
};

}  // namespace testing_support

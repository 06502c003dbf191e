#pragma once
// A top-level window that behaves as a dialog does: Tab, access keys and the
// default button work in it, and the control that had the focus when the
// window was left gets it back when the window is activated again.
#include <windows.h>

#include "common/win32/window.h"

namespace win32 {

class DialogLikeWindow : public Window {
 protected:
  // CreateAs, then dialog keyboard handling for the window (until WM_DESTROY).
  HWND CreateDialogLike(const char* className, DWORD exStyle, const char* caption, DWORD style, int x, int y,
                        int width, int height, HWND parent, HICON icon = nullptr);
  // Handles WM_ACTIVATE and WM_DESTROY, and the rest as DefaultHandling does:
  // a window's HandleMessage ends here.
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  // The control to focus on activation; `remembered` is the child that had the
  // focus when the window was last left (null before that), maybe gone since.
  virtual HWND FocusOnActivation(HWND remembered) = 0;

  HWND rememberedFocus() const { return rememberedFocus_; }
  void RememberFocus(HWND control) { rememberedFocus_ = control; }

 private:
  HWND rememberedFocus_ = nullptr;
};

}  // namespace win32

#include "common/win32/dialog_like_window.h"

namespace win32 {

HWND DialogLikeWindow::CreateDialogLike(const char* className, DWORD exStyle, const char* caption, DWORD style,
                                        int x, int y, int width, int height, HWND parent, HICON icon) {
  HWND made = CreateAs(className, exStyle, caption, style, x, y, width, height, parent, nullptr, icon);
  if (hwnd()) RegisterDialogLike(hwnd());
  return made;
}

LRESULT DialogLikeWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_ACTIVATE:
      // A minimised window keeps the focus on itself.
      if (HIWORD(wParam)) break;
      if (LOWORD(wParam) == WA_INACTIVE) {
        HWND focus = GetFocus();
        if (focus && IsChild(hwnd(), focus)) rememberedFocus_ = focus;
      } else {
        SetFocus(FocusOnActivation(rememberedFocus_));
      }
      return 0;
    case WM_DESTROY:
      UnregisterDialogLike(hwnd());
      break;
    default:
      break;
  }
  return DefaultHandling(message, wParam, lParam);
}

}  // namespace win32

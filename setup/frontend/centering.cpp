#include "setup/frontend/centering.h"

namespace setup {
namespace {

int Width(const RECT& r) { return r.right - r.left; }
int Height(const RECT& r) { return r.bottom - r.top; }

void MoveTo(HWND window, int left, int top) {
  /* ok = */ SetWindowPos(window, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

void CenterOnScreen(HWND window) {
  RECT own{};
  if (!GetWindowRect(window, &own)) return;
  MoveTo(window, GetSystemMetrics(SM_CXSCREEN) / 2 - Width(own) / 2,
         GetSystemMetrics(SM_CYSCREEN) / 2 - Height(own) / 2);
}

void CenterOver(HWND window, HWND other) {
  RECT own{}, over{};
  if (!GetWindowRect(window, &own) || !GetWindowRect(other, &over)) return;
  MoveTo(window, over.left + Width(over) / 2 - Width(own) / 2, over.top + Height(over) / 2 - Height(own) / 2);
}

}  // namespace setup

#include "setup/frontend/placement.h"

#include "common/win32/dpi_change.h"

#include "common/win32/window.h"

namespace setup {
namespace {

int Width(const RECT& r) { return r.right - r.left; }
int Height(const RECT& r) { return r.bottom - r.top; }

}  // namespace

void CenterOnScreen(HWND window) {
  RECT own{};
  if (!GetWindowRect(window, &own)) return;
  win32::MoveWindowTo(window, GetSystemMetrics(SM_CXSCREEN) / 2 - Width(own) / 2,
                      GetSystemMetrics(SM_CYSCREEN) / 2 - Height(own) / 2);
}

void CenterOver(HWND window, HWND other) {
  RECT own{}, over{};
  if (!GetWindowRect(window, &own) || !GetWindowRect(other, &over)) return;
  win32::MoveWindowTo(window, over.left + Width(over) / 2 - Width(own) / 2,
                      over.top + Height(over) / 2 - Height(own) / 2);
}

void SetInsideSize(HWND window, int widthTwips, int heightTwips, int dpi) {
  RECT outer{0, 0, win32::TwipsToPixelsAt(widthTwips, dpi), win32::TwipsToPixelsAt(heightTwips, dpi)};
  AdjustWindowRectEx(&outer, static_cast<DWORD>(GetWindowLongPtrA(window, GWL_STYLE)), FALSE,
                     static_cast<DWORD>(GetWindowLongPtrA(window, GWL_EXSTYLE)));
  /* ok = */ SetWindowPos(window, nullptr, 0, 0, outer.right - outer.left, outer.bottom - outer.top,
                          SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

RECT PixelPlace(const layout::Place& place, int dpi) {
  auto px = [dpi](int twips) { return win32::TwipsToPixelsAt(twips, dpi); };
  return {px(place.left), px(place.top), px(place.left + place.width), px(place.top + place.height)};
}

void PlaceControl(HWND control, const layout::Place& place, int dpi) {
  const RECT pixels = PixelPlace(place, dpi);
  /* ok = */ MoveWindow(control, pixels.left, pixels.top, pixels.right - pixels.left, pixels.bottom - pixels.top,
                        FALSE);
}

}  // namespace setup

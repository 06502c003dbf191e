#include "jotterwk/desktop/main_resize.h"

#include <cmath>

#include "common/win32/window.h"

namespace jotterwk {

namespace {

// The control's place inside its parent.
RECT PlaceInParent(HWND control) {
  RECT r{};
  GetWindowRect(control, &r);
  MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&r), 2);
  return r;
}

LayoutSize SizeOf(HWND control) {
  RECT r = PlaceInParent(control);
  return {static_cast<double>(r.right - r.left), static_cast<double>(r.bottom - r.top)};
}

void Apply(HWND control, LayoutEdge edge, double value) {
  RECT r = PlaceInParent(control);
  int x = r.left, y = r.top, width = r.right - r.left, height = r.bottom - r.top;
  int rounded = static_cast<int>(std::lround(value));
  switch (edge) {
    case LayoutEdge::Left: x = rounded; break;
    case LayoutEdge::Top: y = rounded; break;
    case LayoutEdge::Width: width = rounded; break;
    case LayoutEdge::Height: height = rounded; break;
  }
  // The old picture copied along would show at the new place (">>" showing
  // "<<") until the mouse passed over it: the control draws itself anew.
  SetWindowPos(control, nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOCOPYBITS);
}

}  // namespace

void LayOutMainWindow(HWND window, int dpi, const std::function<HWND(MainControl)>& controlOf) {
  const MainControl measured[] = {MainControl::btnNew,   MainControl::btnSave,  MainControl::btnDelete,
                                  MainControl::imgAbout, MainControl::lblCount, MainControl::btnFirst};
  for (MainControl control : measured) {
    if (!controlOf(control)) return;  // not all made yet
  }
  RECT inside{};
  GetClientRect(window, &inside);
  LayoutInput input{static_cast<double>(inside.right),
                    static_cast<double>(inside.bottom),
                    dpi,
                    SizeOf(controlOf(MainControl::btnNew)),
                    SizeOf(controlOf(MainControl::btnSave)),
                    SizeOf(controlOf(MainControl::btnDelete)),
                    SizeOf(controlOf(MainControl::imgAbout)),
                    SizeOf(controlOf(MainControl::lblCount)),
                    SizeOf(controlOf(MainControl::btnFirst))};
  for (const LayoutStep& step : MainLayout(input)) {
    if (HWND control = controlOf(step.control)) Apply(control, step.edge, step.value);
  }
  RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

}  // namespace jotterwk

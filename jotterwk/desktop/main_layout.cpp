#include "jotterwk/desktop/main_layout.h"

#include <cmath>

#include "common/win32/dpi.h"

namespace jotterwk {

namespace {
constexpr int kTopRow = 2;
constexpr int kNavWidth = 25, kNavHeight = 21;
constexpr int kBottomHeight = 17;
constexpr int kEditorTop = 26;
constexpr double kEditorToButtonsRatio = 2.7;
}  // namespace

MainLayout Layout(InsideSize inside, int dpi) {
  using C = MainControl;
  // Every designed length is scaled on its own, so a control keeps its size
  // wherever the inside's edges put it.
  auto px = [dpi](int at96) { return win32::ScaleToDpi(at96, dpi); };
  const int sw = inside.width;
  // The bottom row stands on B, two designed pixels above the inside's bottom edge.
  const int b = inside.height - px(2);
  const int w = px(kNavWidth), bottomHeight = px(kBottomHeight);
  const double editorHeight = b - kEditorToButtonsRatio * bottomHeight;
  const int bottomTop = b - bottomHeight;
  const int top = px(kTopRow), navHeight = px(kNavHeight);

  MainLayout layout{};
  auto place = [&](C control, Place where) { layout.places[static_cast<int>(control)] = where; };
  place(C::listGoTo, {px(2), top, px(145), px(21)});
  place(C::imgOnTop, {px(151), top, px(21), px(20)});
  place(C::btnFirst, {sw - (4 * w + px(2)), top, w, navHeight});
  place(C::btnPrev, {sw - (3 * w + px(3)), top, w, navHeight});
  place(C::btnNext, {sw - 2 * w + px(1), top, w, navHeight});
  place(C::btnLast, {sw - w, top, w, navHeight});
  place(C::textNotes, {px(1), px(kEditorTop), sw - px(2), static_cast<int>(std::lround(editorHeight))});
  place(C::btnNew, {px(2), bottomTop, px(41), bottomHeight});
  place(C::btnSave, {px(48), bottomTop, px(59), bottomHeight});
  place(C::btnDelete, {px(113), bottomTop, px(52), bottomHeight});
  place(C::imgAbout, {px(176), b - px(18), px(18), px(18)});
  place(C::lblCount, {sw - px(69), bottomTop, px(69), bottomHeight});

  if (layout[C::textNotes].width < 0) layout.reach = LayoutReach::nothing;
  else if (editorHeight < 0) layout.reach = LayoutReach::editorWidthOnly;
  else layout.reach = LayoutReach::everything;
  return layout;
}

}  // namespace jotterwk

#include "jotterwk/desktop/main_layout.h"

#include <cmath>

#include "common/win32/dpi.h"

namespace jotterwk {

namespace {
constexpr double kEditorToButtonsRatio = 2.7;
}

std::vector<LayoutStep> MainLayout(const LayoutInput& in) {
  using C = MainControl;
  using E = LayoutEdge;
  auto px = [&](int at96) { return static_cast<double>(win32::ScaleToDpi(at96, in.dpi)); };
  const double sw = in.insideWidth;
  const double b = std::round(in.insideHeight - px(2));
  const double w = in.btnFirst.width;
  const LayoutStep steps[] = {
      {C::textNotes, E::Width, sw - px(2)},
      {C::textNotes, E::Height, b - kEditorToButtonsRatio * in.btnNew.height},
      {C::btnNew, E::Top, b - in.btnNew.height},
      {C::btnSave, E::Top, b - in.btnSave.height},
      {C::btnDelete, E::Top, b - in.btnDelete.height},
      {C::imgAbout, E::Top, b - in.imgAbout.height},
      {C::lblCount, E::Top, b - in.lblCount.height},
      {C::lblCount, E::Left, sw - in.lblCount.width},
      {C::btnFirst, E::Left, sw - (4 * w + px(2))},
      {C::btnPrev, E::Left, sw - (3 * w + px(3))},
      {C::btnNext, E::Left, sw - 2 * w + px(1)},
      {C::btnLast, E::Left, sw - w},
  };
  std::vector<LayoutStep> applied;
  for (const LayoutStep& step : steps) {
    bool isSize = step.edge == E::Width || step.edge == E::Height;
    if (isSize && step.value < 0) break;
    applied.push_back(step);
  }
  return applied;
}

}  // namespace jotterwk

#include "jotterwk/desktop/main_layout.h"

#include <cmath>

namespace jotterwk {

namespace {
constexpr double kEditorToButtonsRatio = 2.7;
}

std::vector<LayoutStep> MainLayout(const LayoutInput& in) {
  using C = MainControl;
  using E = LayoutEdge;
  const double s = in.scale;
  const double sw = in.insideWidth;
  const double b = std::round(in.insideHeight - 2 * s);
  const double w = in.btnFirst.width;
  const LayoutStep steps[] = {
      {C::textNotes, E::Width, sw - 2 * s},
      {C::textNotes, E::Height, b - kEditorToButtonsRatio * in.btnNew.height},
      {C::btnNew, E::Top, b - in.btnNew.height},
      {C::btnSave, E::Top, b - in.btnSave.height},
      {C::btnDelete, E::Top, b - in.btnDelete.height},
      {C::imgAbout, E::Top, b - in.imgAbout.height},
      {C::lblCount, E::Top, b - in.lblCount.height},
      {C::lblCount, E::Left, sw - in.lblCount.width},
      {C::btnFirst, E::Left, sw - (4 * w + 2 * s)},
      {C::btnPrev, E::Left, sw - (3 * w + 3 * s)},
      {C::btnNext, E::Left, sw - 2 * w + 1 * s},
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

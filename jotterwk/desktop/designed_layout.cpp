#include "jotterwk/desktop/designed_layout.h"

namespace jotterwk {
namespace {

constexpr double kTopRow = 2;
constexpr double kNavWidth = 25, kNavHeight = 21;
constexpr double kBottomHeight = 17;
constexpr double kEditorTop = 26;

}  // namespace

std::array<ControlPlace, kMainControlCount> DesignedLayout(double sw, double insideHeight) {
  // The bottom row stands on B, two pixels above the inside's bottom edge.
  const double b = insideHeight - 2;
  const double w = kNavWidth;
  return {{
      {MainControl::listGoTo, 2, kTopRow, 145, 21},
      {MainControl::imgOnTop, 151, kTopRow, 21, 20},
      {MainControl::btnFirst, sw - (4 * w + 2), kTopRow, w, kNavHeight},
      {MainControl::btnPrev, sw - (3 * w + 3), kTopRow, w, kNavHeight},
      {MainControl::btnNext, sw - 2 * w + 1, kTopRow, w, kNavHeight},
      {MainControl::btnLast, sw - w, kTopRow, w, kNavHeight},
      {MainControl::textNotes, 1, kEditorTop, sw - 2, b - 2.7 * kBottomHeight},
      {MainControl::btnNew, 2, b - kBottomHeight, 41, kBottomHeight},
      {MainControl::btnSave, 48, b - kBottomHeight, 59, kBottomHeight},
      {MainControl::btnDelete, 113, b - kBottomHeight, 52, kBottomHeight},
      {MainControl::imgAbout, 176, b - 18, 18, 18},
      {MainControl::lblCount, sw - 69, b - kBottomHeight, 69, kBottomHeight},
  }};
}

}  // namespace jotterwk

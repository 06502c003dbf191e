#pragma once
// The main window's resize layout: where the editor, the bottom row and the
// navigation buttons go for an inside size, in the window's real pixels.
#include <vector>

#include "jotterwk/desktop/designed_layout.h"

namespace jotterwk {

enum class LayoutEdge { Left, Top, Width, Height };

struct LayoutSize {
  double width;
  double height;
};

struct LayoutInput {
  double insideWidth;  // SW
  double insideHeight;
  int dpi;  // the real DPI, for the fixed pixel offsets
  // Each control's own current size.
  LayoutSize btnNew, btnSave, btnDelete, imgAbout, lblCount, btnFirst;
};

struct LayoutStep {
  MainControl control;
  LayoutEdge edge;
  double value;
};

// The steps in order; a step that would give a negative size ends the layout,
// so it and the steps after it are left out and the controls keep their places.
std::vector<LayoutStep> MainLayout(const LayoutInput& input);

}  // namespace jotterwk

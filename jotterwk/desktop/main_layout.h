#pragma once
// The main window's resize layout: where the editor, the bottom row and the
// navigation buttons go for an inside size, in the window's real pixels.
#include <vector>

namespace jotterwk {

enum class LayoutControl { textNotes, btnNew, btnSave, btnDelete, imgAbout, lblCount, btnFirst, btnPrev, btnNext, btnLast };
enum class LayoutEdge { Left, Top, Width, Height };

struct LayoutSize {
  double width;
  double height;
};

// Sizes at 96 DPI as designed.
inline constexpr LayoutSize kDesignedNavButton{25, 21};
inline constexpr LayoutSize kDesignedBtnNew{41, 17};
inline constexpr LayoutSize kDesignedBtnSave{59, 17};
inline constexpr LayoutSize kDesignedBtnDelete{52, 17};
inline constexpr LayoutSize kDesignedImgAbout{18, 18};
inline constexpr LayoutSize kDesignedLblCount{69, 17};

struct LayoutInput {
  double insideWidth;   // SW
  double insideHeight;
  double scale = 1;     // real DPI / 96, for the fixed pixel offsets
  // Each control's own current size.
  LayoutSize btnNew = kDesignedBtnNew;
  LayoutSize btnSave = kDesignedBtnSave;
  LayoutSize btnDelete = kDesignedBtnDelete;
  LayoutSize imgAbout = kDesignedImgAbout;
  LayoutSize lblCount = kDesignedLblCount;
  LayoutSize btnFirst = kDesignedNavButton;
};

struct LayoutStep {
  LayoutControl control;
  LayoutEdge edge;
  double value;
};

// The steps in order; a step that would give a negative size ends the layout,
// so it and the steps after it are left out and the controls keep their places.
std::vector<LayoutStep> MainLayout(const LayoutInput& input);

}  // namespace jotterwk

#pragma once
// Places of the setup window and its progress bar, in twips (1440 to the
// inch of the real DPI). The window's height is its outer height.
namespace setup::layout {

struct Place {
  int left, top, width, height;
};

constexpr int kWindowWidth = 4950;
constexpr int kWindowHeight = 1605;       // until the installation starts
constexpr int kGrownWindowHeight = 3075;  // from then on

constexpr Place kWelcome{105, 60, 4710, 210};
constexpr Place kInstall{105, 285, 4710, 210};
constexpr Place kDirectory{105, 525, 3480, 285};
constexpr Place kChangeDir{3675, 510, 1140, 315};
constexpr Place kAbout{105, 885, 1140, 315};
constexpr Place kInstallButton{2445, 885, 1140, 315};
constexpr Place kCancel{3675, 885, 1140, 315};

// The progress area, below the first height.
constexpr Place kLine2{0, 1680, 4950, 30};
constexpr Place kCopying{105, 1800, 4710, 210};
constexpr Place kTotal{105, 2025, 4710, 270};
constexpr Place kDoneAtStart{120, 2040, 15, 255};
constexpr Place kFile{105, 2310, 4710, 210};

// The frame's border: one pixel at 96 DPI.
constexpr int kFrameBorder = 15;

// How far the filled part can grow: from its starting sliver to the frame's
// inner right edge, so that the full bar fills the frame exactly.
constexpr int BarRoom() {
  return kTotal.left + kTotal.width - kFrameBorder - kDoneAtStart.left - kDoneAtStart.width;
}
// The filled part's width when every file is done: the frame's inside.
constexpr int FullDoneWidth() { return kDoneAtStart.width + BarRoom(); }
static_assert(FullDoneWidth() == kTotal.width - 2 * kFrameBorder);

}  // namespace setup::layout

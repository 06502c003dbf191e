#pragma once
// Places of the setup window and its progress bar, in twips (1440 to the
// inch of the real DPI). The window's width and heights are those of its
// inside: Windows' dialog font needs two lines for the install label, which
// an outer height of 1605 would not leave room for.
namespace setup::layout {

struct Place {
  int left, top, width, height;
};

constexpr int kWindowWidth = 4950;
constexpr int kWindowHeight = 1605;       // until the installation starts
constexpr int kGrownWindowHeight = 3075;  // from then on

constexpr Place kWelcome{105, 90, 4740, 210};
constexpr Place kInstall{105, 330, 4740, 420};
constexpr Place kDirectory{105, 780, 3480, 300};
constexpr Place kChangeDir{3675, 765, 1170, 330};
constexpr Place kAbout{105, 1200, 1170, 330};
constexpr Place kInstallButton{2445, 1200, 1170, 330};
constexpr Place kCancel{3675, 1200, 1170, 330};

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

// The directory chooser, formDir (inside sizes).
constexpr int kDirWidth = 4215;
constexpr int kDirHeight = 2250;
constexpr Place kDir1{120, 120, 2760, 1365};
constexpr Place kDrive1{120, 1605, 2760, 1500};  // with its drop-down part
constexpr Place kDirOK{3000, 120, 1095, 345};
constexpr Place kDirCancel{3000, 555, 1095, 345};

// The About box, formAbout (inside sizes).
constexpr int kAboutWidth = 5580;
constexpr int kAboutHeight = 2520;
constexpr Place kAboutIcon{120, 120, 480, 480};
constexpr Place kAboutProgramName{780, 120, 3420, 225};
constexpr Place kAboutCopyright{780, 405, 3420, 450};
constexpr Place kAboutOK{4380, 120, 1080, 345};
constexpr Place kAboutLine1{120, 975, 5340, 30};
constexpr Place kAboutComments{120, 1095, 5340, 450};
constexpr Place kAboutEmailButton{120, 1710, 1080, 345};
constexpr Place kAboutEmail{1320, 1770, 4140, 225};

}  // namespace setup::layout

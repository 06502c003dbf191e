#pragma once
// The main window's controls at their designed places, in pixels at 96 DPI.
// Controls at the right and bottom edges follow the window's inside size.
#include <array>

namespace jotterwk {

enum class MainControl {
  listGoTo,  // both go-to lists share one place
  imgOnTop,
  btnFirst,
  btnPrev,
  btnNext,
  btnLast,
  textNotes,
  btnNew,
  btnSave,
  btnDelete,
  imgAbout,
  lblCount,
};
constexpr int kMainControlCount = 12;

struct ControlPlace {
  MainControl control;
  double left, top, width, height;
};

// Places of every control for an inside of insideWidth x insideHeight pixels (96 DPI).
std::array<ControlPlace, kMainControlCount> DesignedLayout(double insideWidth, double insideHeight);

// The designed outer place and size of the main window, in twips.
constexpr int kMainLeftTwips = 3435;
constexpr int kMainTopTwips = 2040;
constexpr int kMainWidthTwips = 4470;
constexpr int kMainHeightTwips = 3675;

}  // namespace jotterwk

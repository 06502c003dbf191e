#pragma once
// The main window's layout: every control's place for an inside size, in the
// window's real pixels at its DPI. The designed places are at 96 DPI; the
// controls at the right and bottom edges follow the inside size.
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

struct InsideSize {
  int width;
  int height;
};

struct Place {
  int left, top, width, height;
  bool operator==(const Place&) const = default;
};

// How much of the layout an inside size can take: too narrow a window keeps
// every control where it is, too low a one follows only the width with the
// editor and keeps the rest where it is.
enum class LayoutReach { everything, editorWidthOnly, nothing };

struct MainLayout {
  std::array<Place, kMainControlCount> places;
  LayoutReach reach;
  const Place& operator[](MainControl control) const { return places[static_cast<int>(control)]; }
};

MainLayout Layout(InsideSize inside, int dpi);

// The designed outer place and size of the main window, in twips.
constexpr int kMainLeftTwips = 3435;
constexpr int kMainTopTwips = 2040;
constexpr int kMainWidthTwips = 4470;
constexpr int kMainHeightTwips = 3675;

}  // namespace jotterwk

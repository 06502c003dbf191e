#pragma once
// Child controls made from one table: each row says what to make, and its
// place is in whatever terms the window's layout uses (the caller turns it
// into pixels).
#include <windows.h>

namespace win32 {

template <typename Place>
struct ControlDesign {
  int id;
  const char* className;
  const char* caption;
  DWORD style;
  DWORD exStyle;
  bool bold;  // in the dialog font's bold variant
  Place place;
};

// One child at `pixels` of its parent's inside, in the dialog font at `dpi`;
// null when it cannot be made.
HWND CreateControl(HWND parent, int id, const char* className, const char* caption, DWORD style, DWORD exStyle,
                   bool bold, const RECT& pixels, int dpi);

// Makes every control of the table in its order, which is their tab order;
// `toPixels(place)` gives each one's RECT in its parent's inside, and the fonts
// are made for `dpi`. False when any could not be made (the others still are).
template <typename Place, size_t N, typename ToPixels>
bool CreateControls(HWND parent, const ControlDesign<Place> (&table)[N], ToPixels toPixels, int dpi) {
  bool all = true;
  for (const ControlDesign<Place>& design : table) {
    if (!CreateControl(parent, design.id, design.className, design.caption, design.style, design.exStyle,
                       design.bold, toPixels(design.place), dpi)) {
      all = false;
    }
  }
  return all;
}

}  // namespace win32

// The setup window moved to monitors of 144 and 192 DPI and back, as
// WM_DPICHANGED tells it: the suggested rectangle taken, every control at its
// twips in the new DPI's pixels, fonts, icon and bar made for it.
#include <gtest/gtest.h>

#include "common/win32/dpi_change.h"
#include "setup/frontend/setup_layout.h"
#include "setup_window_fixture.h"
#include "support/dpi_change.h"

namespace setup {
namespace {

using namespace setup::fixture;
using testing_support::PlaceInParent;

RECT PixelsOf(const layout::Place& place, int dpi) {
  auto px = [dpi](int twips) { return MulDiv(twips, dpi, 1440); };
  return {px(place.left), px(place.top), px(place.left + place.width), px(place.top + place.height)};
}

constexpr COLORREF kUnpainted = RGB(1, 2, 3);

// What the window paints at a point, read back from a WM_PRINTCLIENT (the
// bar lies below the inside until the window grows for the copying).
COLORREF PaintedAt(HWND window, int x, int y) {
  HDC screen = GetDC(window);
  HDC memory = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, x + 2, y + 2);
  HGDIOBJ old = SelectObject(memory, bitmap);
  RECT all{0, 0, x + 2, y + 2};
  HBRUSH unpainted = CreateSolidBrush(kUnpainted);
  FillRect(memory, &all, unpainted);
  DeleteObject(unpainted);
  SendMessageA(window, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(memory), PRF_CLIENT);
  COLORREF colour = GetPixel(memory, x, y);
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(window, screen);
  return colour;
}

TEST_F(SetupWindowTest, FollowsTheMonitorsDpiAndComesBackToTheSamePlaces) {
  ASSERT_FALSE(Start());
  const int systemDpi = win32::SystemDpi();
  const std::pair<SetupControl, layout::Place> places[] = {
      {kIdWelcome, layout::kWelcome},       {kIdInstallLabel, layout::kInstall}, {kIdDirectory, layout::kDirectory},
      {kIdChangeDir, layout::kChangeDir},   {kIdAbout, layout::kAbout},          {kIdInstall, layout::kInstallButton},
      {kIdCancel, layout::kCancel},         {kIdLine2, layout::kLine2},          {kIdCopying, layout::kCopying},
      {kIdFile, layout::kFile}};
  const LONG boldFont = testing_support::FontHeight(Control(kIdInstall));
  const LONG font = testing_support::FontHeight(Control(kIdCancel));
  const RECT frameAtStart = testing_support::WindowRect(window->hwnd());

  for (int dpi : {144, 192, systemDpi}) {
    SCOPED_TRACE(dpi);
    const RECT suggested = testing_support::SuggestedRect(frameAtStart, systemDpi, dpi);
    testing_support::SendDpiChange(window->hwnd(), dpi, suggested);
    EXPECT_TRUE(testing_support::SameRect(testing_support::WindowRect(window->hwnd()), suggested));
    for (const auto& [id, place] : places) {
      EXPECT_TRUE(testing_support::SameRect(PlaceInParent(Control(id)), PixelsOf(place, dpi))) << id;
    }
    EXPECT_EQ(testing_support::FontHeight(Control(kIdInstall)), MulDiv(boldFont, dpi, systemDpi));
    EXPECT_EQ(testing_support::FontHeight(Control(kIdCancel)), MulDiv(font, dpi, systemDpi));

    // The bar's black frame ends at its twips in this DPI's pixels.
    const RECT bar = PixelsOf(layout::kTotal, dpi);
    EXPECT_EQ(PaintedAt(window->hwnd(), bar.right - 1, bar.top), RGB(0, 0, 0));
    EXPECT_EQ(PaintedAt(window->hwnd(), bar.right, bar.top), kUnpainted);

    // The frame's icon is the drawing for this DPI's size.
    ICONINFO info{};
    ASSERT_TRUE(GetIconInfo(reinterpret_cast<HICON>(SendMessageA(window->hwnd(), WM_GETICON, ICON_BIG, 0)), &info));
    win32::OwnedBitmap mask(info.hbmMask), colour(info.hbmColor);
    BITMAP bits{};
    GetObjectA(info.hbmColor ? info.hbmColor : info.hbmMask, sizeof bits, &bits);
    EXPECT_EQ(bits.bmWidth, win32::ScaleToDpi(32, dpi));
  }
}

}  // namespace
}  // namespace setup

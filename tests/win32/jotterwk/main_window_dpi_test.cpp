// The main window moved to monitors of 144 and 192 DPI and back, as Windows
// tells it with WM_DPICHANGED: the suggested rectangle taken, every control
// at the layout of the new DPI, fonts and pictures made for it.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "common/win32/dpi_change.h"
#include "jotterwk/desktop/main_layout.h"
#include "main_window_fixture.h"
#include "support/dpi_change.h"

namespace jotterwk_tests {
namespace {

using jotterwk::MainControl;
using testing_support::PlaceInParent;

class MainWindowDpiTest : public MainWindowTest {
 protected:
  // The designed size of a control of fixed size, in pixels at `dpi`.
  static SIZE DesignedSize(MainControl control, int dpi) {
    const jotterwk::Place place = jotterwk::Layout({300, 200}, dpi)[control];
    return {place.width, place.height};
  }
  static SIZE SizeOf(const RECT& r) { return {r.right - r.left, r.bottom - r.top}; }
  SIZE PictureSize(int id) const {
    BITMAP picture{};
    GetObjectA(reinterpret_cast<HBITMAP>(SendMessageA(Control(id), STM_GETIMAGE, IMAGE_BITMAP, 0)), sizeof picture,
               &picture);
    return {picture.bmWidth, picture.bmHeight};
  }
  // The width of the icon the frame shows, as the shell finds it: the
  // window's own, or else its class's.
  int FrameIconWidth(WPARAM which) const {
    auto icon = reinterpret_cast<HICON>(SendMessageA(Main(), WM_GETICON, which, 0));
    if (!icon) icon = reinterpret_cast<HICON>(GetClassLongPtrA(Main(), which == ICON_BIG ? GCLP_HICON : GCLP_HICONSM));
    ICONINFO info{};
    if (!GetIconInfo(icon, &info)) return 0;
    win32::OwnedBitmap mask(info.hbmMask), colour(info.hbmColor);
    BITMAP bits{};
    GetObjectA(info.hbmColor ? info.hbmColor : info.hbmMask, sizeof bits, &bits);
    return bits.bmWidth;
  }
  std::map<int, RECT> Places() const {
    std::map<int, RECT> places;
    for (int id = IDC_IMGONTOP; id <= IDC_LBLCOUNT; ++id) places[id] = PlaceInParent(Control(id));
    places[IDC_LISTGOTO0] = PlaceInParent(window->GoTo().Active());
    return places;
  }
};

TEST_F(MainWindowDpiTest, FollowsTheMonitorsDpiAndComesBackToTheSamePlaces) {
  Open({"first note", "second note"});
  const int systemDpi = win32::WindowDpi(Main());
  ASSERT_EQ(window->Dpi(), systemDpi);
  const auto placesAtStart = Places();
  const LONG buttonFont = testing_support::FontHeight(Control(IDC_BTNNEW));
  const LONG editorFont = testing_support::FontHeight(window->Editor());
  const LONG listFont = testing_support::FontHeight(window->GoTo().Active());
  EXPECT_EQ(FrameIconWidth(ICON_BIG), GetSystemMetrics(SM_CXICON));
  EXPECT_EQ(FrameIconWidth(ICON_SMALL), GetSystemMetrics(SM_CXSMICON));

  // Each suggestion scaled from the first rectangle, so the last one is it.
  const RECT frameAtStart = testing_support::WindowRect(Main());
  for (int dpi : {144, 192, systemDpi}) {
    SCOPED_TRACE(dpi);
    const RECT suggested = testing_support::SuggestedRect(frameAtStart, systemDpi, dpi);
    testing_support::SendDpiChange(Main(), dpi, suggested);
    EXPECT_EQ(window->Dpi(), dpi);
    EXPECT_TRUE(testing_support::SameRect(testing_support::WindowRect(Main()), suggested));

    // The controls of fixed size have their designed size in this DPI's pixels.
    const std::pair<int, MainControl> fixed[] = {
        {IDC_BTNFIRST, MainControl::btnFirst}, {IDC_BTNPREV, MainControl::btnPrev},
        {IDC_BTNNEXT, MainControl::btnNext},   {IDC_BTNLAST, MainControl::btnLast},
        {IDC_BTNNEW, MainControl::btnNew},     {IDC_BTNSAVE, MainControl::btnSave},
        {IDC_BTNDELETE, MainControl::btnDelete}, {IDC_IMGONTOP, MainControl::imgOnTop},
        {IDC_IMGABOUT, MainControl::imgAbout}};
    for (const auto& [id, control] : fixed) {
      SIZE size = SizeOf(PlaceInParent(Control(id))), designed = DesignedSize(control, dpi);
      EXPECT_EQ(size.cx, designed.cx) << id;
      EXPECT_EQ(size.cy, designed.cy) << id;
    }
    // And the window's edges lay them out with this DPI's offsets.
    RECT inside{};
    GetClientRect(Main(), &inside);
    const int sw = inside.right, b = static_cast<int>(std::lround(inside.bottom - 2.0 * dpi / 96));
    RECT editor = PlaceInParent(window->Editor()), btnNew = PlaceInParent(Control(IDC_BTNNEW));
    RECT first = PlaceInParent(Control(IDC_BTNFIRST)), last = PlaceInParent(Control(IDC_BTNLAST));
    EXPECT_EQ(editor.right - editor.left, sw - win32::ScaleToDpi(2, dpi));
    EXPECT_EQ(btnNew.bottom, b);
    EXPECT_EQ(last.right, sw);
    EXPECT_NEAR(first.left, sw - (4 * (first.right - first.left) + 2.0 * dpi / 96), 1);
    EXPECT_EQ(SizeOf(PlaceInParent(window->GoTo().Active())).cx, DesignedSize(MainControl::listGoTo, dpi).cx);

    // Fonts made for the DPI.
    EXPECT_EQ(testing_support::FontHeight(Control(IDC_BTNNEW)), MulDiv(buttonFont, dpi, systemDpi));
    EXPECT_NEAR(testing_support::FontHeight(window->Editor()), editorFont * dpi / double(systemDpi), 1);
    EXPECT_EQ(testing_support::FontHeight(window->GoTo().Active()), MulDiv(listFont, dpi, systemDpi));

    // The pictures are the drawings for this DPI at their own size, not stretched.
    const SIZE about = PictureSize(IDC_IMGABOUT), onTop = PictureSize(IDC_IMGONTOP);
    EXPECT_EQ(about.cx, win32::ScaleToDpi(18, dpi));
    EXPECT_EQ(onTop.cx, win32::ScaleToDpi(21, dpi));
    EXPECT_EQ(onTop.cy, win32::ScaleToDpi(20, dpi));
    if (dpi == 96 || dpi == 144 || dpi == 192) {
      BITMAP drawn{};
      win32::OwnedBitmap resource(static_cast<HBITMAP>(LoadImageA(
          GetModuleHandleA(nullptr), MAKEINTRESOURCEA(win32::PictureIdForDpi(IDB_ONTOP_OFF, dpi)), IMAGE_BITMAP, 0, 0, 0)));
      ASSERT_TRUE(resource);
      GetObjectA(resource.get(), sizeof drawn, &drawn);
      EXPECT_EQ(drawn.bmWidth, onTop.cx);
      EXPECT_EQ(drawn.bmHeight, onTop.cy);
    }
    // The frame's icons are the ones drawn for the DPI's sizes.
    EXPECT_EQ(FrameIconWidth(ICON_BIG), win32::ScaleToDpi(32, dpi));
    EXPECT_EQ(FrameIconWidth(ICON_SMALL), win32::ScaleToDpi(16, dpi));
  }
  // Back at the first DPI every control is where it started.
  const auto placesAtEnd = Places();
  for (const auto& [id, place] : placesAtStart) {
    const RECT& now = placesAtEnd.at(id);
    EXPECT_TRUE(testing_support::SameRect(now, place))
        << id << ": " << now.left << "," << now.top << "," << now.right << "," << now.bottom << " was " << place.left
        << "," << place.top << "," << place.right << "," << place.bottom;
  }
  EXPECT_EQ(testing_support::FontHeight(Control(IDC_BTNNEW)), buttonFont);
  EXPECT_EQ(testing_support::FontHeight(window->Editor()), editorFont);
}

}  // namespace
}  // namespace jotterwk_tests

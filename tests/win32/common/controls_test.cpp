// Child controls made from a table: order (the tab order), ids, places in the
// caller's terms, fonts, and a row that cannot be made.
#include "common/win32/controls.h"

#include <windows.h>

#include <gtest/gtest.h>

#include "common/win32/window.h"
#include "support/plain_window.h"

namespace {

// A place in tenths of a pixel, to show the caller's conversion is the one used.
struct Tenths {
  int left, top, width, height;
};
RECT ToPixels(const Tenths& place) {
  return {place.left / 10, place.top / 10, (place.left + place.width) / 10, (place.top + place.height) / 10};
}

constexpr win32::ControlDesign<Tenths> kTable[] = {
    {201, "BUTTON", "&First", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0, true, {100, 50, 800, 250}},
    {202, "NoSuchClassOfControls", "", WS_CHILD, 0, false, {0, 0, 10, 10}},
    {203, "EDIT", "text", WS_CHILD | WS_VISIBLE | WS_TABSTOP, WS_EX_CLIENTEDGE, false, {100, 400, 1200, 300}},
};

using win32::PlaceInParent;

TEST(CreateControls, MakesEveryRowThatCanBeMadeInTableOrderAtItsPlaceAndSaysOneFailed) {
  testing_support::PlainWindow parent;
  ASSERT_TRUE(parent.hwnd());
  EXPECT_FALSE(win32::CreateControls(parent.hwnd(), kTable, ToPixels, win32::SystemDpi()));

  HWND first = GetWindow(parent.hwnd(), GW_CHILD);
  ASSERT_TRUE(first);
  EXPECT_EQ(GetDlgCtrlID(first), 201);
  HWND second = GetWindow(first, GW_HWNDNEXT);
  ASSERT_TRUE(second);
  EXPECT_EQ(GetDlgCtrlID(second), 203);  // the unmade row left out, the rest in order
  EXPECT_EQ(GetWindow(second, GW_HWNDNEXT), nullptr);

  const RECT button = PlaceInParent(first), edit = PlaceInParent(second);
  EXPECT_EQ(button.left, 10);
  EXPECT_EQ(button.top, 5);
  EXPECT_EQ(button.right, 90);
  EXPECT_EQ(button.bottom, 30);
  EXPECT_EQ(edit.left, 10);
  EXPECT_EQ(edit.bottom, 70);
  EXPECT_EQ(GetWindowLongPtrA(second, GWL_EXSTYLE) & WS_EX_CLIENTEDGE, WS_EX_CLIENTEDGE);

  char caption[16] = {};
  GetWindowTextA(first, caption, sizeof caption);
  EXPECT_STREQ(caption, "&First");
  EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageA(first, WM_GETFONT, 0, 0)), win32::DialogBoldFont());
  EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageA(second, WM_GETFONT, 0, 0)), win32::DialogFont());
}

TEST(CreateControls, ATableOfMakeableRowsReportsThemAllMade) {
  testing_support::PlainWindow parent;
  constexpr win32::ControlDesign<Tenths> kMakeable[] = {kTable[0], kTable[2]};
  EXPECT_TRUE(win32::CreateControls(parent.hwnd(), kMakeable, ToPixels, win32::SystemDpi()));
  EXPECT_TRUE(GetDlgItem(parent.hwnd(), 201));
  EXPECT_TRUE(GetDlgItem(parent.hwnd(), 203));
}

}  // namespace

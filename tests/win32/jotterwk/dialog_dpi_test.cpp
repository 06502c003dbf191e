// Dialogs moved to monitors of another DPI, as WM_DPICHANGED tells them:
// controls and fonts at the new DPI's pixels, the suggested rectangle taken;
// the Find window still knows its compact and grown heights.
#include <gtest/gtest.h>

#include <map>

#include "common/win32/dpi_change.h"
#include "jotterwk/find/find_ids.h"
#include "jotterwk/find/find_window.h"
#include "jotterwk/notes_host_fake.h"
#include "support/dpi_change.h"
#include "support/test_support.h"

namespace jotterwk {
namespace {

using testing_support::PlaceInParent;
using testing_support::Pump;
using testing_support::SameRect;

class FindDpiTest : public ::testing::Test {
 protected:
  FindDpiTest() : host(state), find(state) { find.AttachTo(host.View()); }
  HWND Control(int id) const { return GetDlgItem(find.hwnd(), id); }
  int Height() const {
    RECT frame = testing_support::WindowRect(find.hwnd());
    return frame.bottom - frame.top;
  }
  void MoveTo(int dpi, const RECT& frameAtStart) {
    testing_support::SendDpiChange(find.hwnd(), dpi, testing_support::SuggestedRect(frameAtStart, systemDpi, dpi));
    Pump();
  }

  testing_support::Seams seams;
  ProgramState state;
  testing_support::NotesHostFake host;
  FindWindow find;
  const int systemDpi = win32::SystemDpi();
};

TEST_F(FindDpiTest, ControlsFontsAndHeightsFollowTheDpiAndComeBack) {
  find.mnuFind_Click();
  Pump();
  ASSERT_TRUE(find.Visible());
  const int ids[] = {IDC_FIND_LABEL1, IDC_TEXTFIND, IDC_BTNFIND, IDC_OPTTHISNOTE, IDC_OPTALLNOTES, IDC_LISTFOUND};
  std::map<int, RECT> placesAtStart;
  for (int id : ids) placesAtStart[id] = PlaceInParent(Control(id));
  const LONG fontAtStart = testing_support::FontHeight(Control(IDC_BTNFIND));
  const RECT frameAtStart = testing_support::WindowRect(find.hwnd());
  const int compactAtStart = find.CompactHeight();

  for (int dpi : {144, 192}) {
    SCOPED_TRACE(dpi);
    MoveTo(dpi, frameAtStart);
    const RECT suggested = testing_support::SuggestedRect(frameAtStart, systemDpi, dpi);
    EXPECT_TRUE(SameRect(testing_support::WindowRect(find.hwnd()), suggested));
    for (int id : ids) {
      const RECT& was = placesAtStart[id];
      RECT now = PlaceInParent(Control(id));
      EXPECT_NEAR(now.left, MulDiv(was.left, dpi, systemDpi), 1) << id;
      EXPECT_NEAR(now.top, MulDiv(was.top, dpi, systemDpi), 1) << id;
      EXPECT_NEAR(now.right - now.left, MulDiv(was.right - was.left, dpi, systemDpi), 2) << id;
      EXPECT_NEAR(now.bottom - now.top, MulDiv(was.bottom - was.top, dpi, systemDpi), 2) << id;
    }
    EXPECT_EQ(testing_support::FontHeight(Control(IDC_BTNFIND)), MulDiv(fontAtStart, dpi, systemDpi));
    EXPECT_EQ(find.CompactHeight(), Height());
  }
  // Grown to show the list at 192 DPI, then moved back: the compact height is
  // the first one again, and the window grows by the list and its gap.
  SendMessageA(Control(IDC_OPTALLNOTES), BM_CLICK, 0, 0);
  Pump();
  const int grownAt192 = Height();
  EXPECT_GT(grownAt192, find.CompactHeight());
  RECT grownFrame = testing_support::WindowRect(find.hwnd());
  RECT back = testing_support::SuggestedRect(grownFrame, 192, systemDpi);
  testing_support::SendDpiChange(find.hwnd(), systemDpi, back);
  Pump();
  EXPECT_NEAR(find.CompactHeight(), compactAtStart, 2);
  for (int id : ids) {
    RECT now = PlaceInParent(Control(id)), was = placesAtStart[id];
    EXPECT_NEAR(now.left, was.left, 1) << id;
    EXPECT_NEAR(now.top, was.top, 1) << id;
  }
  EXPECT_EQ(testing_support::FontHeight(Control(IDC_BTNFIND)), fontAtStart);
}

}  // namespace
}  // namespace jotterwk

#include "jotterwk/desktop/main_layout.h"

#include <gtest/gtest.h>

#include <map>
#include <utility>

namespace jotterwk {
namespace {

using Placed = std::map<std::pair<MainControl, LayoutEdge>, double>;
using C = MainControl;
using E = LayoutEdge;

// The designed controls' sizes, for a window of the given inside at 96 DPI.
LayoutInput Designed(double insideWidth, double insideHeight) {
  LayoutInput input{insideWidth, insideHeight, 96, {}, {}, {}, {}, {}, {}};
  for (const ControlPlace& place : DesignedLayout(insideWidth, insideHeight)) {
    LayoutSize size{place.width, place.height};
    if (place.control == C::btnNew) input.btnNew = size;
    if (place.control == C::btnSave) input.btnSave = size;
    if (place.control == C::btnDelete) input.btnDelete = size;
    if (place.control == C::imgAbout) input.imgAbout = size;
    if (place.control == C::lblCount) input.lblCount = size;
    if (place.control == C::btnFirst) input.btnFirst = size;
  }
  return input;
}

Placed LaidOut(const LayoutInput& input) {
  Placed placed;
  for (const LayoutStep& step : MainLayout(input)) placed[{step.control, step.edge}] = step.value;
  return placed;
}

TEST(MainLayout, DesignedSizes) {
  // The designed window's inside: 298 by 245 pixels at 96 DPI.
  Placed placed = LaidOut(Designed(298, 245));
  const double b = 243, sw = 298;
  const std::pair<std::pair<C, E>, double> expected[] = {
      {{C::textNotes, E::Width}, sw - 2},  {{C::textNotes, E::Height}, b - 45.9}, {{C::btnNew, E::Top}, b - 17},
      {{C::btnSave, E::Top}, b - 17},      {{C::btnDelete, E::Top}, b - 17},      {{C::imgAbout, E::Top}, b - 18},
      {{C::lblCount, E::Top}, b - 17},     {{C::lblCount, E::Left}, sw - 69},     {{C::btnFirst, E::Left}, sw - 102},
      {{C::btnPrev, E::Left}, sw - 78},    {{C::btnNext, E::Left}, sw - 49},      {{C::btnLast, E::Left}, sw - 25},
  };
  ASSERT_EQ(placed.size(), std::size(expected));
  for (const auto& [where, value] : expected) EXPECT_NEAR(placed.at(where), value, 1e-9);
}

TEST(MainLayout, AVeryLowWindowKeepsTheEditorHeightAndBottomRowButFollowsTheWidth) {
  Placed placed = LaidOut(Designed(400, 47));  // B = 45, under 45.9
  ASSERT_EQ(placed.size(), 1u);
  EXPECT_EQ(placed.at({C::textNotes, E::Width}), 398);
}

TEST(MainLayout, TheLowestWindowThatStillLaysOutEverything) {
  Placed placed = LaidOut(Designed(400, 48));  // B = 46, the editor 0.1 pixels high
  EXPECT_EQ(placed.size(), 12u);
  EXPECT_NEAR(placed.at({C::textNotes, E::Height}), 0.1, 1e-9);
}

TEST(MainLayout, ANarrowWindowMovesTheButtonsLeftOfZero) {
  Placed placed = LaidOut(Designed(50, 245));
  EXPECT_EQ(placed.size(), 12u);
  EXPECT_EQ(placed.at({C::btnFirst, E::Left}), -52);
  EXPECT_EQ(placed.at({C::lblCount, E::Left}), -19);
}

TEST(MainLayout, AWindowNarrowerThanTheEditorMarginLaysOutNothing) {
  EXPECT_TRUE(MainLayout(Designed(1, 245)).empty());
}

TEST(MainLayout, FixedOffsetsScaleWithTheDpi) {
  LayoutInput input = Designed(596, 490);
  input.dpi = 192;
  input.btnNew = {82, 34};
  input.btnFirst = {50, 42};
  Placed placed = LaidOut(input);
  EXPECT_EQ(placed.at({C::textNotes, E::Width}), 592);
  EXPECT_NEAR(placed.at({C::textNotes, E::Height}), 486 - 2.7 * 34, 1e-9);
  EXPECT_EQ(placed.at({C::btnFirst, E::Left}), 596 - 204);
  EXPECT_EQ(placed.at({C::btnNext, E::Left}), 596 - 98);
}

// The fixed offsets are whole pixels at every DPI (MulDiv's rounding): at 144
// DPI the 4.5-pixel gap left of < is 5 pixels, so < overlaps |< by 2.
TEST(MainLayout, FixedOffsetsAtTheCommonDpis) {
  struct Case {
    int dpi;
    double editorWidth, bottomTop, firstLeft, previousLeft, nextLeft;
  };
  const Case cases[] = {
      {96, 398, 400 - 2 - 17, 400 - 100 - 2, 400 - 75 - 3, 400 - 50 + 1},
      {144, 397, 400 - 3 - 17, 400 - 100 - 3, 400 - 75 - 5, 400 - 50 + 2},
      {192, 396, 400 - 4 - 17, 400 - 100 - 4, 400 - 75 - 6, 400 - 50 + 2},
  };
  for (const Case& c : cases) {
    LayoutInput input = Designed(400, 400);
    input.dpi = c.dpi;
    Placed placed = LaidOut(input);
    EXPECT_EQ(placed.at({C::textNotes, E::Width}), c.editorWidth) << c.dpi;
    EXPECT_EQ(placed.at({C::btnNew, E::Top}), c.bottomTop) << c.dpi;
    EXPECT_EQ(placed.at({C::btnFirst, E::Left}), c.firstLeft) << c.dpi;
    EXPECT_EQ(placed.at({C::btnPrev, E::Left}), c.previousLeft) << c.dpi;
    EXPECT_EQ(placed.at({C::btnNext, E::Left}), c.nextLeft) << c.dpi;
  }
}

}  // namespace
}  // namespace jotterwk

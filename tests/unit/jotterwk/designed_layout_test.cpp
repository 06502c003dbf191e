#include "jotterwk/desktop/designed_layout.h"

#include <gtest/gtest.h>

namespace jotterwk {
namespace {

ControlPlace PlaceOf(MainControl control, double width, double height) {
  for (const auto& place : DesignedLayout(width, height))
    if (place.control == control) return place;
  ADD_FAILURE() << "no place";
  return {};
}

TEST(MainDesignedLayout, RightEndAndBottomRowFollowTheInsideSize) {
  for (double sw : {290.0, 500.0}) {
    const double h = 220, b = h - 2;
    EXPECT_DOUBLE_EQ(PlaceOf(MainControl::btnFirst, sw, h).left, sw - 102);
    EXPECT_DOUBLE_EQ(PlaceOf(MainControl::btnPrev, sw, h).left, sw - 78);
    EXPECT_DOUBLE_EQ(PlaceOf(MainControl::btnNext, sw, h).left, sw - 49);
    EXPECT_DOUBLE_EQ(PlaceOf(MainControl::btnLast, sw, h).left, sw - 25);
    EXPECT_DOUBLE_EQ(PlaceOf(MainControl::lblCount, sw, h).left, sw - 69);
    EXPECT_DOUBLE_EQ(PlaceOf(MainControl::textNotes, sw, h).width, sw - 2);
    EXPECT_NEAR(PlaceOf(MainControl::textNotes, sw, h).height, b - 45.9, 1e-9);
    for (auto control : {MainControl::btnNew, MainControl::btnSave, MainControl::btnDelete, MainControl::imgAbout,
                         MainControl::lblCount}) {
      auto place = PlaceOf(control, sw, h);
      EXPECT_DOUBLE_EQ(place.top + place.height, b);
    }
  }
}

TEST(MainDesignedLayout, FixedPlacesAreAsDesigned) {
  struct Fixed {
    MainControl control;
    double left, width, height;
  };
  const Fixed fixed[] = {
      {MainControl::listGoTo, 2, 145, 21}, {MainControl::imgOnTop, 151, 21, 20}, {MainControl::btnNew, 2, 41, 17},
      {MainControl::btnSave, 48, 59, 17},  {MainControl::btnDelete, 113, 52, 17}, {MainControl::imgAbout, 176, 18, 18},
  };
  for (const auto& f : fixed) {
    auto place = PlaceOf(f.control, 300, 220);
    EXPECT_DOUBLE_EQ(place.left, f.left);
    EXPECT_DOUBLE_EQ(place.width, f.width);
    EXPECT_DOUBLE_EQ(place.height, f.height);
  }
  EXPECT_DOUBLE_EQ(PlaceOf(MainControl::textNotes, 300, 220).top, 26);
}

}  // namespace
}  // namespace jotterwk

#include "common/win32/dpi.h"

#include <gtest/gtest.h>

namespace {

// The values MulDiv(at96, dpi, 96) gives: halves go away from zero.
TEST(ScaleToDpi, RoundsAsMulDiv) {
  struct Case {
    int at96, dpi, pixels;
  };
  const Case cases[] = {
      {7, 96, 7},    {25, 192, 50},  {1, 144, 2},    {3, 144, 5},     {2, 144, 3},     {-3, 144, -5},
      {-1, 144, -2}, {1, 120, 1},    {2, 120, 3},    {17, 120, 21},   {0, 144, 0},     {-2, 120, -3},
      {145, 144, 218}, {1000000, 192, 2000000}, {21, 168, 37},
  };
  for (const Case& c : cases) EXPECT_EQ(win32::ScaleToDpi(c.at96, c.dpi), c.pixels) << c.at96 << " at " << c.dpi;
}

}  // namespace

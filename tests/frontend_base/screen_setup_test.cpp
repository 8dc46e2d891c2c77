// ClearArea and DrawSunkenFrame on the virtual screen.
#include <gtest/gtest.h>

#include <cstring>

#include "frontend/graphics_start.h"
#include "platform/graphics.h"
#include "platform/machine.h"
#include "tests/graphics/screen_fixture.h"

namespace {

using gtest_screen::count;
using gtest_screen::machine;
using gtest_screen::px;

class ScreenSetup : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(&machine().vram[0][0][0], nullptr);  // the machine exists before drawing
    gfx::init_graph();
    std::memset(machine().vram[0], 9, sizeof machine().vram[0]);
  }
};

TEST_F(ScreenSetup, ClearAreaClearsBothCornersInclusiveAndLeavesTheWholeScreen) {
  screen_setup::ClearArea(240, 35, 630, 326);
  EXPECT_EQ(count(0, 0, 639, 349, 0), 391 * 292);
  EXPECT_EQ(count(240, 35, 630, 326, 0), 391 * 292);
  // Drawing afterwards is relative to the screen and clipped only at its edges.
  gfx::set_colour(4);
  gfx::line(0, 26, 649, 26);
  EXPECT_EQ(px(0, 26), 4);
  EXPECT_EQ(px(639, 26), 4);
  EXPECT_EQ(count(0, 26, 639, 26, 4), 640);
}

TEST_F(ScreenSetup, ClearAreaKeepsTheFillStyle) {
  gfx::set_fill_style(gfx::kSolidFill, 13);
  screen_setup::ClearArea(250, 150, 455, 190);
  gfx::set_colour(14);
  gfx::rectangle(0, 0, 20, 20);
  gfx::flood_fill(5, 5, 14);
  EXPECT_EQ(px(5, 5), 13);
}

TEST_F(ScreenSetup, SunkenFrameLeavesTheInsideAndMeetsInTheDarkColour) {
  screen_setup::DrawSunkenFrame(235, 30, 635, 330);
  EXPECT_EQ(count(238, 33, 632, 327, 9), 395 * 295);  // untouched inside
  // The outline, light bottom and right, dark top and left.
  EXPECT_EQ(px(235, 30), 14);
  EXPECT_EQ(px(635, 330), 14);
  EXPECT_EQ(px(400, 329), 15);
  EXPECT_EQ(px(400, 328), 15);
  EXPECT_EQ(px(634, 200), 15);
  EXPECT_EQ(px(633, 200), 15);
  EXPECT_EQ(px(400, 31), 13);
  EXPECT_EQ(px(236, 200), 13);
  EXPECT_EQ(px(237, 200), 13);
  const int meet[][2] = {{634, 31}, {633, 32}, {236, 329}, {237, 328}};
  for (const auto& p : meet) EXPECT_EQ(px(p[0], p[1]), 13) << p[0] << "," << p[1];
  // Nothing outside the outer corners.
  EXPECT_EQ(px(234, 30), 9);
  EXPECT_EQ(px(636, 330), 9);
  EXPECT_EQ(px(400, 331), 9);
}

}  // namespace

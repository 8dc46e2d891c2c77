// The mouse layer over the machine's mouse driver: ranges, the show and hide
// count, press counting, the shared event record and the two pointer shapes.
#include <gtest/gtest.h>

#include "frontend/mouse.h"
#include "platform/machine.h"
#include "platform/mouse_driver.h"
#include "tests/support/test_machine.h"

namespace {

using test_machine::machine;

class Mouse : public ::testing::Test {
 protected:
  void SetUp() override {
    machine().mouse.present = 1;
    mouse::ResetMouse(status);
  }
  mouse::MouseStatus status{};
};

TEST_F(Mouse, ResetReportsTheDriverOrItsAbsence) {
  EXPECT_EQ(status.Present, 1);
  EXPECT_GT(status.ButtonCount, 0);
  EXPECT_EQ(machine().mouse.visibility, -1);
  machine().mouse.present = 0;
  mouse::ResetMouse(status);
  EXPECT_EQ(status.Present, 0);
}

TEST_F(Mouse, RangesMayBeGivenInEitherOrder) {
  struct Case {
    int16_t a, b;
  } cases[] = {{240, 630}, {630, 240}};
  for (const auto& c : cases) {
    mouse::SetMouseXRange(c.a, c.b);
    mouse::SetMouseYRange(c.b / 2, c.a / 2);
    EXPECT_EQ(machine().mouse.min_x, 240);
    EXPECT_EQ(machine().mouse.max_x, 630);
    EXPECT_EQ(machine().mouse.min_y, 120);
    EXPECT_EQ(machine().mouse.max_y, 315);
  }
  mouse::MoveMouse(10, 400);
  mouse::ReadMouse(mouse::Event);
  EXPECT_EQ(mouse::Event.X, 240);
  EXPECT_EQ(mouse::Event.Y, 315);
  EXPECT_EQ(mouse::MinOf(-3, 2), -3);
  EXPECT_EQ(mouse::MaxOf(-3, 2), 2);
}

TEST_F(Mouse, TwoHidesNeedTwoShowsAndShowStopsAtVisible) {
  mouse::ShowMouse();
  mouse::ShowMouse();  // already visible: no change
  EXPECT_EQ(machine().mouse.visibility, 0);
  mouse::HideMouse();
  mouse::HideMouse();
  mouse::ShowMouse();
  EXPECT_LT(machine().mouse.visibility, 0);
  mouse::ShowMouse();
  EXPECT_EQ(machine().mouse.visibility, 0);
}

TEST_F(Mouse, PressesAreCountedUntilAskedAndReadMouseKeepsTheCount) {
  mouse::MoveMouse(100, 50);
  vpc::mouse_button(0, true);
  vpc::mouse_button(0, false);
  mouse::MoveMouse(120, 60);
  vpc::mouse_button(0, true);
  vpc::mouse_button(0, false);
  vpc::mouse_button(1, true);  // another button is counted on its own
  mouse::MoveMouse(300, 200);

  mouse::ReadButtonPress(0, mouse::Event);
  EXPECT_EQ(mouse::Event.Count, 2);
  EXPECT_EQ(mouse::Event.X, 120);  // where the last press was
  EXPECT_EQ(mouse::Event.Y, 60);
  EXPECT_EQ(mouse::Event.Buttons, 2);  // the right button is still held

  mouse::ReadMouse(mouse::Event);
  EXPECT_EQ(mouse::Event.Count, 2);  // untouched
  EXPECT_EQ(mouse::Event.X, 300);
  EXPECT_EQ(mouse::Event.Y, 200);

  mouse::ReadButtonPress(0, mouse::Event);
  EXPECT_EQ(mouse::Event.Count, 0);
  EXPECT_EQ(mouse::Event.X, 120);  // still the last press made before
  EXPECT_EQ(mouse::Event.Y, 60);

  mouse::ReadButtonRelease(0, mouse::Event);
  EXPECT_EQ(mouse::Event.Count, 2);
  mouse::ReadButtonPress(1, mouse::Event);
  EXPECT_EQ(mouse::Event.Count, 1);
  vpc::mouse_button(1, false);
}

// Whether the pointer image shows colour 15 at (x, y) of its 16 x 16 cell
// over a colour-0 screen: (0 AND screen mask) XOR cursor mask.
bool lit(int x, int y) { return machine().mouse.masks[16 + y] & (0x8000 >> x); }
bool transparent(int x, int y) {
  return (machine().mouse.masks[y] & (0x8000 >> x)) && !lit(x, y);
}

TEST_F(Mouse, AimCursorHotSpotIsOnTheBarLeftOfTheMiddle) {
  mouse::UseAimCursor();
  EXPECT_EQ(machine().mouse.hot_x, 7);
  EXPECT_EQ(machine().mouse.hot_y, 4);
  EXPECT_TRUE(lit(7, 4));
  EXPECT_TRUE(lit(8, 4));
  EXPECT_TRUE(lit(3, 4));
  EXPECT_TRUE(lit(12, 4));
  EXPECT_FALSE(lit(2, 4));
  EXPECT_TRUE(lit(7, 1));
  EXPECT_TRUE(lit(7, 7));
  EXPECT_FALSE(lit(6, 1));
  for (int y = 9; y < 16; ++y)
    for (int x = 0; x < 16; ++x) EXPECT_TRUE(transparent(x, y)) << x << "," << y;
}

TEST_F(Mouse, HandCursorPointsWithItsFingerTop) {
  mouse::UseHandCursor();
  EXPECT_EQ(machine().mouse.hot_x, 5);
  EXPECT_EQ(machine().mouse.hot_y, 0);
  EXPECT_TRUE(lit(3, 0));   // the finger's outline row
  EXPECT_TRUE(lit(6, 0));
  EXPECT_FALSE(lit(4, 1));  // black inside the finger
  EXPECT_FALSE(transparent(4, 1));
  EXPECT_TRUE(transparent(0, 0));
  for (int x = 0; x < 16; ++x) EXPECT_TRUE(lit(x, 15));  // the closing row
}

}  // namespace

// The date and time box texts and the menu's hit-test bands.
#include <gtest/gtest.h>

#include "frontend/clock_boxes.h"
#include "frontend/main_screen.h"

namespace {

TEST(ClockBoxText, TimeFoldsToATwelveHourDial) {
  struct Case {
    uint8_t h, m, s;
    const char* text;
  };
  const Case cases[] = {
      {0, 30, 15, "00:30:15"}, {9, 5, 7, "09:05:07"},   {12, 0, 0, "12:00:00"},
      {12, 59, 59, "12:59:59"}, {13, 5, 0, "01:05:00"}, {23, 59, 59, "11:59:59"},
      {1, 0, 0, "01:00:00"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(clock_boxes::TimeBoxText(c.h, c.m, c.s), c.text);
  }
}

TEST(ClockBoxText, DateHasTwoDigitMonthAndDay) {
  EXPECT_EQ(clock_boxes::DateBoxText(1993, 1, 5), "01/05/1993");
  EXPECT_EQ(clock_boxes::DateBoxText(1991, 12, 25), "12/25/1991");
  EXPECT_EQ(clock_boxes::DateBoxText(2099, 10, 31), "10/31/2099");
}

TEST(HitBands, BoundsAreStrict) {
  using main_screen::Column;
  // Columns: outlines and the gap between them select nothing.
  for (int16_t x : {0, 10, 100, 105, 110, 200, 201, 300}) {
    EXPECT_EQ(main_screen::ColumnAt(x), Column::None) << x;
  }
  EXPECT_EQ(main_screen::ColumnAt(11), Column::Left);
  EXPECT_EQ(main_screen::ColumnAt(99), Column::Left);
  EXPECT_EQ(main_screen::ColumnAt(111), Column::Right);
  EXPECT_EQ(main_screen::ColumnAt(199), Column::Right);
  // Rows: every button's top and bottom outline and the gaps select nothing.
  for (int16_t y : {0, 35, 50, 52, 55, 70, 75, 90, 95, 110, 115, 130, 131, 200}) {
    EXPECT_EQ(main_screen::CommandAt(Column::Left, y), 0) << y;
    EXPECT_EQ(main_screen::CommandAt(Column::Right, y), 0) << y;
  }
  for (int16_t row = 1; row <= 5; ++row) {
    for (int16_t y : {static_cast<int16_t>(20 * row + 16), static_cast<int16_t>(20 * row + 29)}) {
      EXPECT_EQ(main_screen::CommandAt(Column::Left, y), row) << y;
      EXPECT_EQ(main_screen::CommandAt(Column::Right, y), row + 5) << y;
      EXPECT_EQ(main_screen::CommandAt(Column::None, y), 0) << y;
    }
  }
}

TEST(HitBands, MenuTableMatchesTheBands) {
  // Each button's label position lies inside the bands of its own command.
  for (int16_t k = 1; k <= 10; ++k) {
    const main_screen::MenuButton& b = main_screen::kMenu[k - 1];
    EXPECT_EQ(main_screen::CommandAt(main_screen::ColumnAt(b.X + 45), b.Y + 7), k) << b.Label;
    EXPECT_EQ(std::string(b.Label).size(), 10u) << b.Label;
  }
}

}  // namespace

// Characters at text cells: the BIOS character service in graphics and text
// mode, and the text-output layer on both of its routes.
#include <string>

#include "platform/font.h"
#include "platform/textout.h"
#include "platform/video_bios.h"
#include "tests/graphics/screen_fixture.h"

namespace {

using gtest_screen::count;
using gtest_screen::fill_page;
using gtest_screen::machine;
using gtest_screen::px;
using TextCells = gtest_screen::Screen;

// The 8 x 14 cell of column c, row r (from 1) shows ch in colour on colour 0.
void expect_cell(int c, int r, char ch, uint8_t colour) {
  const uint8_t* g = font::glyph14(static_cast<uint8_t>(ch));
  for (int y = 0; y < 14; ++y)
    for (int x = 0; x < 8; ++x) {
      bool on = g[y] & (0x80 >> x);
      ASSERT_EQ(px(8 * (c - 1) + x, 14 * (r - 1) + y), on ? colour : 0)
          << "cell " << c << "," << r << " pixel " << x << "," << y;
    }
}

TEST_F(TextCells, BiosRouteWritesWholeCellsAtTheirPixelPlaces) {
  struct Case {
    int column, row;
  } cases[] = {{1, 1}, {40, 11}, {3, 13}, {80, 25}, {33, 12}};
  textout::set_bios_route(true);
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.column << "," << c.row);
    fill_page(9);
    textout::text_colour(12);
    textout::goto_xy(c.column, c.row);
    textout::write("M");
    expect_cell(c.column, c.row, 'M', 12);
    EXPECT_EQ(count(0, 0, 639, 349, 9), 640 * 350 - 8 * 14);  // nothing outside the cell
  }
  textout::set_bios_route(false);
}

TEST_F(TextCells, BiosRouteWrapsAfterColumn80AndLineEndsGoToColumn1) {
  textout::set_bios_route(true);
  textout::text_colour(15);
  textout::goto_xy(79, 3);
  textout::write("AB");
  textout::writeln("C");
  textout::write("D");
  expect_cell(79, 3, 'A', 15);
  expect_cell(80, 3, 'B', 15);
  expect_cell(1, 4, 'C', 15);
  expect_cell(1, 5, 'D', 15);
  uint8_t row, col;
  vpc::bios_get_cursor(0, &row, &col);
  EXPECT_EQ(row, 4);
  EXPECT_EQ(col, 1);
  // The shaded block of the name field and the blank of the end marker.
  textout::goto_xy(38, 8);
  textout::write(std::string(2, static_cast<char>(177)) + static_cast<char>(255));
  expect_cell(38, 8, static_cast<char>(177), 15);
  EXPECT_GT(count(296, 98, 311, 111, 15), 50);
  EXPECT_EQ(count(312, 98, 319, 111, 0), 8 * 14);
  textout::set_bios_route(false);
}

// Every byte is one cell: a line feed or carriage return inside a text (a
// name read from a file) is painted as its glyph and moves nothing; only
// writeln's line end starts a row. Past the last row nothing is painted.
TEST_F(TextCells, BiosRouteTakesControlCodesAsCharactersAndStopsAtTheLastRow) {
  textout::set_bios_route(true);
  textout::text_colour(12);
  fill_page(9);
  textout::goto_xy(3, 13);
  textout::write("G" + std::string(6, '\n') + "\r" + std::string(6, '\n') + "H");
  expect_cell(3, 13, 'G', 12);
  for (int c = 4; c <= 9; ++c) expect_cell(c, 13, '\n', 12);
  expect_cell(10, 13, '\r', 12);
  expect_cell(17, 13, 'H', 12);
  EXPECT_EQ(count(0, 0, 639, 349, 9), 640 * 350 - 15 * 8 * 14);  // one row, fifteen cells
  uint8_t row, col;
  vpc::bios_get_cursor(0, &row, &col);
  EXPECT_EQ(row, 12);
  EXPECT_EQ(col, 17);

  fill_page(9);
  textout::goto_xy(79, 25);
  textout::write("ABC");
  textout::writeln("D");
  textout::writeln("E");
  textout::write("F");
  expect_cell(79, 25, 'A', 12);
  expect_cell(80, 25, 'B', 12);
  EXPECT_EQ(count(0, 0, 639, 349, 9), 640 * 350 - 2 * 8 * 14) << "C to F lie below the screen";
  vpc::bios_get_cursor(0, &row, &col);
  EXPECT_EQ(row, 25);
  EXPECT_EQ(col, 1);
  textout::set_bios_route(false);
}

TEST_F(TextCells, BiosWriteCharInTextModeStoresCharacterAndAttribute) {
  gfx::close_graph();
  vpc::bios_set_cursor(0, 24, 78);
  vpc::bios_write_char('x', 0, 0x1E, 3);  // the third copy would lie past the screen
  EXPECT_EQ(machine().text_chars[24][78], 'x');
  EXPECT_EQ(machine().text_attrs[24][79], 0x1E);
  uint8_t row, col;
  vpc::bios_get_cursor(0, &row, &col);
  EXPECT_EQ(row, 24);
  EXPECT_EQ(col, 78);  // the cursor does not move
}

TEST_F(TextCells, TextScreenRouteStoresEchoesAndScrolls) {
  gfx::close_graph();
  textout::set_bios_route(false);
  textout::text_colour(15);
  testing::internal::CaptureStdout();
  textout::clear_screen();
  textout::goto_xy(20, 12);
  textout::writeln("Sorry - Requires mouse.");
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(out, "Sorry - Requires mouse.\n");  // no escape codes: not a terminal
  EXPECT_EQ(std::string(reinterpret_cast<char*>(&machine().text_chars[11][19]), 23),
            "Sorry - Requires mouse.");
  EXPECT_EQ(machine().text_attrs[11][19] & 0x0F, 15);
  EXPECT_EQ(machine().cursor_row, 12);
  EXPECT_EQ(machine().cursor_col, 0);

  // Writing on the last row's line end moves everything up by one row.
  testing::internal::CaptureStdout();
  textout::goto_xy(1, 25);
  textout::writeln("bottom");
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(std::string(reinterpret_cast<char*>(&machine().text_chars[23][0]), 6), "bottom");
  EXPECT_EQ(std::string(reinterpret_cast<char*>(&machine().text_chars[10][19]), 5), "Sorry");
  EXPECT_EQ(machine().text_chars[24][0], ' ');
  EXPECT_EQ(machine().cursor_row, 24);
}

TEST_F(TextCells, GotoXyIgnoresCellsOffTheScreen) {
  textout::goto_xy(5, 6);
  textout::goto_xy(0, 3);
  textout::goto_xy(81, 3);
  textout::goto_xy(3, 26);
  EXPECT_EQ(machine().cursor_row, 5);
  EXPECT_EQ(machine().cursor_col, 4);
}

}  // namespace

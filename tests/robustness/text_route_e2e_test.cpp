// Text with control codes on the graphics screen: a picture file's name line
// may hold line feeds (only a carriage return ends it). Loaded, the name is
// shown in the info panel one cell per character, on its own row, and
// nothing lands below the panel.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/e2e.h"
#include "tests/support/menu_script.h"
#include "tests/support/screen_cells.h"
#include "tests/support/screen_compare.h"

using namespace menu_script;

namespace {

TEST(TextRoute, LineFeedsInALoadedNameStayOnTheNamesRow) {
  e2e::Scratch dir("text-route");
  const std::string name = "G" + std::string(13, '\n') + "H";
  dir.write("LF.QLP", name +
                          "\r\nM-QUADBD\r\n3/7/1992\r\n-2.00000000000000E+0000\r\n 1.00000000000000E+0000\r\n"
                          " 0.00000000000000E+0000\r\n-1.50000000000000E+0000\r\n 1.50000000000000E+0000\r\n"
                          " 0.00000000000000E+0000\r\n48\r\n" +
                          std::string(391 * 291, '\x05'));
  e2e::RunResult r = RunFrontEnd(dir, kHead + Dump(dir, "before.pgm") + kLoadButton + PickTyped("lf") +
                                          Dump(dir, "after.pgm") + kExitButton);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  e2e::Screen before = e2e::read_pgm(dir.path("before.pgm"));
  e2e::Screen after = e2e::read_pgm(dir.path("after.pgm"));
  ASSERT_TRUE(before.ok());
  ASSERT_TRUE(after.ok());
  // Row 13 of the panel: the label and all fifteen characters, a cell each.
  EXPECT_EQ(screen_cells::CellMismatches(after, 3, 13, "File ----- " + name, 12), 0);
  // The next row shows the date, not a line-fed "H".
  EXPECT_EQ(screen_cells::CellMismatches(after, 3, 14, "Date ----- 3/7/1992", 12), 0);
  // Below the panel and the drawing area (from the frames' lower bevels
  // down to the bottom line) nothing changed.
  EXPECT_EQ(screen_compare::Differences(before, after, 0, 327, 639, 349), 0);
}

}  // namespace

// Reference rendering in a private machine of the test process.
#include "tests/support/reference_screen.h"

#include <cstdlib>
#include <cstring>

#include "platform/graphics.h"
#include "platform/machine.h"
#include "platform/video_bios.h"

namespace reference_screen {

namespace {

// Draws the expected text into a machine owned by the test process and compares its pixels with a
// dumped screen. The machine is made on first use and shared by all functions here, so drawings
// add up until Clear wipes them. A test therefore clears, draws with Cells or Font, then counts
// mismatches.
vpc::Machine* Machine() {
  static vpc::Machine* m = [] {
    vpc::Machine* created = vpc::create_machine();
    // The programs the tests run must make their own machines.
    unsetenv("VPC_MACHINE_FD");
    created->headless = 1;
    gfx::init_graph();
    return created;
  }();
  return m;
}

}  // namespace

void Clear() {
  vpc::Machine* m = Machine();
  std::memset(m->vram[0], 0, sizeof m->vram[0]);
}

void Cells(int column, int row, const std::string& text, int colour) {
  Machine();
  for (size_t i = 0; i < text.size(); ++i) {
    // Columns and rows count from 1 here but from 0 in the BIOS. Writing a character leaves the
    // cursor in place, so it is set for each one.
    vpc::bios_set_cursor(0, static_cast<uint8_t>(row - 1),
                         static_cast<uint8_t>(column - 1 + static_cast<int>(i)));
    vpc::bios_write_char(static_cast<uint8_t>(text[i]), 0, static_cast<uint8_t>(colour), 1);
  }
}

void Font(int x, int y, const std::string& text, int colour, int size) {
  Machine();
  gfx::set_active_page(0);
  gfx::set_colour(colour);
  gfx::set_text_style(0, gfx::kHorizontal, size);
  gfx::out_text_xy(x, y, text);
}

uint8_t At(int x, int y) { return Machine()->vram[0][y][x]; }

int Mismatches(const e2e::Screen& screen, int x1, int y1, int x2, int y2) {
  int count = 0;
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x)
      if (screen.at(x, y) != At(x, y)) ++count;
  return count;
}

int ColourMismatches(const e2e::Screen& screen, int x1, int y1, int x2, int y2,
                     int screen_colour, int reference_colour) {
  // Counts pixels where just one side has its colour, corners included. With colours 15 and 7, the
  // pairs 15/7 and 3/4 agree, while 15/0 counts.
  int count = 0;
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x)
      if ((screen.at(x, y) == screen_colour) != (At(x, y) == reference_colour)) ++count;
  return count;
}

}  // namespace reference_screen

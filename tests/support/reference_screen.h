// A private machine in the test process, used to render the texts a screen
// is expected to show with the same fonts, so that a dump can be compared
// with them cell by cell.
#pragma once

#include <cstdint>
#include <string>

#include "tests/support/e2e.h"

namespace reference_screen {

// Creates the machine on first use (graphics mode, page 0 all colour 0) and
// clears page 0 to colour 0.
void Clear();
// Text at 8 x 14 cells (column, row from 1) in `colour` on colour 0.
void Cells(int column, int row, const std::string& text, int colour);
// Text in the 8 x 8 font (size 1 or 2) with its top-left corner at (x, y);
// only the glyph pixels are painted.
void Font(int x, int y, const std::string& text, int colour, int size);
// Pixel of the reference page 0.
uint8_t At(int x, int y);
// Pixels of the rectangle (corners inclusive) where the dump differs from
// the reference.
int Mismatches(const e2e::Screen& screen, int x1, int y1, int x2, int y2);
// Pixels of the rectangle where the dump has `screen_colour` and the
// reference has not `reference_colour`, or the other way round: for text
// drawn over a coloured background.
int ColourMismatches(const e2e::Screen& screen, int x1, int y1, int x2, int y2,
                     int screen_colour, int reference_colour);

}  // namespace reference_screen

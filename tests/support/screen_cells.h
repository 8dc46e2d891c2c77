// The 8 x 14 text cells of a dumped screen (column and row from 1), against
// the system's 14-line font: text in one colour on colour 0.
#pragma once

#include <string>

#include "tests/support/e2e.h"

namespace screen_cells {

// Pixels of the cells from (column, row) on that differ from `text` in
// `colour` on colour 0.
int CellMismatches(const e2e::Screen& s, int column, int row, const std::string& text, int colour);

// The characters of `count` cells from (column, row) on, read back in
// `colour` on colour 0; a cell that matches no glyph in those colours reads
// as '#'.
std::string CellText(const e2e::Screen& s, int column, int row, int count, int colour);

}  // namespace screen_cells

// The text cells of a dumped screen against the 14-line font.
#include "tests/support/screen_cells.h"

#include <cstdint>

#include "platform/font.h"

namespace screen_cells {

// Compares a dump with the 14-line glyphs pixel by pixel; CellText reads a character by trying
// codes until CellMismatches returns 0.
int CellMismatches(const e2e::Screen& s, int column, int row, const std::string& text, int colour) {
  int wrong = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const uint8_t* glyph = font::glyph14(static_cast<uint8_t>(text[i]));
    // Cells count from 1: column 3, row 13 starts at pixel (16, 168).
    int x0 = 8 * (column - 1 + static_cast<int>(i)), y0 = 14 * (row - 1);
    for (int y = 0; y < 14; ++y)
      for (int x = 0; x < 8; ++x) {
        // Bit 7 is the leftmost pixel, so x = 7 tests 0x01.
        int expected = (glyph[y] & (0x80 >> x)) ? colour : 0;
        wrong += s.at(x0 + x, y0 + y) != expected;
      }
  }
  return wrong;
}

std::string CellText(const e2e::Screen& s, int column, int row, int count, int colour) {
  std::string text;
  for (int i = 0; i < count; ++i) {
    char found = '#';
    // The lowest matching code wins; a real '#' reads like no match.
    for (int code = 32; code < 127; ++code) {
      if (CellMismatches(s, column + i, row, std::string(1, static_cast<char>(code)), colour) == 0) {
        found = static_cast<char>(code);
        break;
      }
    }
    text += found;
  }
  return text;
}

}  // namespace screen_cells

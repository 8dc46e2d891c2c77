// BIOS video function 09h: characters at the cursor. In text mode the
// character and attribute go into the text screen; in the EGA graphics mode
// each character paints its whole 8 x 14 cell of the page, glyph in the
// colour's low four bits on colour 0.
#include <cstring>

#include "platform/font.h"
#include "platform/machine.h"
#include "platform/video_bios.h"

namespace vpc {

void bios_write_char(uint8_t ch, uint8_t page, uint8_t attr, uint16_t count) {
  Machine* m = machine();
  if (m == nullptr) return;
  MachineLock lock;
  int row = m->cursor_row, col = m->cursor_col;
  // The copies run on along the row and into the next ones; whatever would
  // lie past the last cell of the screen is dropped.
  for (uint16_t i = 0; i < count; ++i, ++col) {
    if (col >= kTextColumns) {
      col = 0;
      ++row;
    }
    if (row >= kTextRows) break;
    if (m->mode == VideoMode::Text) {
      m->text_chars[row][col] = ch;
      m->text_attrs[row][col] = attr;
      continue;
    }
    if (page >= kPages) break;
    const uint8_t* g = font::glyph14(ch);
    uint8_t c = attr & 0x0F;
    for (int r = 0; r < font::kHeight14; ++r) {
      uint8_t* line = &m->vram[page][row * font::kHeight14 + r][col * font::kWidth];
      for (int b = 0; b < font::kWidth; ++b) line[b] = (g[r] & (0x80 >> b)) ? c : 0;
    }
  }
  ++m->frame_serial;
}

}  // namespace vpc

// BIOS video services (interrupt 10h) over the machine block: mode, cursor,
// dots and palette. Characters are written by the text service (bios_text).
#include "platform/video_bios.h"

#include <atomic>
#include <cstring>

#include "platform/machine.h"

namespace vpc {

namespace {

void bump_frame(Machine& m) { std::atomic_ref<uint32_t>(m.frame_serial).fetch_add(1, std::memory_order_relaxed); }

void clear_text(Machine& m) {
  std::memset(m.text_chars, ' ', sizeof m.text_chars);
  std::memset(m.text_attrs, 0x07, sizeof m.text_attrs);
  m.cursor_row = m.cursor_col = 0;
}

// A colour number 0..15 as the EGA palette value that shows it (rgbRGB).
uint8_t colour_to_ega(uint8_t c) { return static_cast<uint8_t>((c & 7) | ((c & 8) << 1)); }

}  // namespace

void bios_set_mode(uint8_t mode) {
  Machine* m = machine();
  if (!m) return;
  const bool keep = mode & 0x80;  // bit 7: keep display memory
  const uint8_t number = mode & 0x7F;
  MachineLock lock;
  if (number == 0x10) {
    m->mode = VideoMode::Graphics;
    if (!keep) std::memset(m->vram, 0, sizeof m->vram);
  } else if (number <= 0x03 || number == 0x07) {
    m->mode = VideoMode::Text;
    if (!keep) clear_text(*m);
  } else {
    return;  // a mode this adapter does not offer: nothing changes
  }
  m->shown_page = 0;
  set_default_ega_palette(*m);
  m->border = 0;
  m->cursor_row = m->cursor_col = 0;
  bump_frame(*m);
}

void bios_set_cursor(uint8_t, uint8_t row, uint8_t col) {
  Machine* m = machine();
  if (!m) return;
  MachineLock lock;
  m->cursor_row = row;
  m->cursor_col = col;
}

void bios_get_cursor(uint8_t, uint8_t* row, uint8_t* col) {
  Machine* m = machine();
  if (!m) {
    *row = *col = 0;
    return;
  }
  MachineLock lock;
  *row = m->cursor_row;
  *col = m->cursor_col;
}

// Function 0Bh, identifier 0: the border colour, and in graphics modes the
// background (palette register 0) as well. Identifier 1 chooses between the
// palettes of the four-colour modes, which this adapter does not offer.
void bios_set_palette(uint8_t id, uint8_t value) {
  Machine* m = machine();
  if (!m || id != 0) return;
  MachineLock lock;
  const uint8_t ega = colour_to_ega(value & 0x0F);
  m->border = ega;
  if (m->mode == VideoMode::Graphics) m->palette[0] = ega;
  bump_frame(*m);
}

void bios_write_dot(uint8_t page, int16_t col, int16_t row, uint8_t colour) {
  Machine* m = machine();
  if (!m || page >= kPages || col < 0 || row < 0 || col >= kScreenWidth || row >= kScreenHeight) return;
  uint8_t& px = m->vram[page][row][col];
  if (colour & 0x80) px = static_cast<uint8_t>((px ^ colour) & 0x0F);  // bit 7: XOR with the dot
  else px = colour & 0x0F;
  bump_frame(*m);
}

uint8_t bios_read_dot(uint8_t page, int16_t col, int16_t row) {
  Machine* m = machine();
  if (!m || page >= kPages || col < 0 || row < 0 || col >= kScreenWidth || row >= kScreenHeight) return 0;
  return m->vram[page][row][col] & 0x0F;
}

void bios_set_palette_register(uint8_t index, uint8_t value) {
  Machine* m = machine();
  if (!m) return;
  MachineLock lock;
  if (index < 16) m->palette[index] = value & 0x3F;
  else if (index == 0x11) m->border = value & 0x3F;
  bump_frame(*m);
}

void bios_set_border(uint8_t value) {
  Machine* m = machine();
  if (!m) return;
  MachineLock lock;
  m->border = value & 0x3F;
  bump_frame(*m);
}

}  // namespace vpc

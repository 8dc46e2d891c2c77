// BIOS video services (interrupt 10h) over the machine block: mode, dots,
// cursor, characters and the palette.
#pragma once

#include <cstdint>

namespace vpc {

void bios_set_mode(uint8_t mode);                                      // function 00h
void bios_set_cursor(uint8_t page, uint8_t row, uint8_t col);          // function 02h, 0-based
void bios_get_cursor(uint8_t page, uint8_t* row, uint8_t* col);        // function 03h
// Function 09h: writes `count` copies of ch with attribute/colour at the
// cursor, which does not move. In graphics mode the 8 x 14 cell is painted
// with the colour (low four bits) on colour 0.
void bios_write_char(uint8_t ch, uint8_t page, uint8_t attr, uint16_t count);
void bios_set_palette(uint8_t id, uint8_t value);                      // function 0Bh
void bios_write_dot(uint8_t page, int16_t col, int16_t row, uint8_t colour);  // function 0Ch
uint8_t bios_read_dot(uint8_t page, int16_t col, int16_t row);        // function 0Dh
// Function 10h subfunction 00h/01h/02h: one palette register, border, all.
void bios_set_palette_register(uint8_t index, uint8_t value);
void bios_set_border(uint8_t value);

}  // namespace vpc

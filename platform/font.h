// The two bitmap fonts of the virtual PC: 8 x 8 (the graphics library's
// default font) and 8 x 14 (the BIOS character cells of the EGA graphics
// mode). One byte per glyph row, bit 7 the leftmost pixel; indexed by
// code-page-437 code. Codes without a glyph are blank.
#pragma once

#include <cstdint>

namespace font {

constexpr int kWidth = 8;
constexpr int kHeight8 = 8;
constexpr int kHeight14 = 14;

const uint8_t* glyph8(uint8_t code);   // kHeight8 rows
const uint8_t* glyph14(uint8_t code);  // kHeight14 rows

}  // namespace font

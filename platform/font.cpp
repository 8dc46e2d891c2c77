// Glyph tables generated at build time from the console fonts (see fontgen).
#include "platform/font.h"

namespace font {
namespace {
#include "font_glyphs.inc"
}  // namespace

const uint8_t* glyph8(uint8_t code) { return kGlyphs8[code]; }
const uint8_t* glyph14(uint8_t code) { return kGlyphs14[code]; }

}  // namespace font

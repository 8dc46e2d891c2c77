// Pictures of the shown page: a PGM of palette indices, a PNG as shown.
#pragma once

#include <cstdint>
#include <string>

#include "platform/machine.h"

namespace vpc {

// Binary PGM (P5), 640 x 350, maxval 15: the shown page's palette indices,
// no pointer. False if the file cannot be written.
bool write_pgm_dump(const std::string& path);
// PNG of the shown page with its palette applied (EGA levels 0, 85, 170, 255)
// and the pointer if it is visible.
bool write_png_screenshot(const std::string& path);
// The picture as the monitor shows it: the shown page (or the text screen in
// text mode: black) with the palette applied and, if `with_pointer` and the
// pointer is visible in graphics mode, the pointer composited from the mouse
// driver's masks. `rgb` holds 640 * 350 * 3 bytes. Shared by the window.
void render_shown_page_rgb(unsigned char* rgb, bool with_pointer);
// Puts the pointer onto a picture of palette indices as the monitor shows
// it, when the driver's state says it is visible: (pixel AND screen mask)
// XOR cursor mask, at the position less the hot spot. Shared by the window.
void composite_pointer(uint8_t (*indices)[kScreenWidth], const MouseDriverState& mouse);
// The 80 x 25 text screen as 25 lines of text, trailing blanks cut.
bool write_text_dump(const std::string& path);
// RGB of an EGA palette register value (rgbRGB bits).
void ega_colour_rgb(unsigned value, unsigned char rgb[3]);

}  // namespace vpc

// The graphics library the front end draws with: EGA 640 x 350, 16 colours,
// two pages, drawing into the machine's video memory. Coordinates are
// relative to the current viewport and clipped to it when clipping is on.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace gfx {

enum WriteMode { kCopyPut = 0, kXorPut = 1 };
enum FillPattern { kEmptyFill = 0, kSolidFill = 1 };
enum LineStyle { kSolidLine = 0 };
enum TextDirection { kHorizontal = 0 };

// Registers the built-in EGA/VGA driver. Negative when it is refused
// (vpc --no-graphics), else 0.
int register_driver();
// Enters 640 x 350 16-colour graphics with two pages: page 0 active and
// shown, default palette, viewport the whole screen, colour 15, solid lines
// and fill, copy mode, default font at size 1, current point (0, 0).
void init_graph();
// Leaves graphics: back to the text mode that was active before.
void close_graph();
// Clears the active page to colour 0 and resets the viewport to the screen.
void clear_device();

void set_viewport(int x1, int y1, int x2, int y2, bool clip);
// Fills the viewport with colour 0 and moves the current point to its corner.
void clear_viewport();
void set_active_page(int page);
void set_visual_page(int page);

void set_colour(int colour);
int get_colour();
void set_line_style(LineStyle style, unsigned pattern, int thickness);
void set_write_mode(WriteMode mode);  // affects line and rectangle only

void line(int x1, int y1, int x2, int y2);  // both end points drawn
void rectangle(int x1, int y1, int x2, int y2);
// Circle with the 640 x 350 aspect: vertical radius r * 7750 / 10000.
void circle(int x, int y, int radius);
void move_to(int x, int y);

void set_fill_style(FillPattern pattern, int colour);
// Fills the 4-connected area around (x, y) bounded by the border colour.
void flood_fill(int x, int y, int border);

// Default 8 x 8 font; size 1 (8 x 8 per character) or 2 (16 x 16).
void set_text_style(int font, TextDirection direction, int size);
// Draws text with its top-left corner at (x, y) in the current colour; only
// the glyphs' set pixels are painted.
void out_text_xy(int x, int y, const std::string& text);

// Bytes an image of the rectangle needs (with its 4-byte header).
unsigned image_size(int x1, int y1, int x2, int y2);
void get_image(int x1, int y1, int x2, int y2, void* buffer);
void put_image(int x, int y, const void* buffer, WriteMode mode);

unsigned get_pixel(int x, int y);
void put_pixel(int x, int y, int colour);  // stores the low four bits

// Sets the 16 palette registers; a negative entry keeps that register. Also
// sets the border colour to 0.
void set_all_palette(const int8_t entries[16]);

}  // namespace gfx

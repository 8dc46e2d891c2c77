// Draws every glyph of both fonts on the virtual screen and writes it as a
// PNG: the 8 x 8 font at size 1 and 2 (graphics text at a pixel position) and
// the 8 x 14 BIOS character cells.  usage: font_sheet OUTPUT.png
#include <cstdio>
#include <string>

#include "platform/dump.h"
#include "platform/graphics.h"
#include "platform/machine.h"
#include "platform/textout.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: font_sheet OUTPUT.png\n");
    return 2;
  }
  if (!vpc::create_machine()) return 1;
  gfx::init_graph();
  gfx::clear_device();
  std::string codes;
  for (int c = 32; c <= 126; ++c) codes += static_cast<char>(c);
  codes += static_cast<char>(177);
  codes += static_cast<char>(255);
  codes += ']';  // shows where the blank of code 255 ends

  gfx::set_colour(12);
  gfx::out_text_xy(8, 4, "8 x 8, size 1");
  gfx::set_colour(15);
  for (size_t i = 0; i < codes.size(); i += 48)
    gfx::out_text_xy(8, 18 + static_cast<int>(i / 48) * 10, codes.substr(i, 48));

  gfx::set_colour(12);
  gfx::out_text_xy(8, 54, "8 x 8, size 2");
  gfx::set_colour(15);
  gfx::set_text_style(0, gfx::kHorizontal, 2);
  for (size_t i = 0; i < codes.size(); i += 36)
    gfx::out_text_xy(8, 68 + static_cast<int>(i / 36) * 20, codes.substr(i, 36));
  gfx::set_text_style(0, gfx::kHorizontal, 1);

  gfx::set_colour(12);
  gfx::out_text_xy(8, 136, "8 x 14 cells (BIOS), grey behind each row");
  // Rows 12 to 14 of the text cells on a grey band, so that the cells'
  // colour-0 background shows.
  gfx::set_viewport(0, 150, 639, 224, true);
  gfx::set_fill_style(gfx::kSolidFill, 7);
  gfx::flood_fill(0, 0, 14);  // nothing there is colour 14
  gfx::set_viewport(0, 0, 639, 349, true);
  textout::set_bios_route(true);
  textout::text_colour(15);
  for (size_t i = 0; i < codes.size(); i += 48) {
    textout::goto_xy(2, 12 + static_cast<int>(i / 48) * 2);
    textout::write(codes.substr(i, 48));
  }
  textout::text_colour(10);
  textout::goto_xy(2, 18);
  textout::write("Graphics board required - Program aborted.");
  textout::goto_xy(2, 19);
  textout::write(std::string(8, static_cast<char>(177)) + "  QUASILUMINA (V6.0)");
  return vpc::write_png_screenshot(argv[1]) ? 0 : 1;
}

// Pictures of the shown page: the renderer shared with the window (palette
// applied, pointer composited from the mouse driver's masks), PGM dumps of
// palette indices and PNG screenshots.
#include "platform/dump.h"

#include <png.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/machine.h"

namespace vpc {

void ega_colour_rgb(unsigned value, unsigned char rgb[3]) {
  // rgbRGB: bits 2,1,0 the strong red, green, blue; bits 5,4,3 the weak ones.
  static const unsigned char kLevels[4] = {0, 85, 170, 255};
  const unsigned strong[3] = {(value >> 2) & 1, (value >> 1) & 1, value & 1};
  const unsigned weak[3] = {(value >> 5) & 1, (value >> 4) & 1, (value >> 3) & 1};
  for (int i = 0; i < 3; ++i) rgb[i] = kLevels[strong[i] * 2 + weak[i]];
}

void render_shown_page_rgb(unsigned char* rgb, bool with_pointer) {
  Machine* m = machine();
  const size_t bytes = size_t{kScreenWidth} * kScreenHeight * 3;
  if (!m) {
    std::memset(rgb, 0, bytes);
    return;
  }
  uint8_t palette[16];
  MouseDriverState mouse;
  VideoMode mode;
  int page;
  {
    MachineLock lock;
    std::memcpy(palette, m->palette, sizeof palette);
    mouse = m->mouse;
    mode = m->mode;
    page = m->shown_page < kPages ? m->shown_page : 0;
  }
  if (mode != VideoMode::Graphics) {
    std::memset(rgb, 0, bytes);
    return;
  }
  unsigned char colours[16][3];
  for (int i = 0; i < 16; ++i) ega_colour_rgb(palette[i], colours[i]);
  for (int y = 0; y < kScreenHeight; ++y)
    for (int x = 0; x < kScreenWidth; ++x)
      std::memcpy(rgb + (static_cast<size_t>(y) * kScreenWidth + x) * 3, colours[m->vram[page][y][x] & 15], 3);
  if (!with_pointer || !mouse.present || mouse.visibility != 0) return;
  // (screen AND screen mask) XOR cursor mask, one mask bit for all four colour bits.
  for (int r = 0; r < 16; ++r) {
    const int y = mouse.y - mouse.hot_y + r;
    if (y < 0 || y >= kScreenHeight) continue;
    for (int c = 0; c < 16; ++c) {
      const int x = mouse.x - mouse.hot_x + c;
      if (x < 0 || x >= kScreenWidth) continue;
      const unsigned bit = 0x8000u >> c;
      const unsigned screen_mask = (mouse.masks[r] & bit) ? 15u : 0u;
      const unsigned cursor_mask = (mouse.masks[16 + r] & bit) ? 15u : 0u;
      const unsigned pixel = ((m->vram[page][y][x] & 15u) & screen_mask) ^ cursor_mask;
      std::memcpy(rgb + (static_cast<size_t>(y) * kScreenWidth + x) * 3, colours[pixel], 3);
    }
  }
}

bool write_pgm_dump(const std::string& path) {
  Machine* m = machine();
  if (!m) return false;
  int page = m->shown_page < kPages ? m->shown_page : 0;
  std::vector<unsigned char> pixels(size_t{kScreenWidth} * kScreenHeight);
  for (int y = 0; y < kScreenHeight; ++y)
    for (int x = 0; x < kScreenWidth; ++x) pixels[static_cast<size_t>(y) * kScreenWidth + x] = m->vram[page][y][x] & 15;
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  std::fprintf(f, "P5\n%d %d\n15\n", kScreenWidth, kScreenHeight);
  bool ok = std::fwrite(pixels.data(), 1, pixels.size(), f) == pixels.size();
  ok = std::fclose(f) == 0 && ok;
  return ok;
}

bool write_png_screenshot(const std::string& path) {
  std::vector<unsigned char> rgb(size_t{kScreenWidth} * kScreenHeight * 3);
  render_shown_page_rgb(rgb.data(), true);
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!png || !info) {
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
    return false;
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
    return false;
  }
  png_init_io(png, f);
  png_set_IHDR(png, info, kScreenWidth, kScreenHeight, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < kScreenHeight; ++y) png_write_row(png, rgb.data() + static_cast<size_t>(y) * kScreenWidth * 3);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return std::fclose(f) == 0;
}

}  // namespace vpc

namespace vpc {

bool write_text_dump(const std::string& path) {
  Machine* m = machine();
  if (!m) return false;
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  for (int r = 0; r < kTextRows; ++r) {
    char line[kTextColumns + 1];
    int len = 0;
    for (int c = 0; c < kTextColumns; ++c) {
      unsigned char ch = m->text_chars[r][c];
      line[c] = ch == 0 ? ' ' : static_cast<char>(ch);
      if (line[c] != ' ') len = c + 1;
    }
    line[len] = '\0';
    std::fprintf(f, "%s\n", line);
  }
  return std::fclose(f) == 0;
}

}  // namespace vpc

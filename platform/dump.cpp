// Pictures of the shown page: the renderer shared with the window (palette
// applied, pointer composited from the mouse driver's masks), PGM dumps of
// palette indices and PNG screenshots (the PNG library is loaded on first
// use, so that programs which never write one do not load it).
#include "platform/dump.h"

#include <dlfcn.h>
#include <png.h>

#include <cstdio>
#include <csetjmp>
#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/machine.h"

namespace vpc {

// Turns the machine's state into picture and text files. The renderer copies the page and draws
// the pointer into that copy as palette indices, then turns the indices into RGB through sixteen
// colours. The PNG writer takes its pixels from this renderer, while the PGM and text dumps read
// the machine's pages directly. Without a machine those two dumps return false, but the renderer
// gives a black picture.
void ega_colour_rgb(unsigned value, unsigned char rgb[3]) {
  // rgbRGB: bits 2,1,0 the strong red, green, blue; bits 5,4,3 the weak ones.
  static const unsigned char kLevels[4] = {0, 85, 170, 255};
  const unsigned strong[3] = {(value >> 2) & 1, (value >> 1) & 1, value & 1};
  const unsigned weak[3] = {(value >> 5) & 1, (value >> 4) & 1, (value >> 3) & 1};
  // The strong bit counts double: 14h has strong red and weak green, so it gives levels 2, 1 and
  // 0, that is 170, 85, 0.
  for (int i = 0; i < 3; ++i) rgb[i] = kLevels[strong[i] * 2 + weak[i]];
}

void composite_pointer(uint8_t (*indices)[kScreenWidth], const MouseDriverState& mouse) {
  if (!mouse.present || mouse.visibility != 0) return;
  // (screen AND screen mask) XOR cursor mask, one mask bit for all four colour bits.
  for (int r = 0; r < 16; ++r) {
    // Rows and columns off the screen are skipped one by one, so a pointer at the edge is clipped.
    // With x 2 and hot spot 5, columns 0 to 2 fall away and column 3 lands on pixel 0.
    const int y = mouse.y - mouse.hot_y + r;
    if (y < 0 || y >= kScreenHeight) continue;
    for (int c = 0; c < 16; ++c) {
      const int x = mouse.x - mouse.hot_x + c;
      if (x < 0 || x >= kScreenWidth) continue;
      // Bit 15 is the leftmost column.
      const unsigned bit = 0x8000u >> c;
      // Masks 0 to 15 are the screen mask, 16 to 31 the cursor mask. Screen 1 with cursor 0 keeps
      // the pixel, 0 with 0 gives index 0, 0 with 1 gives 15, and 1 with 1 inverts, so 5 becomes
      // 10.
      const unsigned screen_mask = (mouse.masks[r] & bit) ? 15u : 0u;
      const unsigned cursor_mask = (mouse.masks[16 + r] & bit) ? 15u : 0u;
      indices[y][x] = static_cast<uint8_t>(((indices[y][x] & 15u) & screen_mask) ^ cursor_mask);
    }
  }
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
    // These four values are taken under one lock, so that they belong to the same moment.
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
  // The pointer is drawn into this copy, so it never gets into display memory.
  std::vector<uint8_t> frame(sizeof m->vram[page]);
  std::memcpy(frame.data(), m->vram[page], frame.size());
  auto indices = reinterpret_cast<uint8_t(*)[kScreenWidth]>(frame.data());
  if (with_pointer) composite_pointer(indices, mouse);
  unsigned char colours[16][3];
  // The palette is converted once here rather than again for each pixel.
  for (int i = 0; i < 16; ++i) ega_colour_rgb(palette[i], colours[i]);
  for (int y = 0; y < kScreenHeight; ++y)
    for (int x = 0; x < kScreenWidth; ++x)
      std::memcpy(rgb + (static_cast<size_t>(y) * kScreenWidth + x) * 3, colours[indices[y][x] & 15], 3);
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
  // A maxval below 256 means one byte per pixel, so the pixel array can be written as it is.
  std::fprintf(f, "P5\n%d %d\n15\n", kScreenWidth, kScreenHeight);
  bool ok = std::fwrite(pixels.data(), 1, pixels.size(), f) == pixels.size();
  // The close comes first in the test, so the file is closed even after a short write; it also
  // reports data that failed to flush.
  ok = std::fclose(f) == 0 && ok;
  return ok;
}

namespace {

// The PNG library, loaded when the first screenshot is written: most
// programs of the machine (the engines above all) never write one, and a
// program's start should not pay for loading it.
struct PngLibrary {
  bool loaded = false;
  // decltype only takes the type from png.h and does not call or refer to the function, so the
  // program needs no link to the library.
  decltype(&png_create_write_struct) create_write_struct;
  decltype(&png_create_info_struct) create_info_struct;
  decltype(&png_destroy_write_struct) destroy_write_struct;
  decltype(&png_set_longjmp_fn) set_longjmp_fn;
  decltype(&png_init_io) init_io;
  decltype(&png_set_IHDR) set_IHDR;
  decltype(&png_write_info) write_info;
  decltype(&png_write_row) write_row;
  decltype(&png_write_end) write_end;
};

const PngLibrary* png_library() {
  static PngLibrary lib;
  static bool tried = false;
  if (tried) return lib.loaded ? &lib : nullptr;
  // Set before the attempt, so a failed load is not tried again.
  tried = true;
  // The name follows the png.h compiled against: major 1, minor 6 and number 16 give
  // libpng16.so.16.
  const std::string soname = "libpng" + std::to_string(PNG_LIBPNG_VER_MAJOR) +
                             std::to_string(PNG_LIBPNG_VER_MINOR) + ".so." +
                             std::to_string(PNG_LIBPNG_VER_SONUM);
  void* h = dlopen(soname.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!h) return nullptr;
  bool ok = true;
  // One missing function clears ok for good, and the library is then refused as a whole.
  auto get = [&](auto& fn, const char* name) {
    fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(dlsym(h, name));
    ok = ok && fn != nullptr;
  };
  get(lib.create_write_struct, "png_create_write_struct");
  get(lib.create_info_struct, "png_create_info_struct");
  get(lib.destroy_write_struct, "png_destroy_write_struct");
  get(lib.set_longjmp_fn, "png_set_longjmp_fn");
  get(lib.init_io, "png_init_io");
  get(lib.set_IHDR, "png_set_IHDR");
  get(lib.write_info, "png_write_info");
  get(lib.write_row, "png_write_row");
  get(lib.write_end, "png_write_end");
  lib.loaded = ok;
  return ok ? &lib : nullptr;
}

}  // namespace

bool write_png_screenshot(const std::string& path) {
  const PngLibrary* lib = png_library();
  if (!lib) return false;
  std::vector<unsigned char> rgb(size_t{kScreenWidth} * kScreenHeight * 3);
  // The library and the picture are ready before the file is opened, so a missing library does not
  // truncate an existing file.
  render_shown_page_rgb(rgb.data(), true);
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  png_structp png = lib->create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? lib->create_info_struct(png) : nullptr;
  if (!png || !info) {
    lib->destroy_write_struct(&png, &info);
    std::fclose(f);
    return false;
  }
  // libpng reports errors by jumping back here with a nonzero result. The variables used in the
  // cleanup are set before this point and keep their values across the jump.
  if (setjmp(*lib->set_longjmp_fn(png, longjmp, sizeof(jmp_buf)))) {
    lib->destroy_write_struct(&png, &info);
    std::fclose(f);
    return false;
  }
  lib->init_io(png, f);
  lib->set_IHDR(png, info, kScreenWidth, kScreenHeight, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  lib->write_info(png, info);
  for (int y = 0; y < kScreenHeight; ++y)
    lib->write_row(png, rgb.data() + static_cast<size_t>(y) * kScreenWidth * 3);
  lib->write_end(png, nullptr);
  lib->destroy_write_struct(&png, &info);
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
      // A zero cell must become a blank, since it would end the string for %s.
      line[c] = ch == 0 ? ' ' : static_cast<char>(ch);
      // len ends up just past the last nonblank, so inner blanks stay; an empty row still gives an
      // empty line.
      if (line[c] != ' ') len = c + 1;
    }
    line[len] = '\0';
    std::fprintf(f, "%s\n", line);
  }
  return std::fclose(f) == 0;
}

}  // namespace vpc

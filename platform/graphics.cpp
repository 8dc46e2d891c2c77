// The graphics library: EGA 640 x 350, 16 colours, two pages, drawing straight
// into the machine's video memory. The library keeps its own state for this
// program (viewport, colours, styles, write mode, current point, active page
// and its copy of the palette in force).
#include "platform/graphics.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/clock.h"
#include "platform/font.h"
#include "platform/machine.h"
#include "platform/video_bios.h"

namespace gfx {
namespace {

struct Viewport {
  int x1 = 0, y1 = 0, x2 = vpc::kScreenWidth - 1, y2 = vpc::kScreenHeight - 1;
  bool clip = true;
};

Viewport view;
int colour = 15;
LineStyle line_style = kSolidLine;
WriteMode write_mode = kCopyPut;
FillPattern fill_pattern = kSolidFill;
int fill_colour = 15;
int text_size = 1;
int cur_x = 0, cur_y = 0;
int active_page = 0;

constexpr int kHeaderBytes = 4;

uint8_t (&page())[vpc::kScreenHeight][vpc::kScreenWidth] {
  return vpc::machine()->vram[active_page];
}

// Tells the display that the picture may have changed.
void touched() {
  {
    vpc::MachineLock lock;
    ++vpc::machine()->frame_serial;
  }
  vpc::machine_drew();
}

// Screen position of a viewport-relative point, and whether it may be drawn.
bool to_screen(int x, int y, int& sx, int& sy) {
  sx = view.x1 + x;
  sy = view.y1 + y;
  if (view.clip && (sx < view.x1 || sx > view.x2 || sy < view.y1 || sy > view.y2)) return false;
  return sx >= 0 && sx < vpc::kScreenWidth && sy >= 0 && sy < vpc::kScreenHeight;
}

// One pixel of a line or rectangle, in the current write mode.
void plot_line_pixel(int x, int y) {
  int sx, sy;
  if (!to_screen(x, y, sx, sy)) return;
  uint8_t c = static_cast<uint8_t>(colour & 0x0F);
  if (write_mode == kXorPut)
    page()[sy][sx] ^= c;
  else
    page()[sy][sx] = c;
}

// One pixel in a given colour, copy mode (circles, fills, text, pixels).
void plot(int x, int y, int c) {
  int sx, sy;
  if (to_screen(x, y, sx, sy)) page()[sy][sx] = static_cast<uint8_t>(c & 0x0F);
}

// Bresenham's line from (x1, y1) to (x2, y2), both ends included, each pixel
// once, so that an XOR line drawn twice leaves nothing.
void bresenham(int x1, int y1, int x2, int y2) {
  int dx = std::abs(x2 - x1), dy = -std::abs(y2 - y1);
  int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
  int err = dx + dy;
  for (;;) {
    plot_line_pixel(x1, y1);
    if (x1 == x2 && y1 == y2) break;
    int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x1 += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y1 += sy;
    }
  }
}

// The four points of an ellipse symmetric about the centre, each once.
void plot4(int cx, int cy, int x, int y, int c) {
  plot(cx + x, cy + y, c);
  if (x != 0) plot(cx - x, cy + y, c);
  if (y != 0) plot(cx + x, cy - y, c);
  if (x != 0 && y != 0) plot(cx - x, cy - y, c);
}

// Midpoint ellipse outline with radii rx and ry: an 8-connected closed curve,
// so that a 4-connected fill inside it stays inside.
void ellipse(int cx, int cy, int rx, int ry, int c) {
  if (rx <= 0 || ry <= 0) {
    for (int x = -rx; x <= rx; ++x) plot(cx + x, cy, c);
    for (int y = -ry; y <= ry; ++y) plot(cx, cy + y, c);
    return;
  }
  long long a2 = static_cast<long long>(rx) * rx, b2 = static_cast<long long>(ry) * ry;
  long long x = 0, y = ry;
  // Region 1: slope above -1, step in x.
  long long d1 = 4 * b2 - 4 * a2 * ry + a2;  // 4 * (b2 - a2*ry + a2/4)
  while (b2 * x < a2 * y) {
    plot4(cx, cy, static_cast<int>(x), static_cast<int>(y), c);
    if (d1 < 0) {
      d1 += 4 * b2 * (2 * x + 3);
    } else {
      d1 += 4 * b2 * (2 * x + 3) + 4 * a2 * (-2 * y + 2);
      --y;
    }
    ++x;
  }
  // Region 2: slope below -1, step in y.
  long long d2 = b2 * (2 * x + 1) * (2 * x + 1) + 4 * a2 * (y - 1) * (y - 1) - 4 * a2 * b2;
  while (y >= 0) {
    plot4(cx, cy, static_cast<int>(x), static_cast<int>(y), c);
    if (d2 > 0) {
      d2 += 4 * a2 * (-2 * y + 3);
    } else {
      d2 += 4 * b2 * (2 * x + 2) + 4 * a2 * (-2 * y + 3);
      ++x;
    }
    --y;
  }
}

}  // namespace

int register_driver() {
  vpc::Machine* m = vpc::machine();
  return (m == nullptr || m->graphics_refused) ? -1 : 0;
}

void init_graph() {
  // The mode set clears both pages, shows page 0 and loads the default palette.
  vpc::bios_set_mode(static_cast<uint8_t>(vpc::VideoMode::Graphics));
  view = Viewport{};
  colour = 15;
  line_style = kSolidLine;
  write_mode = kCopyPut;
  fill_pattern = kSolidFill;
  fill_colour = 15;
  text_size = 1;
  cur_x = cur_y = 0;
  active_page = 0;
}

void close_graph() {
  vpc::bios_set_mode(static_cast<uint8_t>(vpc::VideoMode::Text));
  active_page = 0;
  view = Viewport{};
}

void clear_device() {
  std::memset(page(), 0, sizeof(vpc::Machine::vram[0]));
  view = Viewport{};
  cur_x = cur_y = 0;
  touched();
}

void set_viewport(int x1, int y1, int x2, int y2, bool clip) {
  // A rectangle outside the screen or upside down is refused, as the library
  // of the time did, and the viewport stays as it was.
  if (x1 < 0 || y1 < 0 || x2 >= vpc::kScreenWidth || y2 >= vpc::kScreenHeight || x1 > x2 ||
      y1 > y2)
    return;
  view = Viewport{x1, y1, x2, y2, clip};
  cur_x = cur_y = 0;
}

void clear_viewport() {
  for (int y = view.y1; y <= view.y2; ++y)
    std::memset(&page()[y][view.x1], 0, static_cast<size_t>(view.x2 - view.x1 + 1));
  cur_x = cur_y = 0;
  touched();
}

void set_active_page(int p) {
  if (p >= 0 && p < vpc::kPages) active_page = p;
}

void set_visual_page(int p) {
  if (p < 0 || p >= vpc::kPages) return;
  vpc::MachineLock lock;
  vpc::machine()->shown_page = static_cast<uint8_t>(p);
  ++vpc::machine()->frame_serial;
}

void set_colour(int c) { colour = c & 0x0F; }
int get_colour() { return colour; }

// Only solid lines one pixel wide exist; pattern and thickness are not used.
void set_line_style(LineStyle style, unsigned, int) { line_style = style; }

void set_write_mode(WriteMode mode) { write_mode = mode; }

void line(int x1, int y1, int x2, int y2) {
  bresenham(x1, y1, x2, y2);
  touched();
}

void rectangle(int x1, int y1, int x2, int y2) {
  // Every pixel of the outline once, corners included, so that an XOR
  // rectangle drawn twice leaves the screen as it was.
  int left = std::min(x1, x2), right = std::max(x1, x2);
  int top = std::min(y1, y2), bottom = std::max(y1, y2);
  for (int x = left; x <= right; ++x) {
    plot_line_pixel(x, top);
    if (bottom != top) plot_line_pixel(x, bottom);
  }
  for (int y = top + 1; y < bottom; ++y) {
    plot_line_pixel(left, y);
    if (right != left) plot_line_pixel(right, y);
  }
  touched();
}

void circle(int x, int y, int radius) {
  if (radius < 0) return;
  int ry = radius * 7750 / 10000;
  ellipse(x, y, radius, ry, colour);
  touched();
}

void move_to(int x, int y) {
  cur_x = x;
  cur_y = y;
}

void set_fill_style(FillPattern pattern, int c) {
  fill_pattern = pattern;
  fill_colour = c & 0x0F;
}

void flood_fill(int x, int y, int border) {
  int sx, sy;
  if (!to_screen(x, y, sx, sy)) return;
  // The region the fill may reach: the viewport when clipping, else the screen.
  int lx = view.clip ? view.x1 : 0, rx = view.clip ? view.x2 : vpc::kScreenWidth - 1;
  int ty = view.clip ? view.y1 : 0, by = view.clip ? view.y2 : vpc::kScreenHeight - 1;
  uint8_t b = static_cast<uint8_t>(border & 0x0F);
  uint8_t fc = static_cast<uint8_t>(fill_pattern == kSolidFill ? fill_colour : 0);
  auto& p = page();
  if (p[sy][sx] == b) return;
  // Scan-line fill over a map of visited pixels: the fill colour may equal
  // what is already there, so the screen alone cannot say where it has been.
  std::vector<uint8_t> seen(static_cast<size_t>(vpc::kScreenWidth) * vpc::kScreenHeight, 0);
  auto done = [&](int px, int py) -> uint8_t& {
    return seen[static_cast<size_t>(py) * vpc::kScreenWidth + px];
  };
  std::vector<std::pair<int, int>> stack{{sx, sy}};
  while (!stack.empty()) {
    auto [px, py] = stack.back();
    stack.pop_back();
    if (done(px, py) || p[py][px] == b) continue;
    int l = px, r = px;
    while (l - 1 >= lx && !done(l - 1, py) && p[py][l - 1] != b) --l;
    while (r + 1 <= rx && !done(r + 1, py) && p[py][r + 1] != b) ++r;
    for (int i = l; i <= r; ++i) {
      p[py][i] = fc;
      done(i, py) = 1;
    }
    for (int ny : {py - 1, py + 1}) {
      if (ny < ty || ny > by) continue;
      bool in_run = false;
      for (int i = l; i <= r; ++i) {
        bool open = !done(i, ny) && p[ny][i] != b;
        if (open && !in_run) stack.emplace_back(i, ny);
        in_run = open;
      }
    }
  }
  touched();
}

void set_text_style(int, TextDirection, int size) { text_size = size < 1 ? 1 : size; }

void out_text_xy(int x, int y, const std::string& text) {
  int s = text_size;
  for (size_t i = 0; i < text.size(); ++i) {
    const uint8_t* g = font::glyph8(static_cast<uint8_t>(text[i]));
    int gx = x + static_cast<int>(i) * font::kWidth * s;
    for (int r = 0; r < font::kHeight8; ++r)
      for (int c = 0; c < font::kWidth; ++c)
        if (g[r] & (0x80 >> c))
          for (int dy = 0; dy < s; ++dy)
            for (int dx = 0; dx < s; ++dx) plot(gx + c * s + dx, y + r * s + dy, colour);
  }
  touched();
}

unsigned image_size(int x1, int y1, int x2, int y2) {
  unsigned w = static_cast<unsigned>(std::abs(x2 - x1) + 1);
  unsigned h = static_cast<unsigned>(std::abs(y2 - y1) + 1);
  // Four planes of one bit per pixel, rows rounded up to whole bytes.
  return kHeaderBytes + h * 4 * ((w + 7) / 8);
}

// The image is held as a header (width - 1, height - 1 as 16-bit words) and
// the pixels, two to a byte, row by row; that fits in image_size's bytes.
void get_image(int x1, int y1, int x2, int y2, void* buffer) {
  int left = std::min(x1, x2), top = std::min(y1, y2);
  int w = std::abs(x2 - x1) + 1, h = std::abs(y2 - y1) + 1;
  auto* out = static_cast<uint8_t*>(buffer);
  out[0] = static_cast<uint8_t>((w - 1) & 0xFF);
  out[1] = static_cast<uint8_t>((w - 1) >> 8);
  out[2] = static_cast<uint8_t>((h - 1) & 0xFF);
  out[3] = static_cast<uint8_t>((h - 1) >> 8);
  size_t row_bytes = static_cast<size_t>(w + 1) / 2;
  uint8_t* pix = out + kHeaderBytes;
  std::memset(pix, 0, row_bytes * static_cast<size_t>(h));
  for (int r = 0; r < h; ++r)
    for (int c = 0; c < w; ++c) {
      uint8_t v = static_cast<uint8_t>(get_pixel(left + c, top + r));
      pix[static_cast<size_t>(r) * row_bytes + c / 2] |= (c & 1) ? v : static_cast<uint8_t>(v << 4);
    }
}

void put_image(int x, int y, const void* buffer, WriteMode mode) {
  const auto* in = static_cast<const uint8_t*>(buffer);
  int w = (in[0] | (in[1] << 8)) + 1;
  int h = (in[2] | (in[3] << 8)) + 1;
  size_t row_bytes = static_cast<size_t>(w + 1) / 2;
  const uint8_t* pix = in + kHeaderBytes;
  auto& p = page();
  for (int r = 0; r < h; ++r)
    for (int c = 0; c < w; ++c) {
      int sx, sy;
      if (!to_screen(x + c, y + r, sx, sy)) continue;
      uint8_t b = pix[static_cast<size_t>(r) * row_bytes + c / 2];
      uint8_t v = (c & 1) ? (b & 0x0F) : (b >> 4);
      if (mode == kXorPut)
        p[sy][sx] ^= v;
      else
        p[sy][sx] = v;
    }
  touched();
}

unsigned get_pixel(int x, int y) {
  int sx = view.x1 + x, sy = view.y1 + y;
  if (sx < 0 || sx >= vpc::kScreenWidth || sy < 0 || sy >= vpc::kScreenHeight) return 0;
  return page()[sy][sx];
}

void put_pixel(int x, int y, int c) {
  plot(x, y, c);
  touched();
}

void set_all_palette(const int8_t entries[16]) {
  for (int i = 0; i < 16; ++i)
    if (entries[i] >= 0) 
      vpc::bios_set_palette_register(static_cast<uint8_t>(i), static_cast<uint8_t>(entries[i] & 0x3F));
  vpc::bios_set_border(0);
}

}  // namespace gfx

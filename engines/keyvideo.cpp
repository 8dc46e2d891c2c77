// The key and video module (see keyvideo.h).
#include "engines/keyvideo.h"

#include "platform/keyboard.h"
#include "platform/video_bios.h"

namespace keyvideo {

namespace {

constexpr uint8_t kPage = 0;
constexpr uint16_t kSolidMask = 0xFFFF;
constexpr uint16_t kDottedMask = 0x5555;

// Module state. Only the current point keeps a meaning between calls; the
// step values and the dot mask are rewritten by every LINE / DLINE. The
// differences and error terms are held in 32 bits, so a line longer than
// 16383 dots still follows the same rule; dot positions wrap to 16 bits.
int16_t CURX = 0;
int16_t CURY = 0;
int diag_x = 0, diag_y = 0;
int straight_x = 0, straight_y = 0;
int straight_inc = 0, diag_inc = 0;
uint16_t dot_mask = 0;

uint8_t low_byte(int16_t v) { return uint8_t(uint16_t(v) & 0xFF); }

// Steps once per dot along the longer axis and plots before each step, so the end point is left
// out and a line between equal points draws nothing. From (i, j) to (i+1, j+1) it plots the single
// dot (i, j). The caller must set dot_mask first.
void line_body(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t colour) {
  int ady = int(y2) - int(y1);
  int sy = 1;
  if (ady < 0) {
    ady = -ady;
    sy = -1;
  }
  int adx = int(x2) - int(x1);
  int sx = 1;
  if (adx < 0) {
    adx = -adx;
    sx = -1;
  }
  diag_x = sx;
  diag_y = sy;
  int major, minor;
  if (adx >= ady) {
    major = adx;
    minor = ady;
    straight_x = sx;
    straight_y = 0;
  } else {
    major = ady;
    minor = adx;
    straight_x = 0;
    straight_y = sy;
  }
  straight_inc = 2 * minor;
  // The sign of e picks the step, and zero goes diagonally. From (0,0) to (4,2), e runs 0, -4, 0,
  // -4 and the dots are (0,0), (1,1), (2,1), (3,2).
  int e = 2 * minor - major;
  diag_inc = 2 * minor - 2 * major;
  const uint8_t c = low_byte(colour);
  int px = x1, py = y1;
  for (int k = 0; k < major; ++k) {
    // The dotted mask has its even bits set, so the start dot is drawn and every second one after
    // it.
    if (dot_mask & (1u << (k % 16))) vpc::bios_write_dot(kPage, int16_t(px), int16_t(py), c);
    if (e < 0) {
      px += straight_x;
      py += straight_y;
      e += straight_inc;
    } else {
      px += diag_x;
      py += diag_y;
      e += diag_inc;
    }
  }
}

}  // namespace

int16_t INKEY() {
  if (!vpc::dos_input_status()) return -1;
  const uint8_t c = vpc::dos_read_char();
  if (c != 0) return int16_t(c);
  // A zero character announces an extended key. Its second code must be taken now, or the next
  // call would return it as an ordinary key. The low byte of the result is 0, so it can never
  // equal -1.
  const uint8_t second = vpc::dos_read_char();
  return int16_t(uint16_t(second) << 8);
}

int16_t GETKEY() {
  // Polls without pause until a key is waiting.
  while (!vpc::dos_input_status()) {
  }
  const uint8_t c = vpc::dos_read_char();
  if (c != 0) return int16_t(c);
  const uint8_t second = vpc::dos_read_char();
  return int16_t(uint16_t(second) << 8);
}

void SETMODE(const int16_t& mode) { vpc::bios_set_mode(low_byte(mode)); }

void MOVETO(const int16_t& x, const int16_t& y) {
  CURX = x;
  CURY = y;
}

void LINE(const int16_t& x1, const int16_t& y1, const int16_t& x2, const int16_t& y2,
          const int16_t& colour) {
  dot_mask = kSolidMask;
  line_body(x1, y1, x2, y2, colour);
}

void DLINE(const int16_t& x1, const int16_t& y1, const int16_t& x2, const int16_t& y2,
           const int16_t& colour) {
  dot_mask = kDottedMask;
  line_body(x1, y1, x2, y2, colour);
}

void LINETO(const int16_t& x, const int16_t& y, const int16_t& colour) {
  const int16_t nx = x, ny = y;
  // Drawn from the new point back to the old one, so the new point gets its dot and the old one
  // does not. A chain after MOVETO thus plots each joint once and leaves its first point undrawn.
  LINE(nx, ny, CURX, CURY, colour);
  CURX = nx;
  CURY = ny;
}

void DLINTO(const int16_t& x, const int16_t& y, const int16_t& colour) {
  const int16_t nx = x, ny = y;
  // The dot pattern restarts at the new point on each call.
  DLINE(nx, ny, CURX, CURY, colour);
  CURX = nx;
  CURY = ny;
}

void PSET(const int16_t& x, const int16_t& y, const int16_t& colour) {
  vpc::bios_write_dot(kPage, x, y, low_byte(colour));
}

int16_t POINT(const int16_t& x, const int16_t& y, int16_t& value) {
  // Colours from 128 up come back negative: 200 reads as -56.
  value = int16_t(int8_t(vpc::bios_read_dot(kPage, x, y)));
  return value;
}

void SETPAL(const int16_t& v) {
  // For example, 257 (0x0101) sets palette identifier 1 to number 1.
  vpc::bios_set_palette(uint8_t(uint16_t(v) >> 8), low_byte(v));
}

}  // namespace keyvideo

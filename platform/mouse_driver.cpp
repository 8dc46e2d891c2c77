// The mouse driver (interrupt 33h, functions 0 to 9) over the machine block,
// and the entry points through which the back ends and the script move the
// pointer and press buttons.
#include "platform/mouse_driver.h"

#include <algorithm>
#include <cstring>

#include "platform/clock.h"
#include "platform/machine.h"

namespace vpc {

namespace {

// The driver's default pointer: an arrow, hot spot at its tip.
constexpr uint16_t kArrowMasks[32] = {
    0x3FFF, 0x1FFF, 0x0FFF, 0x07FF, 0x03FF, 0x01FF, 0x00FF, 0x007F,
    0x003F, 0x001F, 0x01FF, 0x10FF, 0x30FF, 0xF87F, 0xF87F, 0xFC3F,
    0x0000, 0x4000, 0x6000, 0x7000, 0x7800, 0x7C00, 0x7E00, 0x7F00,
    0x7F80, 0x7C00, 0x6C00, 0x4600, 0x0600, 0x0300, 0x0300, 0x0000,
};

// Takes int arguments, so a value beyond the 16-bit range is limited before it is narrowed. Needs
// lo <= hi, as std::clamp does; functions 7 and 8 keep that true by sorting the limits they store.
int16_t clamp16(int v, int lo, int hi) { return static_cast<int16_t>(std::clamp(v, lo, hi)); }

void keep_in_range(MouseDriverState& s) {
  s.x = clamp16(s.x, s.min_x, s.max_x);
  s.y = clamp16(s.y, s.min_y, s.max_y);
}

// The increment is plain, not atomic, so the caller must hold the machine lock.
void bump_frame(Machine& m) { ++m.frame_serial; }

}  // namespace

void mouse_reset_state(MouseDriverState& s) {
  s.visibility = -1;
  for (int b = 0; b < 3; ++b) {
    s.press_count[b] = s.release_count[b] = 0;
    s.press_x[b] = s.press_y[b] = s.release_x[b] = s.release_y[b] = 0;
  }
  s.min_x = 0;
  s.max_x = kScreenWidth - 1;
  s.min_y = 0;
  s.max_y = kScreenHeight - 1;
  // The centre is (320, 175), which lies inside the limits set just above.
  s.x = kScreenWidth / 2;
  s.y = kScreenHeight / 2;
  s.hot_x = s.hot_y = 0;
  std::memcpy(s.masks, kArrowMasks, sizeof s.masks);
}

void mouse_driver_call(MouseRegs& r) {
  Machine* m = machine();
  if (!m) return;
  const int fn = r.ax;
  // This stands before the lock is taken because script steps applied through mouse_move_to and
  // mouse_button take that lock themselves.
  if (fn == 3 || fn == 5 || fn == 6) machine_query();  // time passes before it looks
  MachineLock lock;
  MouseDriverState& s = m->mouse;
  // Without a driver only function 0 answers; for the others the caller's registers stay as they
  // were.
  if (!s.present) {
    if (fn == 0) r.ax = 0, r.bx = 0;
    return;
  }
  switch (fn) {
    case 0:
      mouse_reset_state(s);
      r.ax = -1;
      r.bx = 3;
      bump_frame(*m);
      break;
    case 1:
      // Hides nest: after a reset and two hides the counter is -3, so three shows are needed to
      // reach 0. Further shows at 0 add nothing.
      if (s.visibility < 0) ++s.visibility;
      bump_frame(*m);
      break;
    case 2:
      // Stopping at -32768 keeps the 16-bit counter from wrapping round to a positive value.
      if (s.visibility > -32768) --s.visibility;
      bump_frame(*m);
      break;
    case 3:
      r.bx = static_cast<int16_t>(s.buttons);
      r.cx = s.x;
      r.dx = s.y;
      break;
    case 4:
      s.x = clamp16(r.cx, s.min_x, s.max_x);
      s.y = clamp16(r.dx, s.min_y, s.max_y);
      bump_frame(*m);
      break;
    case 5:
    case 6: {
      const int b = r.bx;
      // Set before the button number is checked, so a bad number still gets the held buttons, with
      // the other registers 0.
      r.ax = static_cast<int16_t>(s.buttons);
      if (b < 0 || b > 2) {
        r.bx = r.cx = r.dx = 0;
        break;
      }
      if (fn == 5) {
        r.bx = static_cast<int16_t>(s.press_count[b]);
        r.cx = s.press_x[b];
        r.dx = s.press_y[b];
        // Reading uses up the count but keeps the position, so a second call returns 0 presses at
        // the same place.
        s.press_count[b] = 0;
      } else {
        r.bx = static_cast<int16_t>(s.release_count[b]);
        r.cx = s.release_x[b];
        r.dx = s.release_y[b];
        s.release_count[b] = 0;
      }
      break;
    }
    case 7:
    case 8:
      // The limits in either order; the pointer is pulled into the new range.
      (fn == 7 ? s.min_x : s.min_y) = std::min(r.cx, r.dx);
      (fn == 7 ? s.max_x : s.max_y) = std::max(r.cx, r.dx);
      // Must follow both new limits: a pointer at x 320 with a new range of 400 to 600 moves to
      // 400.
      keep_in_range(s);
      bump_frame(*m);
      break;
    case 9:
      s.hot_x = r.bx;
      s.hot_y = r.cx;
      // With no masks given the old shape stays and only the hot spot changes.
      if (r.masks) std::memcpy(s.masks, r.masks, sizeof s.masks);
      bump_frame(*m);
      break;
    default:
      break;
  }
}

void mouse_move_to(int x, int y) {
  Machine* m = machine();
  if (!m) return;
  MachineLock lock;
  MouseDriverState& s = m->mouse;
  s.x = clamp16(x, s.min_x, s.max_x);
  s.y = clamp16(y, s.min_y, s.max_y);
  ++m->input_serial;
  bump_frame(*m);
}

void mouse_button(int button, bool down) {
  Machine* m = machine();
  if (!m || button < 0 || button > 2) return;
  MachineLock lock;
  MouseDriverState& s = m->mouse;
  const uint16_t bit = static_cast<uint16_t>(1u << button);
  if (down) {
    s.buttons |= bit;
    // The count stops at 32767 because functions 5 and 6 return it in a signed 16-bit register,
    // where a larger one would turn negative.
    if (s.press_count[button] < 0x7FFF) ++s.press_count[button];
    s.press_x[button] = s.x;
    s.press_y[button] = s.y;
  } else {
    s.buttons &= static_cast<uint16_t>(~bit);
    if (s.release_count[button] < 0x7FFF) ++s.release_count[button];
    s.release_x[button] = s.x;
    s.release_y[button] = s.y;
  }
  // No frame bump here, since a button changes neither the pointer's place nor its shape.
  ++m->input_serial;
}

}  // namespace vpc

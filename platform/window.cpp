// The window back end (SDL2): the monitor, keyboard, mouse and speaker of a
// machine run by a person. The display owner (the program that created the
// machine) opens one window showing the shown page as a 4:3 picture; its
// events feed the machine's keyboard buffer and mouse driver; the speaker's
// square wave plays through SDL audio when an audio device exists.
#include "platform/window.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/display.h"
#include "platform/dump.h"
#include "platform/keyboard.h"
#include "platform/machine.h"
#include "platform/mouse_driver.h"

namespace vpc {
namespace {

constexpr int kDefaultWidth = 960;  // 4:3, 1.5 pixels per screen column
constexpr int kDefaultHeight = 720;
constexpr int64_t kSamplePeriodUs = 15000;  // the display rate: about 67 frames a second
constexpr int kQuietScan = 8;    // see sample_once
constexpr int kStillScans = 4;   // see monitor_main
constexpr int kRestPeriods = 16;
constexpr size_t kPageBytes = size_t{kScreenWidth} * kScreenHeight;

using Indices = uint8_t[kScreenHeight][kScreenWidth];

// What the picture depends on, besides the shown page's pixels.
struct FrameInputs {
  VideoMode mode;
  uint8_t shown_page;
  uint8_t palette[16];
  uint8_t pointer_shown;
  int16_t x, y, hot_x, hot_y;
  uint16_t masks[32];

  bool operator==(const FrameInputs&) const = default;
};

// A rectangle of screen pixels, inclusive; empty when x0 > x1.
struct ScreenRect {
  int x0 = kScreenWidth, y0 = kScreenHeight, x1 = -1, y1 = -1;
  bool empty() const { return x0 > x1; }
  void add(const ScreenRect& o) {
    x0 = std::min(x0, o.x0);
    y0 = std::min(y0, o.y0);
    x1 = std::max(x1, o.x1);
    y1 = std::max(y1, o.y1);
  }
};

struct WindowState {
  bool open = false;
  SDL_Window* window = nullptr;

  // The picture on the window (palette indices, pointer composited) and the
  // colours it was painted in; the window surface's size when painted.
  Indices* shown = nullptr;
  uint8_t shown_palette[16] = {};
  bool shown_graphics = false;
  bool repaint_all = true;
  int surface_w = 0, surface_h = 0;
  int64_t last_service_us = -1000000;
  bool event_waiting = false;  // an event was taken by a wait: look for more

  // Pointer: the screen pixel the host pointer stands on, when known.
  bool host_known = false;
  int host_x = 0, host_y = 0;

  // Closing the window: the break flag may be raised once more after a
  // child program consumed it, so that the display owner ends as well.
  int break_reraise = 0;
};

WindowState g;
std::string g_error;

int64_t now_us() {
  using namespace std::chrono;
  return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

// ---------------------------------------------------------------------------
// Letterbox: the 4:3 picture centred in a w x h area.

SDL_Rect picture_rect(int w, int h) {
  SDL_Rect r;
  if (static_cast<int64_t>(w) * 3 > static_cast<int64_t>(h) * 4) {
    r.h = h;
    r.w = h * 4 / 3;
  } else {
    r.w = w;
    r.h = w * 3 / 4;
  }
  r.w = std::max(r.w, 1);
  r.h = std::max(r.h, 1);
  r.x = (w - r.w) / 2;
  r.y = (h - r.h) / 2;
  return r;
}

SDL_Rect window_picture_rect() {
  int w = 0, h = 0;
  SDL_GetWindowSize(g.window, &w, &h);
  return picture_rect(w, h);
}

// Window coordinates to a screen pixel (clamped to the screen).
void window_to_screen(int wx, int wy, int* x, int* y) {
  SDL_Rect r = window_picture_rect();
  int64_t sx = (static_cast<int64_t>(wx) - r.x) * kScreenWidth;
  int64_t sy = (static_cast<int64_t>(wy) - r.y) * kScreenHeight;
  sx = sx < 0 ? -1 : sx / r.w;
  sy = sy < 0 ? -1 : sy / r.h;
  *x = static_cast<int>(std::clamp<int64_t>(sx, 0, kScreenWidth - 1));
  *y = static_cast<int>(std::clamp<int64_t>(sy, 0, kScreenHeight - 1));
}

// The centre of a screen pixel in window coordinates.
void screen_to_window(int x, int y, int* wx, int* wy) {
  SDL_Rect r = window_picture_rect();
  *wx = r.x + static_cast<int>((static_cast<int64_t>(2 * x + 1) * r.w) / (2 * kScreenWidth));
  *wy = r.y + static_cast<int>((static_cast<int64_t>(2 * y + 1) * r.h) / (2 * kScreenHeight));
}

// ---------------------------------------------------------------------------
// Keyboard: SDL scancodes and modifiers to the pairs a PC keyboard puts into
// the BIOS buffer (US layout).

struct PcKey {
  uint8_t ch, scan;
};

constexpr uint8_t kLetterScans[26] = {0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17,
                                      0x24, 0x25, 0x26, 0x32, 0x31, 0x18, 0x19, 0x10, 0x13,
                                      0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};
constexpr char kShiftedDigits[] = "!@#$%^&*()";  // shifted 1, 2, ... 9, 0

// Keys that give a character; ctrl < 0: no key with Ctrl held.
struct CharKey {
  SDL_Scancode sc;
  uint8_t scan;
  char normal, shifted;
  int ctrl;
};
constexpr CharKey kCharKeys[] = {
    {SDL_SCANCODE_MINUS, 0x0C, '-', '_', 0x1F},
    {SDL_SCANCODE_EQUALS, 0x0D, '=', '+', -1},
    {SDL_SCANCODE_LEFTBRACKET, 0x1A, '[', '{', 0x1B},
    {SDL_SCANCODE_RIGHTBRACKET, 0x1B, ']', '}', 0x1D},
    {SDL_SCANCODE_BACKSLASH, 0x2B, '\\', '|', 0x1C},
    {SDL_SCANCODE_NONUSBACKSLASH, 0x56, '\\', '|', 0x1C},
    {SDL_SCANCODE_SEMICOLON, 0x27, ';', ':', -1},
    {SDL_SCANCODE_APOSTROPHE, 0x28, '\'', '"', -1},
    {SDL_SCANCODE_GRAVE, 0x29, '`', '~', -1},
    {SDL_SCANCODE_COMMA, 0x33, ',', '<', -1},
    {SDL_SCANCODE_PERIOD, 0x34, '.', '>', -1},
    {SDL_SCANCODE_SLASH, 0x35, '/', '?', -1},
    {SDL_SCANCODE_SPACE, 0x39, ' ', ' ', ' '},
    {SDL_SCANCODE_RETURN, 0x1C, '\r', '\r', '\n'},
    {SDL_SCANCODE_KP_ENTER, 0x1C, '\r', '\r', '\n'},
    {SDL_SCANCODE_ESCAPE, 0x01, 0x1B, 0x1B, 0x1B},
    {SDL_SCANCODE_BACKSPACE, 0x0E, 0x08, 0x08, 0x7F},
    {SDL_SCANCODE_KP_MINUS, 0x4A, '-', '-', -1},
    {SDL_SCANCODE_KP_PLUS, 0x4E, '+', '+', -1},
    {SDL_SCANCODE_KP_MULTIPLY, 0x37, '*', '*', -1},
    {SDL_SCANCODE_KP_DIVIDE, 0x35, '/', '/', -1},
};

// Extended keys (character 0); ctrl_scan 0: the same scan code with Ctrl.
struct ExtKey {
  SDL_Scancode sc;
  uint8_t scan, ctrl_scan;
};
constexpr ExtKey kExtKeys[] = {
    {SDL_SCANCODE_UP, 0x48, 0},       {SDL_SCANCODE_DOWN, 0x50, 0},
    {SDL_SCANCODE_LEFT, 0x4B, 0x73},  {SDL_SCANCODE_RIGHT, 0x4D, 0x74},
    {SDL_SCANCODE_HOME, 0x47, 0x77},  {SDL_SCANCODE_END, 0x4F, 0x75},
    {SDL_SCANCODE_PAGEUP, 0x49, 0x84}, {SDL_SCANCODE_PAGEDOWN, 0x51, 0x76},
    {SDL_SCANCODE_INSERT, 0x52, 0},   {SDL_SCANCODE_DELETE, 0x53, 0},
};

// The keypad's digit keys: a digit with Num Lock (or Shift without it), else
// the extended key of the same scan code.
struct PadKey {
  SDL_Scancode sc;
  uint8_t scan;
  char digit;
};
constexpr PadKey kPadKeys[] = {
    {SDL_SCANCODE_KP_7, 0x47, '7'}, {SDL_SCANCODE_KP_8, 0x48, '8'}, {SDL_SCANCODE_KP_9, 0x49, '9'},
    {SDL_SCANCODE_KP_4, 0x4B, '4'}, {SDL_SCANCODE_KP_5, 0x4C, '5'}, {SDL_SCANCODE_KP_6, 0x4D, '6'},
    {SDL_SCANCODE_KP_1, 0x4F, '1'}, {SDL_SCANCODE_KP_2, 0x50, '2'}, {SDL_SCANCODE_KP_3, 0x51, '3'},
    {SDL_SCANCODE_KP_0, 0x52, '0'}, {SDL_SCANCODE_KP_PERIOD, 0x53, '.'},
};

// The pair for one key-down, false when the key gives none. Ctrl+Pause and
// Ctrl+Scroll Lock are Ctrl-Break (*is_break, no pair).
bool translate_key(SDL_Scancode sc, Uint16 mod, PcKey* out, bool* is_break) {
  const bool shift = (mod & KMOD_SHIFT) != 0;
  const bool ctrl = (mod & KMOD_CTRL) != 0;
  const bool alt = (mod & KMOD_ALT) != 0;
  const bool caps = (mod & KMOD_CAPS) != 0;
  const bool num = (mod & KMOD_NUM) != 0;
  *is_break = false;

  if (sc == SDL_SCANCODE_PAUSE || sc == SDL_SCANCODE_SCROLLLOCK) {
    if (!ctrl) return false;
    *is_break = true;
    return false;
  }
  if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z) {
    int i = sc - SDL_SCANCODE_A;
    uint8_t scan = kLetterScans[i];
    if (ctrl) *out = {static_cast<uint8_t>(i + 1), scan};
    else if (alt) *out = {0, scan};
    else *out = {static_cast<uint8_t>(((shift != caps) ? 'A' : 'a') + i), scan};
    return true;
  }
  if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_0) {
    int i = sc - SDL_SCANCODE_1;  // 0 for "1" ... 9 for "0"
    uint8_t scan = static_cast<uint8_t>(0x02 + i);
    if (ctrl) {
      if (i == 1) *out = {0, 0x03};          // Ctrl+2: NUL
      else if (i == 5) *out = {0x1E, 0x07};  // Ctrl+6: RS
      else return false;
    } else if (alt) {
      *out = {0, static_cast<uint8_t>(0x78 + i)};
    } else {
      *out = {static_cast<uint8_t>(shift ? kShiftedDigits[i] : (i == 9 ? '0' : '1' + i)), scan};
    }
    return true;
  }
  if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F10) {
    int i = sc - SDL_SCANCODE_F1;
    uint8_t base = alt ? 0x68 : ctrl ? 0x5E : shift ? 0x54 : 0x3B;
    *out = {0, static_cast<uint8_t>(base + i)};
    return true;
  }
  if (sc == SDL_SCANCODE_TAB) {
    *out = shift ? PcKey{0, 0x0F} : PcKey{0x09, 0x0F};
    return true;
  }
  for (const CharKey& k : kCharKeys) {
    if (k.sc != sc) continue;
    if (ctrl) {
      if (k.ctrl < 0) return false;
      *out = {static_cast<uint8_t>(k.ctrl), k.scan};
    } else {
      *out = {static_cast<uint8_t>(shift ? k.shifted : k.normal), k.scan};
    }
    return true;
  }
  for (const ExtKey& k : kExtKeys) {
    if (k.sc != sc) continue;
    *out = {0, (ctrl && k.ctrl_scan) ? k.ctrl_scan : k.scan};
    return true;
  }
  for (const PadKey& k : kPadKeys) {
    if (k.sc != sc) continue;
    if (num != shift) *out = {static_cast<uint8_t>(k.digit), k.scan};
    else if (k.digit == '5') return false;  // the keypad's centre key has no function
    else *out = {0, k.scan};
    return true;
  }
  return false;
}

void raise_break() {
  MachineLock lock;
  machine()->break_flag = 1;
}

void on_key_down(const SDL_KeyboardEvent& e) {
  PcKey key{};
  bool is_break = false;
  if (translate_key(e.keysym.scancode, e.keysym.mod, &key, &is_break)) {
    push_key(key.ch, key.scan);
  } else if (is_break) {
    push_break();
  }
}

// ---------------------------------------------------------------------------
// Mouse.

void on_pointer_at(int wx, int wy) {
  window_to_screen(wx, wy, &g.host_x, &g.host_y);
  g.host_known = true;
  mouse_move_to(g.host_x, g.host_y);
}

int pc_button(Uint8 sdl_button) {
  switch (sdl_button) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
  }
}

// When the pointer is not where the host pointer stands (a program moved it,
// or a range holds it back), the host pointer is moved to match, so that the
// next motion continues from the driver's position.
void follow_driver_pointer() {
  if (!g.host_known || SDL_GetMouseFocus() != g.window) return;
  int x, y;
  {
    MachineLock lock;
    x = machine()->mouse.x;
    y = machine()->mouse.y;
  }
  if (x == g.host_x && y == g.host_y) return;
  int wx, wy;
  screen_to_window(x, y, &wx, &wy);
  // Motion queued before the jump is stale: drop it.
  SDL_PumpEvents();
  SDL_FlushEvent(SDL_MOUSEMOTION);
  SDL_WarpMouseInWindow(g.window, wx, wy);
  g.host_x = x;
  g.host_y = y;
}

// ---------------------------------------------------------------------------
// Events.

void paint_sampled_frame();
void paint_all();
Uint32 g_frame_event = 0;  // the monitor's "a new frame was sampled"

void handle_event(const SDL_Event& e) {
  if (e.type == g_frame_event) {
    paint_sampled_frame();
    return;
  }
  switch (e.type) {
    case SDL_QUIT:
      raise_break();
      g.break_reraise = 1;
      break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          raise_break();
          g.break_reraise = 1;
          break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
        case SDL_WINDOWEVENT_RESTORED:
          paint_all();
          break;
        default:
          break;
      }
      break;
    case SDL_KEYDOWN:
      on_key_down(e.key);
      break;
    case SDL_MOUSEMOTION:
      on_pointer_at(e.motion.x, e.motion.y);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      int b = pc_button(e.button.button);
      if (b < 0) break;
      on_pointer_at(e.button.x, e.button.y);
      mouse_button(b, e.type == SDL_MOUSEBUTTONDOWN);
      break;
    }
    default:
      break;
  }
}

// ---------------------------------------------------------------------------
// Frames: the monitor.
//
// A monitor scans video memory all the time, whatever the programs do, so a
// picture that a program draws and draws away again between two calls into
// the machine (ZOOM-IN's rubber box) is seen for as long as it stays drawn,
// and a picture half drawn is seen half drawn. Here the monitor is a thread
// of the display owner that samples the shown page, the palette and the
// pointer at a steady display rate (kSamplePeriodUs), whichever program is
// drawing and whether or not it calls into the machine. A sample that
// differs from the one before is composited with the pointer and compared
// with the last picture sent; the changed rectangle and the new picture go
// to the main thread with an SDL event, and the main thread (the only one
// that may call the video functions of SDL) paints just that rectangle into
// the window surface and presents it. So a frame is presented at the display
// rate while something changes, none while nothing does, and a frame costs
// the part of the picture that changed.
//
// The monitor reads the machine without its lock, as the hardware reads its
// registers: a read torn by a program's write shows for one frame at most,
// and no program, not even one that died holding the lock, can stop it.
//
// A picture that stands still costs the monitor little: after kStillScans
// scans in which nothing moved it rests for kRestPeriods periods at a time,
// until the main thread sees the frame serial move and wakes it: after each
// of its own drawing calls, and whenever it looks at its events (at every
// poll, and every few ms while a child program runs and draws). Drawing
// thus starts the steady scans again at once; a program writing video
// memory behind the graphics library's back is seen within kRestPeriods
// periods.

struct Monitor {
  std::thread thread;
  std::mutex mutex;  // guards stop, nudged and the hand-over below
  std::condition_variable wake;
  bool stop = false;
  bool nudged = false;   // the main thread saw the frame serial move
  bool resting = false;  // the monitor waits for a nudge

  // The monitor thread's own: the last sample and the picture made from it.
  FrameInputs inputs{};
  uint32_t serial = 0;
  int quiet_scans = 0;
  std::vector<uint8_t> page, picture, next;
  bool sampled = false;

  // Handed to the main thread: the newest picture, its colours, and the
  // rectangle changed since the main thread last painted.
  std::vector<uint8_t> frame;
  uint8_t palette[16] = {};
  bool graphics = false;
  bool colours_changed = false;
  ScreenRect dirty;
  bool ready = false;
  std::atomic<bool> event_queued{false};
};
Monitor g_mon;

Indices& as_indices(std::vector<uint8_t>& v) { return *reinterpret_cast<Indices*>(v.data()); }

FrameInputs read_inputs(const Machine& m) {
  FrameInputs in{};
  in.mode = m.mode;
  in.shown_page = m.shown_page;
  std::memcpy(in.palette, m.palette, sizeof in.palette);
  in.pointer_shown = m.mouse.visibility == 0 && m.mouse.present;
  in.x = m.mouse.x;
  in.y = m.mouse.y;
  in.hot_x = m.mouse.hot_x;
  in.hot_y = m.mouse.hot_y;
  std::memcpy(in.masks, m.mouse.masks, sizeof in.masks);
  return in;
}

// The screen rectangle in which two pictures differ.
ScreenRect changed_rect(const Indices& a, const Indices& b) {
  ScreenRect r;
  for (int y = 0; y < kScreenHeight; ++y) {
    if (std::memcmp(a[y], b[y], kScreenWidth) == 0) continue;
    int x0 = 0, x1 = kScreenWidth - 1;
    while (a[y][x0] == b[y][x0]) ++x0;
    while (a[y][x1] == b[y][x1]) --x1;
    r.add(ScreenRect{x0, y, x1, y});
  }
  return r;
}

// One scan of the monitor: whether anything moved (the frame serial, the
// registers, the pointer or the page), and whether it handed a new picture
// over. `whole` reads the whole page even when the serial says nothing was
// drawn.
struct Scan {
  bool moved, handed;
};

Scan sample_once(Machine& m, bool whole) {
  Monitor& mon = g_mon;
  const FrameInputs in = read_inputs(m);
  // The programs' drawing calls bump the frame serial after they draw: while
  // it and the registers stay as they were, only every kQuietScan-th scan
  // reads the whole page, for a program that writes video memory directly.
  const uint32_t serial =
      std::atomic_ref<uint32_t>(m.frame_serial).load(std::memory_order_relaxed);
  const bool marked = !mon.sampled || !(in == mon.inputs) || serial != mon.serial;
  if (!marked && !whole && ++mon.quiet_scans < kQuietScan) return {false, false};
  mon.quiet_scans = 0;
  mon.serial = serial;
  const uint8_t* vram = &m.vram[in.shown_page % kPages][0][0];
  if (!marked && std::memcmp(vram, mon.page.data(), kPageBytes) == 0) return {false, false};
  std::memcpy(mon.page.data(), vram, kPageBytes);
  const bool graphics = in.mode == VideoMode::Graphics;
  const bool colours_changed = !mon.sampled || in.mode != mon.inputs.mode ||
                               std::memcmp(in.palette, mon.inputs.palette, sizeof in.palette) != 0;
  mon.inputs = in;
  // The picture as shown: text mode is black, the pointer drawn from the masks.
  if (graphics) {
    std::memcpy(mon.next.data(), mon.page.data(), kPageBytes);
    MouseDriverState pointer{};
    pointer.present = in.pointer_shown;
    pointer.x = in.x;
    pointer.y = in.y;
    pointer.hot_x = in.hot_x;
    pointer.hot_y = in.hot_y;
    std::memcpy(pointer.masks, in.masks, sizeof pointer.masks);
    composite_pointer(as_indices(mon.next), pointer);
  } else {
    std::memset(mon.next.data(), 0, kPageBytes);
  }
  ScreenRect changed = changed_rect(as_indices(mon.next), as_indices(mon.picture));
  if (!mon.sampled) changed = ScreenRect{0, 0, kScreenWidth - 1, kScreenHeight - 1};
  mon.sampled = true;
  mon.picture.swap(mon.next);
  if (changed.empty() && !colours_changed) return {true, false};
  {
    std::lock_guard<std::mutex> lock(mon.mutex);
    std::memcpy(mon.frame.data(), mon.picture.data(), kPageBytes);
    std::memcpy(mon.palette, in.palette, sizeof mon.palette);
    mon.graphics = graphics;
    mon.colours_changed = mon.colours_changed || colours_changed;
    mon.dirty.add(changed);
    mon.ready = true;
  }
  return {true, true};
}

void monitor_main(Machine* m) {
  Monitor& mon = g_mon;
  using Clock = std::chrono::steady_clock;
  const auto period = std::chrono::microseconds(kSamplePeriodUs);
  auto next = Clock::now();
  int still_scans = 0;  // scans in a row in which nothing moved
  std::unique_lock<std::mutex> lock(mon.mutex);
  while (!mon.stop) {
    lock.unlock();
    const Scan scan = sample_once(*m, still_scans >= kStillScans);
    if (scan.handed && !mon.event_queued.exchange(true)) {
      SDL_Event e{};
      e.type = g_frame_event;
      SDL_PushEvent(&e);
    }
    still_scans = scan.moved ? 0 : still_scans + 1;
    lock.lock();
    if (still_scans >= kStillScans) {
      // A nudge that came since the last scan ends the rest at once.
      mon.resting = true;
      mon.wake.wait_for(lock, period * kRestPeriods, [&] { return mon.stop || mon.nudged; });
      mon.resting = false;
      if (mon.nudged) still_scans = 0;
      mon.nudged = false;
      next = Clock::now();
      continue;
    }
    // A steady rate: the next scan is due one period after this one was,
    // and a late scan does not make the following ones come faster.
    next += period;
    const auto now = Clock::now();
    if (next < now) next = now;
    mon.nudged = false;  // scanning anyway
    mon.wake.wait_until(lock, next, [&] { return mon.stop; });
  }
}

// Wakes a resting monitor when the frame serial moved since the last look.
void nudge_monitor() {
  if (!g.open) return;
  static uint32_t seen = 0;
  const uint32_t serial =
      std::atomic_ref<uint32_t>(machine()->frame_serial).load(std::memory_order_relaxed);
  if (serial == seen) return;
  seen = serial;
  Monitor& mon = g_mon;
  bool resting;
  {
    std::lock_guard<std::mutex> lock(mon.mutex);
    mon.nudged = true;
    resting = mon.resting;
  }
  if (resting) mon.wake.notify_one();  // a scanning monitor is not woken for nothing
}

void start_monitor() {
  Monitor& mon = g_mon;
  mon.page.assign(kPageBytes, 0);
  mon.picture.assign(kPageBytes, 0);
  mon.next.assign(kPageBytes, 0);
  mon.frame.assign(kPageBytes, 0);
  mon.sampled = false;
  mon.quiet_scans = 0;
  mon.stop = false;
  mon.nudged = false;
  mon.resting = false;
  mon.ready = false;
  mon.colours_changed = false;
  mon.dirty = ScreenRect{};
  mon.event_queued = false;
  mon.thread = std::thread(monitor_main, machine());
}

void stop_monitor() {
  Monitor& mon = g_mon;
  if (!mon.thread.joinable()) return;
  {
    std::lock_guard<std::mutex> lock(mon.mutex);
    mon.stop = true;
  }
  mon.wake.notify_all();
  mon.thread.join();
}

// Paints the screen rectangle `area` of the shown picture into the window
// surface, scaled to the letterboxed 4:3 picture (each window pixel shows
// the screen pixel under its centre), and presents it; everything when the
// window was resized or exposed.
void paint(ScreenRect area, bool everything) {
  SDL_Surface* surface = SDL_GetWindowSurface(g.window);
  if (surface == nullptr || g.shown == nullptr) return;
  if (surface->w != g.surface_w || surface->h != g.surface_h) everything = true;
  g.surface_w = surface->w;
  g.surface_h = surface->h;
  const SDL_Rect pic = picture_rect(surface->w, surface->h);
  Uint32 colours[16];
  for (int i = 0; i < 16; ++i) {
    unsigned char rgb[3] = {0, 0, 0};
    if (g.shown_graphics) ega_colour_rgb(g.shown_palette[i], rgb);
    colours[i] = SDL_MapRGB(surface->format, rgb[0], rgb[1], rgb[2]);
  }
  if (everything) {
    area = ScreenRect{0, 0, kScreenWidth - 1, kScreenHeight - 1};
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
  }
  if (area.empty()) return;
  // The window columns and rows whose centres fall on the area.
  auto source = [](int w, int size, int screen) {
    return static_cast<int>((static_cast<int64_t>(2 * w + 1) * screen) / (2 * static_cast<int64_t>(size)));
  };
  int wx0 = 0, wx1 = pic.w - 1, wy0 = 0, wy1 = pic.h - 1;
  while (wx0 < pic.w && source(wx0, pic.w, kScreenWidth) < area.x0) ++wx0;
  while (wx1 >= wx0 && source(wx1, pic.w, kScreenWidth) > area.x1) --wx1;
  while (wy0 < pic.h && source(wy0, pic.h, kScreenHeight) < area.y0) ++wy0;
  while (wy1 >= wy0 && source(wy1, pic.h, kScreenHeight) > area.y1) --wy1;
  if (wx0 <= wx1 && wy0 <= wy1) {
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
    const int bpp = surface->format->BytesPerPixel;
    std::vector<int> columns(static_cast<size_t>(wx1 - wx0 + 1));
    for (int wx = wx0; wx <= wx1; ++wx) columns[static_cast<size_t>(wx - wx0)] = source(wx, pic.w, kScreenWidth);
    for (int wy = wy0; wy <= wy1; ++wy) {
      const uint8_t* src = (*g.shown)[source(wy, pic.h, kScreenHeight)];
      auto* row = static_cast<uint8_t*>(surface->pixels) + static_cast<size_t>(pic.y + wy) * surface->pitch;
      uint8_t* out = row + static_cast<size_t>(pic.x + wx0) * bpp;
      if (bpp == 4) {
        for (int c : columns) {
          std::memcpy(out, &colours[src[c] & 15], 4);
          out += 4;
        }
      } else {
        for (int c : columns) {  // little-endian: the low bytes hold the pixel
          std::memcpy(out, &colours[src[c] & 15], static_cast<size_t>(bpp));
          out += bpp;
        }
      }
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  }
  SDL_Rect changed = everything ? SDL_Rect{0, 0, surface->w, surface->h}
                                : SDL_Rect{pic.x + wx0, pic.y + wy0, wx1 - wx0 + 1, wy1 - wy0 + 1};
  if (changed.w > 0 && changed.h > 0) SDL_UpdateWindowSurfaceRects(g.window, &changed, 1);
}

// Takes the monitor's newest picture, if it has one, and paints what changed.
void paint_sampled_frame() {
  Monitor& mon = g_mon;
  mon.event_queued = false;
  ScreenRect area;
  bool colours_changed = false;
  {
    std::lock_guard<std::mutex> lock(mon.mutex);
    if (!mon.ready) return;
    std::memcpy(g.shown, mon.frame.data(), kPageBytes);
    std::memcpy(g.shown_palette, mon.palette, sizeof g.shown_palette);
    g.shown_graphics = mon.graphics;
    area = mon.dirty;
    colours_changed = mon.colours_changed;
    mon.dirty = ScreenRect{};
    mon.colours_changed = false;
    mon.ready = false;
  }
  const bool everything = colours_changed || g.repaint_all;
  g.repaint_all = false;
  paint(area, everything);
}

// The window needs all of its picture again (exposed, resized, restored).
void paint_all() {
  paint_sampled_frame();
  paint(ScreenRect{}, true);
}

// One round of window work: events, pointer, and the newest frame.
void service(int64_t now) {
  g.last_service_us = now;
  g.event_waiting = false;
  SDL_Event e;
  while (SDL_PollEvent(&e)) handle_event(e);
  follow_driver_pointer();
  nudge_monitor();
  if (g_mon.event_queued.load(std::memory_order_relaxed)) paint_sampled_frame();
}

// ---------------------------------------------------------------------------
// Sound: the speaker's square wave. The audio thread reads the speaker state
// from the machine at every buffer (about 23 ms: a shorter buffer would wake
// the audio thread more often than everything else an idle front end does);
// every switch-on (a new serial) sounds at least kMinToneMs, so a click of
// 1 ms is heard.

constexpr int kAudioRate = 44100;
constexpr int kMinToneMs = 5;
constexpr int16_t kAmplitude = 6000;

struct AudioState {
  SDL_AudioDeviceID device = 0;
  Machine* machine = nullptr;
  uint32_t last_serial = 0;
  uint32_t freq = 0;      // tone being played (the last switch-on's)
  int hold_samples = 0;   // samples still owed to a short switch-on
  uint32_t phase = 0;     // in units of 1 / kAudioRate of a period, times freq
};
AudioState g_audio;

void audio_callback(void*, Uint8* stream, int len) {
  AudioState& a = g_audio;
  // Plain atomic reads, not the machine lock: a program that ends while it
  // holds the lock must not leave this thread (and so the exit) waiting.
  Machine& m = *a.machine;
  const bool on = std::atomic_ref<uint8_t>(m.speaker_on).load(std::memory_order_relaxed) != 0;
  const uint32_t freq = std::atomic_ref<uint32_t>(m.speaker_freq).load(std::memory_order_relaxed);
  const uint32_t serial = std::atomic_ref<uint32_t>(m.speaker_serial).load(std::memory_order_acquire);
  if (serial != a.last_serial) {
    a.last_serial = serial;
    a.hold_samples = std::max(a.hold_samples, kAudioRate * kMinToneMs / 1000);
    if (freq) a.freq = freq;
  }
  if (on && freq) a.freq = freq;

  int16_t* out = reinterpret_cast<int16_t*>(stream);
  int n = len / static_cast<int>(sizeof(int16_t));
  // Tones above half the sample rate cannot be played: silence.
  bool audible = a.freq > 0 && a.freq < kAudioRate / 2;
  for (int i = 0; i < n; i++) {
    bool sounding = on || a.hold_samples > 0;
    if (a.hold_samples > 0) a.hold_samples--;
    if (sounding && audible) {
      a.phase += a.freq;
      if (a.phase >= kAudioRate) a.phase -= kAudioRate;
      out[i] = a.phase < kAudioRate / 2 ? kAmplitude : static_cast<int16_t>(-kAmplitude);
    } else {
      out[i] = 0;
    }
  }
}

// Opens the audio device; without one the speaker is silent.
void open_audio() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
  SDL_AudioSpec want{}, have{};
  want.freq = kAudioRate;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = 1024;
  want.callback = audio_callback;
  g_audio.machine = machine();
  {
    MachineLock lock;
    g_audio.last_serial = g_audio.machine->speaker_serial;
  }
  // Where no sound card exists the sound library explains so at length on
  // standard error; silence is the answer, so the explanation is dropped.
  std::fflush(stderr);
  int saved_stderr = dup(2);
  int null_fd = open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (saved_stderr >= 0 && null_fd >= 0) dup2(null_fd, 2);
  g_audio.device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (saved_stderr >= 0) {
    dup2(saved_stderr, 2);
    close(saved_stderr);
  }
  if (null_fd >= 0) close(null_fd);
  if (g_audio.device == 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  SDL_PauseAudioDevice(g_audio.device, 0);
}

void close_audio() {
  if (g_audio.device != 0) {
    SDL_CloseAudioDevice(g_audio.device);
    g_audio.device = 0;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
}

bool fail(const char** why, const char* what);

bool open_window(const char** why) {
  if (g.open) return true;
  if (machine() == nullptr) {
    if (why) *why = "no machine";
    return false;
  }
  // With no display SDL would quietly pick an invisible driver: ask for a
  // real one unless the user chose a driver.
  const char* chosen = std::getenv("SDL_VIDEODRIVER");
  if (chosen == nullptr || *chosen == '\0') SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,wayland");
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");  // break handling is the run time's
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail(why, "cannot open the display");
  // The picture is painted into the window's own pixels, a changed rectangle
  // at a time. On X11 SDL would otherwise put a texture and a renderer behind
  // the window surface and copy the whole window for every frame; other
  // drivers have only that way.
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver != nullptr && std::strcmp(driver, "x11") == 0)
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (g_frame_event == 0) {
    g_frame_event = SDL_RegisterEvents(1);
    if (g_frame_event == static_cast<Uint32>(-1)) {
      g_frame_event = 0;
      return fail(why, "cannot open the display");
    }
  }

  int w = kDefaultWidth, h = kDefaultHeight;
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && (usable.w < w || usable.h < h)) {
    SDL_Rect fit = picture_rect(usable.w, usable.h);
    w = std::max(fit.w, 320);
    h = std::max(fit.h, 240);
  }
  g.window = SDL_CreateWindow("QUASILUMINA", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                              SDL_WINDOW_RESIZABLE);
  if (g.window == nullptr) return fail(why, "cannot create the window");
  SDL_SetWindowMinimumSize(g.window, 320, 240);
  if (SDL_GetWindowSurface(g.window) == nullptr) return fail(why, "cannot draw in the window");

  SDL_ShowCursor(SDL_DISABLE);  // the machine's pointer is drawn instead
  SDL_StopTextInput();          // keys come from scancodes
  if (g.shown == nullptr) g.shown = new Indices[1];
  std::memset(g.shown, 0, kPageBytes);
  g.shown_graphics = false;
  g.repaint_all = true;
  g.surface_w = g.surface_h = 0;
  g.host_known = false;
  g.break_reraise = 0;
  g.open = true;
  static bool cleanup_registered = false;
  if (!cleanup_registered) {
    cleanup_registered = true;
    std::atexit(window_close);
  }
  start_monitor();
  open_audio();
  service(now_us());
  return true;
}

void close_window() {
  stop_monitor();
  close_audio();
  if (g.window) SDL_DestroyWindow(g.window);
  g.window = nullptr;
  if (g.open || SDL_WasInit(SDL_INIT_VIDEO)) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  g.open = false;
}

bool fail(const char** why, const char* what) {
  g_error = std::string(what) + ": " + SDL_GetError();
  if (why) *why = g_error.c_str();
  close_window();
  return false;
}

void pump() {
  if (!g.open) return;
  if (g.break_reraise > 0) {
    MachineLock lock;
    if (machine()->break_flag == 0) {
      machine()->break_flag = 1;
      g.break_reraise = 0;
    }
  }
  int64_t now = now_us();
  if (now - g.last_service_us < 1000) return;  // events are looked at once a millisecond at most
  service(now);
}

// Without a window a wait is a plain sleep; true when it was one.
bool sleep_if_closed(int ms) {
  if (g.open) return false;
  if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
  return true;
}

int ms_until(int64_t deadline, int64_t now) { return static_cast<int>((deadline - now + 999) / 1000); }

// Waits for the time given, painting frames and taking events as they come.
void idle(int ms) {
  if (sleep_if_closed(ms)) return;
  const int64_t deadline = now_us() + int64_t{std::max(ms, 0)} * 1000;
  for (;;) {
    int64_t now = now_us();
    // A pump just before did the work already, unless an event came since.
    if (g.event_waiting || now - g.last_service_us >= 1000) service(now);
    now = now_us();
    if (now >= deadline) return;
    SDL_Event e;
    if (SDL_WaitEventTimeout(&e, ms_until(deadline, now))) {
      handle_event(e);
      g.event_waiting = true;
    }
  }
}

// Waits for the time given, but returns as soon as an input event came;
// the monitor's frames are painted meanwhile without ending the wait.
void wait_input(int ms) {
  if (sleep_if_closed(ms)) return;
  const int64_t deadline = now_us() + int64_t{std::max(ms, 0)} * 1000;
  int64_t now = now_us();
  if (g.event_waiting || now - g.last_service_us >= 1000) service(now);
  for (;;) {
    now = now_us();
    if (now >= deadline) return;
    SDL_Event e;
    if (!SDL_WaitEventTimeout(&e, ms_until(deadline, now))) continue;
    const bool input = e.type != g_frame_event;
    handle_event(e);
    g.event_waiting = true;
    if (input) {
      service(now_us());  // the program sees the input at once
      return;
    }
  }
}

}  // namespace

void use_window_display() {
  install_display(DisplayBackEnd{open_window, pump, idle, wait_input, nudge_monitor, close_window});
}

}  // namespace vpc

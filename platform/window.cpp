// The window back end (SDL2): the monitor, keyboard, mouse and speaker of a
// machine run by a person. The display owner (the program that created the
// machine) opens one window showing the shown page as a 4:3 picture; its
// events feed the machine's keyboard buffer and mouse driver; the speaker's
// square wave plays through SDL audio when an audio device exists.
#include "platform/display.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "platform/dump.h"
#include "platform/keyboard.h"
#include "platform/machine.h"
#include "platform/mouse_driver.h"

namespace vpc {
namespace {

constexpr int kDefaultWidth = 960;  // 4:3, 1.5 pixels per screen column
constexpr int kDefaultHeight = 720;
constexpr int64_t kFrameIntervalUs = 16000;  // at most ~60 frames a second
constexpr int kFrameBytes = kScreenWidth * kScreenHeight * 3;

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

struct WindowState {
  bool open = false;
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;

  // Frames: the inputs and pixels of the last picture rendered, the RGB of
  // the last picture presented.
  bool have_frame = false;
  bool force_present = true;
  FrameInputs last_inputs{};
  std::vector<uint8_t> last_page;
  std::vector<uint8_t> rgb, last_rgb;
  int64_t last_frame_check_us = -1000000;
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

// The texture the rendered screen is copied into, one texel a pixel.
SDL_Texture* make_picture_texture() {
  return SDL_CreateTexture(g.renderer, SDL_PIXELFORMAT_RGB24, SDL_TEXTUREACCESS_STREAMING,
                           kScreenWidth, kScreenHeight);
}

void handle_event(const SDL_Event& e) {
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
          g.force_present = true;
          break;
        default:
          break;
      }
      break;
    case SDL_RENDER_DEVICE_RESET:
      // The textures are gone with the device: make the picture's again.
      if (g.texture) SDL_DestroyTexture(g.texture);
      g.texture = make_picture_texture();
      g.force_present = true;
      break;
    case SDL_RENDER_TARGETS_RESET:
      g.force_present = true;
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
// Frames.

void present(const SDL_Rect& dst) {
  SDL_SetRenderDrawColor(g.renderer, 0, 0, 0, 255);
  SDL_RenderClear(g.renderer);
  SDL_RenderCopy(g.renderer, g.texture, nullptr, &dst);
  SDL_RenderPresent(g.renderer);
}

// Renders and presents the picture if anything it depends on changed since
// the last frame (or the window needs repainting).
void present_if_changed() {
  Machine* m = machine();
  FrameInputs in{};
  {
    MachineLock lock;
    in.mode = m->mode;
    in.shown_page = m->shown_page;
    std::memcpy(in.palette, m->palette, sizeof in.palette);
    in.pointer_shown = m->mouse.visibility == 0 && m->mouse.present;
    in.x = m->mouse.x;
    in.y = m->mouse.y;
    in.hot_x = m->mouse.hot_x;
    in.hot_y = m->mouse.hot_y;
    std::memcpy(in.masks, m->mouse.masks, sizeof in.masks);
  }
  const uint8_t* page = &m->vram[in.shown_page % kPages][0][0];
  const size_t page_bytes = static_cast<size_t>(kScreenWidth) * kScreenHeight;
  bool changed = !g.have_frame || !(in == g.last_inputs) ||
                 std::memcmp(page, g.last_page.data(), page_bytes) != 0;
  if (!changed && !g.force_present) return;

  // The page is copied before rendering: a program drawing meanwhile makes
  // the next check see a difference again.
  std::memcpy(g.last_page.data(), page, page_bytes);
  g.last_inputs = in;
  g.have_frame = true;
  render_shown_page_rgb(g.rgb.data(), true);

  int ow = 0, oh = 0;
  SDL_GetRendererOutputSize(g.renderer, &ow, &oh);
  SDL_Rect dst = picture_rect(ow, oh);
  if (!g.force_present && g.rgb == g.last_rgb) return;
  g.last_rgb = g.rgb;
  g.force_present = false;
  if (g.texture == nullptr) return;
  SDL_UpdateTexture(g.texture, nullptr, g.rgb.data(), kScreenWidth * 3);
  present(dst);
}

// One round of window work: events, pointer, and a frame when one is due.
void service(int64_t now) {
  g.last_service_us = now;
  g.event_waiting = false;
  SDL_Event e;
  while (SDL_PollEvent(&e)) handle_event(e);
  follow_driver_pointer();
  if (now - g.last_frame_check_us >= kFrameIntervalUs) {
    g.last_frame_check_us = now;
    present_if_changed();
  }
}

// ---------------------------------------------------------------------------
// Sound: the speaker's square wave. The audio thread reads the speaker state
// from the machine at every buffer (about 12 ms); every switch-on (a new
// serial) sounds at least kMinToneMs, so a click of 1 ms is heard.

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
  want.samples = 512;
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

bool fail(const char** why, const char* what) {
  g_error = std::string(what) + ": " + SDL_GetError();
  if (why) *why = g_error.c_str();
  window_close();
  return false;
}

}  // namespace

bool window_open(const char** why) {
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
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail(why, "cannot open the display");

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
  g.renderer = SDL_CreateRenderer(g.window, -1, 0);
  if (g.renderer == nullptr) g.renderer = SDL_CreateRenderer(g.window, -1, SDL_RENDERER_SOFTWARE);
  if (g.renderer == nullptr) return fail(why, "cannot draw in the window");
  g.texture = make_picture_texture();
  if (g.texture == nullptr) return fail(why, "cannot draw in the window");

  SDL_ShowCursor(SDL_DISABLE);  // the machine's pointer is drawn instead
  SDL_StopTextInput();          // keys come from scancodes
  g.rgb.assign(kFrameBytes, 0);
  g.last_rgb.assign(kFrameBytes, 0);
  g.last_page.assign(static_cast<size_t>(kScreenWidth) * kScreenHeight, 0);
  g.have_frame = false;
  g.force_present = true;
  g.host_known = false;
  g.break_reraise = 0;
  g.open = true;
  static bool cleanup_registered = false;
  if (!cleanup_registered) {
    cleanup_registered = true;
    std::atexit(window_close);
  }
  open_audio();
  service(now_us());
  return true;
}

void window_pump() {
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
static bool sleep_if_closed(int ms) {
  if (g.open) return false;
  if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
  return true;
}

void window_idle(int ms) {
  int64_t now = now_us();
  const int64_t deadline = now + int64_t{std::max(ms, 0)} * 1000;
  if (sleep_if_closed(ms)) return;
  for (;;) {
    // A pump just before did the work already, unless an event came since.
    if (g.event_waiting || now - g.last_service_us >= 1000) service(now);
    now = now_us();
    if (now >= deadline) return;
    int64_t until = std::min(deadline, g.last_frame_check_us + kFrameIntervalUs) - now;
    int wait_ms = static_cast<int>(std::clamp<int64_t>((until + 999) / 1000, 1, kFrameIntervalUs / 1000));
    SDL_Event e;
    if (SDL_WaitEventTimeout(&e, wait_ms)) {
      handle_event(e);
      g.event_waiting = true;
    }
    now = now_us();
  }
}

void window_wait_input(int ms) {
  int64_t now = now_us();
  const int64_t deadline = now + int64_t{std::max(ms, 0)} * 1000;
  if (sleep_if_closed(ms)) return;
  // One wait for the whole time: the caller polls again right after, and its
  // next pump presents whatever changed meanwhile.
  if (g.event_waiting || now - g.last_service_us >= 1000) service(now);
  now = now_us();
  if (now >= deadline) return;
  SDL_Event e;
  if (SDL_WaitEventTimeout(&e, static_cast<int>((deadline - now + 999) / 1000))) {
    handle_event(e);
    g.event_waiting = true;
    service(now_us());  // the program sees the input at once
  }
}

void window_close() {
  close_audio();
  if (g.texture) SDL_DestroyTexture(g.texture);
  if (g.renderer) SDL_DestroyRenderer(g.renderer);
  if (g.window) SDL_DestroyWindow(g.window);
  g.texture = nullptr;
  g.renderer = nullptr;
  g.window = nullptr;
  if (g.open || SDL_WasInit(SDL_INIT_VIDEO)) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  g.open = false;
}

}  // namespace vpc

// A front-end-like program for the window tests: it creates the machine and
// its window, draws a known pattern with the pointer over it, and writes what
// the window delivered (presses, keys, break requests) to a log file.
//
//   window_probe LOG input   presses and keys until "q"; "w" moves the pointer
//                            to (100, 200), "r" sets the x range 240 to 630
//   window_probe LOG close   reports break requests, consuming each as a child
//                            program would, until two came or 5 s passed
//   window_probe LOG break   reads keys through the BIOS until Ctrl-Break ends it
//   window_probe LOG sound   two 1 ms clicks of 3500 Hz, 100 ms apart
//   window_probe LOG child   runs WPCHILD.EXE (this program, given "draw"),
//                            which paints the lower half green and waits 5 s
//                            for a break request; then polls for 3 s
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/clock.h"
#include "platform/display.h"
#include "platform/exec.h"
#include "platform/keyboard.h"
#include "platform/machine.h"
#include "platform/mouse_driver.h"
#include "platform/program.h"
#include "platform/speaker.h"
#include "platform/video_bios.h"
#include "platform/window.h"

namespace {

// The hand pointer of the front end, hot spot (5, 0).
constexpr uint16_t kHandMasks[32] = {
    0xE1FF, 0xE1FF, 0xE1FF, 0xE1FF, 0xE1FF, 0xE000, 0xE000, 0xE000,
    0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000,
    0x1E00, 0x1200, 0x1200, 0x1200, 0x1200, 0x13FF, 0x1249, 0x1249,
    0xF249, 0x9001, 0x9001, 0x9001, 0x8001, 0x8001, 0x8001, 0xFFFF,
};

FILE* g_log = nullptr;

void log_line(const std::string& s) {
  std::fprintf(g_log, "%s\n", s.c_str());
  std::fflush(g_log);
}

int16_t driver(int16_t ax, int16_t bx = 0, int16_t cx = 0, int16_t dx = 0,
               const uint16_t* masks = nullptr, vpc::MouseRegs* out = nullptr) {
  vpc::MouseRegs r{ax, bx, cx, dx, masks};
  vpc::mouse_driver_call(r);
  if (out) *out = r;
  return r.ax;
}

// Top half: sixteen bars 40 pixels wide in colours 0 to 15. Bottom half:
// colour 4, the pointer's background.
void draw_pattern() {
  vpc::bios_set_mode(0x10);
  vpc::Machine* m = vpc::machine();
  for (int y = 0; y < vpc::kScreenHeight; y++)
    for (int x = 0; x < vpc::kScreenWidth; x++)
      m->vram[0][y][x] = static_cast<uint8_t>(y < 175 ? x / 40 : 4);
}

int64_t now_ms() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

int run_input() {
  static const char* kNames[3] = {"left", "right", "middle"};
  const int64_t end = now_ms() + 60000;
  while (now_ms() < end) {
    for (int b = 0; b < 3; b++) {
      vpc::MouseRegs r{};
      driver(5, static_cast<int16_t>(b), 0, 0, nullptr, &r);
      if (r.bx > 0) {
        log_line(std::string("press ") + kNames[b] + " " + std::to_string(r.bx) + " " +
                 std::to_string(r.cx) + " " + std::to_string(r.dx));
      }
    }
    uint16_t key = 0;
    if (vpc::bios_key_waiting(&key)) {
      key = vpc::bios_read_key();
      char text[32];
      std::snprintf(text, sizeof text, "key %02X %02X", key & 0xFF, key >> 8);
      log_line(text);
      if ((key & 0xFF) == 'q') {
        log_line("end");
        return 0;
      }
      if ((key & 0xFF) == 'w') {
        driver(4, 0, 100, 200);
        log_line("moved");
      }
      if ((key & 0xFF) == 'r') {
        driver(7, 0, 630, 240);
        log_line("ranged");
      }
    }
  }
  log_line("timeout");
  return 3;
}

int run_close() {
  const int64_t end = now_ms() + 5000;
  int seen = 0;
  while (now_ms() < end && seen < 2) {
    vpc::window_pump();
    vpc::window_idle(10);
    vpc::MachineLock lock;
    if (vpc::machine()->break_flag) {
      vpc::machine()->break_flag = 0;  // as a child program ending on it would
      seen++;
    }
  }
  // A third request must not follow: the flag is raised again only once.
  const int64_t quiet = now_ms() + 300;
  while (now_ms() < quiet) {
    vpc::window_pump();
    vpc::window_idle(10);
    vpc::MachineLock lock;
    if (vpc::machine()->break_flag) {
      vpc::machine()->break_flag = 0;
      seen++;
    }
  }
  log_line("breaks " + std::to_string(seen));
  return 0;
}

int run_break() {
  const int64_t end = now_ms() + 20000;
  while (now_ms() < end) {
    if (vpc::bios_key_waiting()) {
      uint16_t key = vpc::bios_read_key();
      char text[32];
      std::snprintf(text, sizeof text, "key %02X %02X", key & 0xFF, key >> 8);
      log_line(text);
    }
  }
  log_line("timeout");
  return 3;
}

int run_sound() {
  vpc::delay_ms(200);
  for (int i = 0; i < 2; i++) {
    vpc::speaker_sound(3500);
    vpc::delay_ms(1);
    vpc::speaker_off();
    vpc::delay_ms(100);
  }
  vpc::delay_ms(200);
  log_line("end");
  return 0;
}

int run_child() {
  log_line("running");
  int code = -1;
  int rc = vpc::dos_exec("WPCHILD.EXE", "draw", &code);
  log_line("child " + std::to_string(rc) + " " + std::to_string(code));
  const int64_t end = now_ms() + 3000;
  while (now_ms() < end) vpc::machine_tick(true);  // a break request ends the program here
  log_line("no break");
  return 0;
}

// The child: draws on the parent's machine, then waits for a break request.
int run_drawing_child() {
  vpc::start_program(vpc::ProgramRole::Engine, "WPCHILD");
  vpc::Machine* m = vpc::machine();
  for (int y = 175; y < vpc::kScreenHeight; y++)
    for (int x = 0; x < vpc::kScreenWidth; x++) m->vram[0][y][x] = 2;
  for (int i = 0; i < 100; i++) vpc::delay_ms(50);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "draw") == 0) return run_drawing_child();
  if (argc != 3) {
    std::fprintf(stderr, "usage: window_probe LOG input|close|break\n");
    return 2;
  }
  g_log = std::fopen(argv[1], "w");
  if (!g_log) {
    std::perror(argv[1]);
    return 2;
  }
  vpc::use_window_display();
  vpc::start_program(vpc::ProgramRole::FrontEnd, "window_probe");
  draw_pattern();
  driver(0);
  driver(9, 5, 0, 0, kHandMasks);
  driver(1);
  log_line("ready");
  const std::string mode = argv[2];
  if (mode == "input") return run_input();
  if (mode == "close") return run_close();
  if (mode == "break") return run_break();
  if (mode == "sound") return run_sound();
  if (mode == "child") return run_child();
  return 2;
}

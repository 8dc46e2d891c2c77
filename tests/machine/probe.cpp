// Test program: runs the operations named on its command line against the
// machine's services and prints, one line each, what it sees. Arguments are
// split at blanks, so a parent can hand a whole list over as one command tail.
#include <unistd.h>

#include <cfenv>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/ega.h"
#include "platform/exec.h"
#include "platform/keyboard.h"
#include "platform/machine.h"
#include "platform/mouse_driver.h"
#include "platform/program.h"
#include "platform/speaker.h"
#include "platform/video_bios.h"

namespace {

std::vector<std::string> g_ops;
size_t g_at = 0;

std::string next_word() { return g_at < g_ops.size() ? g_ops[g_at++] : std::string(); }
int next_int() { return std::atoi(next_word().c_str()); }

vpc::MouseRegs call(int fn, int bx = 0, int cx = 0, int dx = 0) {
  vpc::MouseRegs r{static_cast<int16_t>(fn), static_cast<int16_t>(bx), static_cast<int16_t>(cx),
                   static_cast<int16_t>(dx), nullptr};
  vpc::mouse_driver_call(r);
  return r;
}

void on_break() {
  std::printf("break\n");
  std::fflush(stdout);
  std::exit(77);
}

}  // namespace

int main(int argc, char** argv) {
  vpc::start_program(vpc::ProgramRole::Tool, "PROBE");
  for (int i = 1; i < argc; ++i) {
    std::istringstream in(argv[i]);
    std::string w;
    while (in >> w) g_ops.push_back(w);
  }
  setvbuf(stdout, nullptr, _IOLBF, 0);
  vpc::Machine* m = vpc::machine();
  while (g_at < g_ops.size()) {
    const std::string op = next_word();
    if (op == "reset") {
      auto r = call(0);
      std::printf("reset %d %d\n", r.ax, r.bx);
    } else if (op == "show") {
      call(1);
    } else if (op == "hide") {
      call(2);
    } else if (op == "vis") {
      std::printf("vis %d\n", m->mouse.visibility);
    } else if (op == "pos") {
      auto r = call(3);
      std::printf("pos %d %d %d\n", r.bx, r.cx, r.dx);
    } else if (op == "setpos") {
      int x = next_int(), y = next_int();
      call(4, 0, x, y);
    } else if (op == "press" || op == "release") {
      auto r = call(op == "press" ? 5 : 6, next_int());
      std::printf("%s %d %d %d %d\n", op.c_str(), r.ax, r.bx, r.cx, r.dx);
    } else if (op == "xrange" || op == "yrange") {
      int a = next_int(), b = next_int();
      call(op == "xrange" ? 7 : 8, 0, a, b);
    } else if (op == "wait-press") {
      // Polls the left press count until a press is counted.
      int polls = 0;
      for (;;) {
        ++polls;
        auto r = call(5, 0);
        if (r.bx != 0) {
          std::printf("pressed %d after %d polls at %d %d\n", r.bx, polls, r.cx, r.dx);
          break;
        }
      }
    } else if (op == "bioskey") {
      std::printf("bioskey %04X\n", vpc::bios_read_key());
    } else if (op == "bioswaiting") {
      uint16_t k = 0;
      bool w = vpc::bios_key_waiting(&k);
      std::printf("bioswaiting %d %04X\n", w ? 1 : 0, w ? k : 0);
    } else if (op == "dosstatus") {
      std::printf("dosstatus %d\n", vpc::dos_input_status() ? 1 : 0);
    } else if (op == "dosread") {
      std::printf("dosread %d\n", vpc::dos_read_char());
    } else if (op == "inkey-loop") {
      // An engine's key test: one status query per loop until a key waits.
      int polls = 0;
      for (;;) {
        ++polls;
        if (vpc::dos_input_status()) break;
      }
      std::printf("key %d after %d polls\n", vpc::dos_read_char(), polls);
    } else if (op == "on-break") {
      vpc::set_break_handler(on_break);
    } else if (op == "delay") {
      vpc::delay_ms(next_int());
    } else if (op == "clock") {
      vpc::DosDate d = vpc::dos_get_date();
      vpc::DosTime t = vpc::dos_get_time();
      std::printf("clock %04d-%02d-%02d %d %02d:%02d:%02d.%02d\n", d.year, d.month, d.day, d.day_of_week,
                  t.hour, t.minute, t.second, t.hundredths);
    } else if (op == "vms") {
      std::printf("vms %lld\n", static_cast<long long>(m->virtual_ms));
    } else if (op == "dot") {
      int x = next_int(), y = next_int(), c = next_int();
      vpc::bios_write_dot(0, static_cast<int16_t>(x), static_cast<int16_t>(y), static_cast<uint8_t>(c));
    } else if (op == "readdot") {
      int x = next_int(), y = next_int();
      std::printf("readdot %d\n", vpc::bios_read_dot(0, static_cast<int16_t>(x), static_cast<int16_t>(y)));
    } else if (op == "mode") {
      vpc::bios_set_mode(static_cast<uint8_t>(next_int()));
    } else if (op == "pushkey") {
      int ch = next_int(), scan = next_int();
      std::printf("pushkey %d\n", vpc::push_key(static_cast<uint8_t>(ch), static_cast<uint8_t>(scan)) ? 1 : 0);
    } else if (op == "beep") {
      vpc::speaker_sound(static_cast<uint32_t>(next_int()));
    } else if (op == "quiet") {
      vpc::speaker_off();
    } else if (op == "refused") {
      std::printf("refused %d\n", m->graphics_refused);
    } else if (op == "diskfull") {
      std::printf("diskfull %d\n", m->disk_full);
    } else if (op == "exec") {
      // exec NAME WORDS... ;  (the words up to ";" are the command tail)
      std::string name = next_word(), tail;
      for (std::string w = next_word(); !w.empty() && w != ";"; w = next_word()) tail += (tail.empty() ? "" : " ") + w;
      int code = -1;
      int rc = vpc::dos_exec(name, tail, &code);
      std::printf("exec %d %d\n", rc, rc == 0 ? code : -1);
    } else if (op == "fork-hold") {
      // A child that takes the machine lock and keeps it until it is killed;
      // this program goes on once the child holds it, and does not reap it.
      int ready[2];
      if (pipe(ready) != 0) return 98;
      const pid_t holder = fork();
      // The child tells this program first and the test second, so a kill
      // that follows the test's line never finds this program still waiting
      // on the pipe; this program keeps no write end, so a child that dies
      // early ends the read instead of leaving it blocked.
      if (holder == 0) {
        new vpc::MachineLock;
        char byte = 1;
        if (write(ready[1], &byte, 1) != 1) _exit(98);
        std::printf("holding %d\n", static_cast<int>(getpid()));
        for (;;) pause();
      }
      close(ready[1]);
      char byte = 0;
      if (holder < 0 || read(ready[0], &byte, 1) != 1) return 98;
      close(ready[0]);
    } else if (op == "lock") {
      { vpc::MachineLock lock; }
      std::printf("locked\n");
    } else if (op == "poll-forever") {
      for (;;) vpc::bios_key_waiting();
    } else if (op == "text") {
      // text COL ROW WORD: the word straight into the text screen (0-based cell)
      int col = next_int(), row = next_int();
      std::string word = next_word();
      for (size_t i = 0; i < word.size() && col + i < 80; ++i)
        m->text_chars[row][col + i] = static_cast<uint8_t>(word[i]);
    } else if (op == "ignore-int") {
      std::signal(SIGINT, SIG_IGN);
      std::signal(SIGFPE, SIG_IGN);
    } else if (op == "ignore-term") {
      std::signal(SIGTERM, SIG_IGN);
    } else if (op == "trap-fp") {
      feenableexcept(FE_OVERFLOW | FE_DIVBYZERO | FE_INVALID);
    } else if (op == "report-env") {
      // Whether SIGINT and SIGFPE are ignored, and the floating-point traps.
      // (A sanitizer run time may have a handler of its own in place of the
      // default one: both count as not ignored.)
      auto name = [](int sig) {
        void (*h)(int) = std::signal(sig, SIG_DFL);
        std::signal(sig, h);
        return h == SIG_IGN ? "ignored" : "live";
      };
      std::printf("sigint %s sigfpe %s traps %d\n", name(SIGINT), name(SIGFPE), fegetexcept());
    } else if (op == "exit") {
      return next_int();
    } else {
      std::printf("unknown op %s\n", op.c_str());
      return 99;
    }
  }
  return 0;
}

// vpc: runs one program of the system on a headless virtual PC. The machine
// has a virtual clock and takes its input from a script; the screen is
// written to files when the run ends (or when the machine powers off).
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/dump.h"
#include "platform/exec.h"
#include "platform/keyboard.h"
#include "platform/machine.h"
#include "platform/script.h"
#include "platform/video_bios.h"

namespace {

struct Options {
  std::string script, keys, dump, screenshot, text_dump, speaker_log;
  bool graphics = false, no_mouse = false, no_graphics = false;
  std::vector<std::string> program;
};

constexpr const char* kUsage =
    "usage: vpc [--script FILE] [--keys KEYS] [--mode text|graphics] [--dump FILE.pgm] "
    "[--screenshot FILE.png] [--text-dump FILE.txt] [--speaker-log FILE] [--no-mouse] [--no-graphics] "
    "-- PROGRAM [ARG...]";

// What --help prints after the usage line: every option and every script
// step, one line each.
constexpr const char* kHelp =
    "Runs PROGRAM on a headless virtual PC: virtual clock, input from a script, screen to files.\n"
    "\n"
    "Options:\n"
    "  --script FILE           take input from the script FILE (steps below)\n"
    "  --keys KEYS             put keys into the keyboard buffer before the start (step key names, blank-separated)\n"
    "  --mode text|graphics    start in text mode (default) or in 640 x 350 16-colour graphics, all colour 0\n"
    "  --dump FILE.pgm         at the end, write the shown page's palette indices (P5, maxval 15, no pointer)\n"
    "  --screenshot FILE.png   at the end, write the picture as shown (palette applied, pointer if visible)\n"
    "  --text-dump FILE.txt    at the end, write the text screen's 25 lines\n"
    "  --speaker-log FILE      write one line per speaker switch: virtual ms, on FREQ or off\n"
    "  --no-mouse              the mouse driver reports itself absent\n"
    "  --no-graphics           the graphics driver is refused at registration\n"
    "  --help                  print this help and exit\n"
    "\n"
    "Script steps (one a line, # starts a comment):\n"
    "  date YYYY-MM-DD         set the virtual date (takes no turn)\n"
    "  time HH:MM:SS           set the virtual time of day (takes no turn)\n"
    "  move X Y                pointer to (X, Y), kept within the driver's range\n"
    "  press [left|right|middle]   a button goes down; counts as a press\n"
    "  release [left|right|middle] a button goes up; counts as a release\n"
    "  click X Y               move, then a left press and release at the same moment\n"
    "  key NAME                one key: a printable character, ESC ENTER BACKSPACE TAB SPACE UP DOWN LEFT RIGHT "
    "HOME END PGUP PGDN INS DEL F1..F10 CTRL-C CTRL-BREAK\n"
    "  type TEXT               the rest of the line, one key per character, as one step\n"
    "  wait MS                 the next step comes MS more milliseconds of virtual time later\n"
    "  pace MS                 from here on, steps come MS milliseconds apart (default 100; 0 allowed)\n"
    "  dump FILE.pgm           write the shown page now, as --dump\n"
    "  screenshot FILE.png     write the picture as shown now, as --screenshot\n"
    "  diskfull on|off         from here on, writes to files fail as on a full disk (or work again)\n"
    "\n"
    "SIGINT, SIGTERM and SIGHUP to vpc are handed on to the programs; those still running 5 s later are killed.\n"
    "Exit status: the program's own; 124 when the machine powers off (script used up, 60 s more polled); "
    "2 for a bad call.\n";

[[noreturn]] void bad_call(const std::string& why) {
  std::fprintf(stderr, "vpc: %s\n", why.c_str());
  std::exit(2);
}

// No program given: the usage line alone says how to call vpc.
[[noreturn]] void usage_call() {
  std::fprintf(stderr, "%s\n", kUsage);
  std::exit(2);
}

std::string current_dir() {
  char buf[PATH_MAX];
  if (!getcwd(buf, sizeof buf)) return ".";
  return buf;
}

std::string absolute(const std::string& cwd, const std::string& p) {
  if (p.empty() || p[0] == '/') return p;
  return cwd + "/" + p;
}

Options parse(int argc, char** argv) {
  Options o;
  int i = 1;
  auto value = [&](const char* opt) -> std::string {
    if (i + 1 >= argc) bad_call(std::string(opt) + " needs a value");
    return argv[++i];
  };
  for (; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--") {
      ++i;
      break;
    }
    if (a == "--help") {
      std::printf("%s\n\n%s", kUsage, kHelp);
      std::exit(0);
    }
    if (a == "--script") o.script = value("--script");
    else if (a == "--keys") o.keys = value("--keys");
    else if (a == "--dump") o.dump = value("--dump");
    else if (a == "--screenshot") o.screenshot = value("--screenshot");
    else if (a == "--text-dump") o.text_dump = value("--text-dump");
    else if (a == "--speaker-log") o.speaker_log = value("--speaker-log");
    else if (a == "--no-mouse") o.no_mouse = true;
    else if (a == "--no-graphics") o.no_graphics = true;
    else if (a == "--mode") {
      std::string v = value("--mode");
      if (v == "graphics") o.graphics = true;
      else if (v == "text") o.graphics = false;
      else bad_call("--mode takes text or graphics, not \"" + v + "\"");
    } else if (a.size() > 1 && a[0] == '-') {
      bad_call("unknown option \"" + a + "\"");
    } else {
      break;  // the program, without "--"
    }
  }
  for (; i < argc; ++i) o.program.push_back(argv[i]);
  if (o.program.empty()) usage_call();
  return o;
}

// How long the programs may take to end after a stop request was handed on
// to them, before they are killed.
constexpr int kStopGraceMs = 5000;

// Waits until the program (vpc's only child) ends, and reaps it. A request
// to stop vpc (SIGINT, SIGTERM, SIGHUP) is handed on to the programs of the
// machine, as a terminal hands Ctrl-C or a hang-up to the programs in front:
// the front end then ends through its exit procedure. Programs that have not
// ended after kStopGraceMs, or when a second request comes, are killed. The
// signals (and SIGCHLD) are blocked by the caller and taken here in turn,
// so none can slip in between a test and the wait.
int wait_for_program(pid_t pid, const sigset_t& signals) {
  int status = 0;
  bool handed_on = false;
  timespec grace{kStopGraceMs / 1000, (kStopGraceMs % 1000) * 1000000L};
  for (;;) {
    const pid_t r = waitpid(pid, &status, WNOHANG);
    if (r == pid || (r < 0 && errno != EINTR)) return status;
    const int sig = handed_on ? sigtimedwait(&signals, nullptr, &grace) : sigwaitinfo(&signals, nullptr);
    if (sig == SIGCHLD || (sig < 0 && errno == EINTR)) continue;
    if (sig > 0 && !handed_on) {
      handed_on = true;
      kill(-pid, sig);
      continue;
    }
    // The grace is over, or a second request came.
    kill(-pid, SIGKILL);
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return status;
  }
}

void set_start_clock(vpc::Machine& m) {
  time_t now = time(nullptr);
  tm lt;
  localtime_r(&now, &lt);
  m.start_date = (lt.tm_year + 1900) * 10000 + (lt.tm_mon + 1) * 100 + lt.tm_mday;
  m.start_seconds = lt.tm_hour * 3600 + lt.tm_min * 60 + lt.tm_sec;
  m.start_offset_ms = 0;
  m.virtual_ms = 0;
}

// The --keys names, checked before anything runs.
void check_keys(const std::string& keys) {
  std::istringstream in(keys);
  std::string name;
  while (in >> name) {
    uint8_t ch = 0, scan = 0;
    bool is_break = false;
    if (!vpc::key_from_name(name.c_str(), &ch, &scan, &is_break)) bad_call("--keys: unknown key \"" + name + "\"");
  }
}

void push_keys(const std::string& keys) {
  std::istringstream in(keys);
  std::string name;
  while (in >> name) {
    uint8_t ch = 0, scan = 0;
    bool is_break = false;
    vpc::key_from_name(name.c_str(), &ch, &scan, &is_break);
    if (is_break) vpc::push_break();
    else vpc::push_key(ch, scan);
  }
}

}  // namespace

int main(int argc, char** argv) {
  Options o = parse(argc, argv);
  const std::string cwd = current_dir();

  // Everything is checked before anything runs.
  std::vector<vpc::ScriptStep> steps;
  if (!o.script.empty()) {
    // A folder opens as a stream that reads as empty: it is no script.
    struct stat st;
    if (stat(o.script.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
      bad_call("the script \"" + o.script + "\" is a folder, not a file");
    std::ifstream f(o.script, std::ios::binary);
    if (!f) bad_call("cannot read the script \"" + o.script + "\"");
    std::stringstream text;
    text << f.rdbuf();
    if (f.bad()) bad_call("cannot read the script \"" + o.script + "\"");
    vpc::ScriptError err;
    if (!vpc::compile_script(text.str(), cwd, &steps, &err))
      bad_call(o.script + ":" + std::to_string(err.line) + ": " + err.message);
  }
  const std::string speaker_log = absolute(cwd, o.speaker_log);
  if (speaker_log.size() >= static_cast<size_t>(vpc::kStepTextSize)) bad_call("--speaker-log: file name too long");
  check_keys(o.keys);

  vpc::Machine* m = vpc::create_machine();
  if (!m) {
    std::fprintf(stderr, "vpc: cannot create the machine: %s\n", std::strerror(errno));
    return 2;
  }
  m->headless = 1;
  m->graphics_refused = o.no_graphics ? 1 : 0;
  m->mouse.present = o.no_mouse ? 0 : 1;
  set_start_clock(*m);
  if (o.graphics) vpc::bios_set_mode(0x10);
  push_keys(o.keys);
  if (!speaker_log.empty()) {
    std::memcpy(m->speaker_log, speaker_log.c_str(), speaker_log.size() + 1);
    std::ofstream(speaker_log, std::ios::trunc);
  }
  vpc::load_script(steps);
  vpc::script_apply_head();

  sigset_t signals;
  sigemptyset(&signals);
  for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGCHLD}) sigaddset(&signals, sig);
  sigprocmask(SIG_BLOCK, &signals, nullptr);

  // The program leads a process group of its own (stop requests go to the
  // whole group) and dies with vpc, so that a killed vpc leaves nothing
  // running on its machine.
  std::vector<char*> args;
  for (auto& a : o.program) args.push_back(a.data());
  args.push_back(nullptr);
  int error = 0;
  const pid_t pid = vpc::start_child(args[0], args.data(), true, &error);
  if (pid < 0) bad_call("cannot run \"" + o.program[0] + "\": " + std::strerror(error));
  {
    vpc::MachineLock lock;
    m->program_group = pid;
  }

  const int status = wait_for_program(pid, signals);
  // Every program of the machine has ended (or was stopped at power-off).
  if (m->powered_off) kill(-pid, SIGKILL);
  auto report = [](bool ok, const std::string& path) {
    if (!ok) std::fprintf(stderr, "vpc: cannot write \"%s\"\n", path.c_str());
  };
  if (!o.dump.empty()) report(vpc::write_pgm_dump(absolute(cwd, o.dump)), o.dump);
  if (!o.screenshot.empty()) report(vpc::write_png_screenshot(absolute(cwd, o.screenshot)), o.screenshot);
  if (!o.text_dump.empty()) report(vpc::write_text_dump(absolute(cwd, o.text_dump)), o.text_dump);
  if (m->powered_off) return 124;
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return 1;
}

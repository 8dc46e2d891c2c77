// The front end in its window: the time from start to the first frame that
// shows the start screen, and the processor time QUASILUM uses while it waits
// for a click for 10 s (goal: under 2 % of one core). Needs an X display
// (run it through frontend_window_bench.sh, which starts Xvfb).
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <benchmark/benchmark.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

std::string g_program;  // path of QUASILUM
bool g_x_error = false;

// Windows come and go while the program starts: a failed request only means
// that the window must be looked up again.
int IgnoreXError(Display*, XErrorEvent*) {
  g_x_error = true;
  return 0;
}

Window FindWindow(Display* d, Window w, const char* name) {
  char* title = nullptr;
  if (XFetchName(d, w, &title) && title) {
    bool match = std::strcmp(title, name) == 0;
    XFree(title);
    if (match) return w;
  }
  Window root, parent, *children = nullptr;
  unsigned n = 0;
  if (!XQueryTree(d, w, &root, &parent, &children, &n)) return 0;
  Window found = 0;
  for (unsigned i = 0; i < n && !found; ++i) found = FindWindow(d, children[i], name);
  if (children) XFree(children);
  return found;
}

// Colour of PC pixel (x, y) in the window: the 640 x 350 screen is shown as
// a 4:3 picture, letterboxed in the window.
unsigned long PcPixel(Display* d, Window w, int x, int y) {
  XWindowAttributes a;
  g_x_error = false;
  if (!XGetWindowAttributes(d, w, &a) || g_x_error) return 0;
  int pw = a.width, ph = a.height;
  if (pw * 3 > ph * 4) pw = ph * 4 / 3; else ph = pw * 3 / 4;
  const int ox = (a.width - pw) / 2, oy = (a.height - ph) / 2;
  const int wx = ox + (2 * x + 1) * pw / 1280, wy = oy + (2 * y + 1) * ph / 700;
  XImage* image = XGetImage(d, w, wx, wy, 1, 1, AllPlanes, ZPixmap);
  if (!image) return 0;
  unsigned long p = XGetPixel(image, 0, 0) & 0xFFFFFF;
  XDestroyImage(image);
  return p;
}

double CpuSeconds(pid_t pid) {
  std::ifstream f("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  const size_t close = text.rfind(')');
  if (close == std::string::npos) return 0;
  std::istringstream rest(text.substr(close + 2));
  std::string field;
  unsigned long utime = 0, stime = 0;
  for (int i = 3; i <= 15 && rest >> field; ++i) {
    if (i == 14) utime = std::stoul(field);
    if (i == 15) stime = std::stoul(field);
  }
  return static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

void BM_FrontEndWindow(benchmark::State& state) {
  Display* d = XOpenDisplay(nullptr);
  XSetErrorHandler(IgnoreXError);
  if (!d) {
    state.SkipWithError("no X display");
    return;
  }
  char dir_template[] = "/tmp/ql_frontend_bench_XXXXXX";
  const char* dir = mkdtemp(dir_template);
  for (auto _ : state) {
    const auto start = Clock::now();
    pid_t pid = fork();
    if (pid == 0) {
      if (dir && chdir(dir) != 0) _exit(126);
      unsetenv("VPC_MACHINE_FD");
      setenv("SDL_AUDIODRIVER", "dummy", 1);
      execl(g_program.c_str(), g_program.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    // The first frame of the start screen: the background is dark grey.
    Window w = 0;
    double first_frame_ms = -1;
    while (Clock::now() - start < std::chrono::seconds(20)) {
      if (!w) w = FindWindow(d, DefaultRootWindow(d), "QUASILUMINA");
      const bool shown = w && PcPixel(d, w, 2, 2) == 0x555555 && PcPixel(d, w, 50, 45) == 0xAAAAAA;
      if (g_x_error) w = 0;
      if (shown) {
        first_frame_ms =
            std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // Idle: the program waits for a click with the clock ticking.
    const double cpu_before = CpuSeconds(pid);
    const auto idle_start = Clock::now();
    std::this_thread::sleep_for(std::chrono::seconds(10));
    const double idle_s = std::chrono::duration<double>(Clock::now() - idle_start).count();
    const double cpu_idle = CpuSeconds(pid) - cpu_before;
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
    state.SetIterationTime(idle_s);
    state.counters["first_frame_ms"] = first_frame_ms;
    state.counters["idle_cpu_percent"] = 100.0 * cpu_idle / idle_s;
  }
  if (dir) rmdir(dir);
  XCloseDisplay(d);
}

BENCHMARK(BM_FrontEndWindow)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) {
  g_program = argc > 1 && argv[argc - 1][0] != '-' ? argv[--argc] : "";
  if (g_program.empty()) {
    std::fprintf(stderr, "usage: frontend_window_bench [benchmark options] PATH/QUASILUM\n");
    return 2;
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

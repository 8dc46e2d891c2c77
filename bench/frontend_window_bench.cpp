// The front end in its window: the time from start to the first frame that
// shows the start screen, the processor time QUASILUM uses while it waits
// for a click for 10 s (goal: under 1 % of one core), and while an engine
// draws whole pictures in its window (goal: under 10 %: QUASILUM only waits
// and keeps the window up meanwhile). The engine J-COSQBD.EXE must stand
// beside QUASILUM; the clicks go through xdotool. Needs an X display (run it
// through frontend_window_bench.sh, which starts Xvfb).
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
#include <filesystem>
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

// Root position of the centre of PC pixel (x, y) in the window.
bool RootOfPcPixel(Display* d, Window w, int x, int y, int* rx, int* ry) {
  XWindowAttributes a;
  g_x_error = false;
  if (!XGetWindowAttributes(d, w, &a) || g_x_error) return false;
  int pw = a.width, ph = a.height;
  if (pw * 3 > ph * 4) pw = ph * 4 / 3; else ph = pw * 3 / 4;
  const int wx = (a.width - pw) / 2 + (2 * x + 1) * pw / 1280;
  const int wy = (a.height - ph) / 2 + (2 * y + 1) * ph / 700;
  Window child;
  return XTranslateCoordinates(d, w, DefaultRootWindow(d), wx, wy, rx, ry, &child) && !g_x_error;
}

// A left click on PC pixel (x, y), then a pause for the program to act on it.
void Click(Display* d, Window w, int x, int y, int pause_ms = 700) {
  int rx = 0, ry = 0;
  if (!RootOfPcPixel(d, w, x, y, &rx, &ry)) return;
  const std::string cmd = "xdotool mousemove " + std::to_string(rx) + " " + std::to_string(ry) +
                          " sleep 0.05 click 1";
  if (std::system(cmd.c_str()) != 0) std::fprintf(stderr, "frontend_window_bench: xdotool failed\n");
  std::this_thread::sleep_for(std::chrono::milliseconds(pause_ms));
}

// A child process of pid, or 0.
pid_t ChildOf(pid_t pid) {
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    const std::string name = entry.path().filename();
    if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos) continue;
    std::ifstream f(entry.path() / "stat");
    std::string text((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    const size_t close = text.rfind(')');
    if (close == std::string::npos) continue;
    std::istringstream rest(text.substr(close + 2));
    std::string state;
    long ppid = 0;
    if (rest >> state >> ppid && ppid == pid) return static_cast<pid_t>(std::stol(name));
  }
  return 0;
}

// The processor time of all threads of pid so far, from the scheduler's own
// count (nanoseconds, not the clock-tick samples of /proc/PID/stat, which
// miss or double the short wake-ups of an idle program).
double CpuSeconds(pid_t pid) {
  double total = 0;
  std::error_code error;
  const std::filesystem::path tasks = "/proc/" + std::to_string(pid) + "/task";
  for (const auto& task : std::filesystem::directory_iterator(tasks, error)) {
    std::ifstream f(task.path() / "schedstat");
    double ns = 0;
    if (f >> ns) total += ns / 1e9;
  }
  return total;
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
  const std::filesystem::path engine =
      std::filesystem::path(g_program).parent_path() / "J-COSQBD.EXE";
  std::error_code copy_error;
  if (dir) std::filesystem::copy_file(engine, std::filesystem::path(dir) / "J-COSQBD.EXE", copy_error);
  if (copy_error) {
    state.SkipWithError(("cannot copy " + engine.string()).c_str());
    return;
  }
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

    // Drawing: TYPE picks the engine (the only one in the folder), DETAIL
    // 768 (line 10 of its picker), then MAKE three times; the front end's
    // processor time from each click on MAKE until the engine has ended.
    double draw_s = 0, cpu_draw = 0;
    if (w) {
      Click(d, w, 50, 122);   // TYPE
      Click(d, w, 320, 132);  // the first line
      Click(d, w, 425, 111);  // ENTER
      Click(d, w, 150, 102);  // DETAIL
      Click(d, w, 320, 258);  // line 10: 768
      Click(d, w, 425, 111);  // ENTER
      for (int i = 0; i < 3; ++i) {
        const double cpu_at_click = CpuSeconds(pid);
        const auto click = Clock::now();
        Click(d, w, 150, 122, 0);  // MAKE
        pid_t engine = 0;
        while (!engine && Clock::now() - click < std::chrono::seconds(5)) engine = ChildOf(pid);
        while (engine && kill(engine, 0) == 0 && ChildOf(pid) == engine)
          std::this_thread::sleep_for(std::chrono::milliseconds(5));
        draw_s += std::chrono::duration<double>(Clock::now() - click).count();
        cpu_draw += CpuSeconds(pid) - cpu_at_click;
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
      }
    }
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
    state.SetIterationTime(idle_s);
    state.counters["first_frame_ms"] = first_frame_ms;
    state.counters["idle_cpu_percent"] = 100.0 * cpu_idle / idle_s;
    state.counters["drawing_s"] = draw_s;
    state.counters["drawing_cpu_percent"] = draw_s > 0 ? 100.0 * cpu_draw / draw_s : -1;
  }
  if (dir) std::filesystem::remove_all(dir);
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

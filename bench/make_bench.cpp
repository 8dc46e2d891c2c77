// What MAKE costs around the engine's own drawing: writing "Fractal.dat",
// starting the engine with the machine handed over, getting control back and
// redrawing the panel. Runs on a headless machine in a scratch folder with
// M-QUADBD.EXE linked from the build's bin folder.
//   MakeWithEscWaiting   MAKE whose engine meets ESC at its first key test:
//                        all of MAKE's own work plus the engine's start and end
//   MakeFullPicture      MAKE drawing the whole default picture
//   EngineAloneFullPicture  the same engine run alone (file already written)
//   EngineAloneEscWaiting   the engine alone, meeting ESC at once
//   WriteHandoverFile    the hand-over file on its own
//   VpcEngineEscWaiting  a whole `vpc --keys ESC --mode graphics -- M-QUADBD.EXE`
//                        run: vpc's and the engine's start and end, the
//                        engine doing nothing (goal: under 5 ms)
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/handover.h"
#include "frontend/mouse.h"
#include "frontend/picture_state.h"
#include "frontend/type_make.h"
#include "platform/exec.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "platform/machine.h"
#include "platform/textout.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

// A headless machine in graphics mode with the default picture state, in a
// scratch folder holding the engine; made once for all benchmarks.
fs::path g_scratch;

void Setup() {
  static bool done = [] {
    // One folder per run, removed at the end: two benches at once must not
    // share the files.
    fs::path dir = fs::temp_directory_path() / ("ql-make-bench-" + std::to_string(getpid()));
    g_scratch = dir;
    std::atexit([] {
      std::error_code ignored;
      fs::remove_all(g_scratch, ignored);
    });
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::copy_file(fs::path(QL_BIN_DIR) / "M-QUADBD.EXE", dir / "M-QUADBD.EXE");
    fs::current_path(dir);
    vpc::Machine* m = vpc::create_machine();
    m->headless = 1;
    m->poweroff_idle_ms = INT64_MAX / 4;
    textout::set_bios_route(true);
    gfx::init_graph();
    mouse::MouseStatus status;
    mouse::ResetMouse(status);
    mouse::ShowMouse();
    picture_state::SetStartValues();
    picture_state::StampDate();
    picture_state::SetDefaultPalette();
    picture_state::ApplyPalette();
    picture_state::Picture.TypeName = "M-QUADBD";
    return true;
  }();
  (void)done;
}

void BM_MakeWithEscWaiting(benchmark::State& state) {
  Setup();
  for (auto _ : state) {
    vpc::push_key(27, 1);
    type_make::MakeCommand();
  }
}
BENCHMARK(BM_MakeWithEscWaiting)->Unit(benchmark::kMillisecond);

void BM_MakeFullPicture(benchmark::State& state) {
  Setup();
  for (auto _ : state) type_make::MakeCommand();
}
BENCHMARK(BM_MakeFullPicture)->Unit(benchmark::kMillisecond);

void BM_EngineAloneFullPicture(benchmark::State& state) {
  Setup();
  handover::WriteHandoverFile(picture_state::Picture);
  for (auto _ : state) vpc::dos_exec("M-QUADBD.EXE", " ");
}
BENCHMARK(BM_EngineAloneFullPicture)->Unit(benchmark::kMillisecond);

void BM_EngineAloneEscWaiting(benchmark::State& state) {
  Setup();
  handover::WriteHandoverFile(picture_state::Picture);
  for (auto _ : state) {
    vpc::push_key(27, 1);
    vpc::dos_exec("M-QUADBD.EXE", " ");
  }
}
BENCHMARK(BM_EngineAloneEscWaiting)->Unit(benchmark::kMillisecond);

void BM_WriteHandoverFile(benchmark::State& state) {
  Setup();
  for (auto _ : state) handover::WriteHandoverFile(picture_state::Picture);
}
BENCHMARK(BM_WriteHandoverFile)->Unit(benchmark::kMicrosecond);

// vpc is started as a person's shell would, without the bench's machine.
void BM_VpcEngineEscWaiting(benchmark::State& state) {
  Setup();
  handover::WriteHandoverFile(picture_state::Picture);
  std::string vpc = (fs::path(QL_BIN_DIR) / "vpc").string();
  std::vector<std::string> args = {vpc, "--keys", "ESC", "--mode", "graphics", "--", "./M-QUADBD.EXE"};
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<char*> envp;
  for (char** e = environ; *e; ++e)
    if (std::string_view(*e).substr(0, 15) != "VPC_MACHINE_FD=") envp.push_back(*e);
  envp.push_back(nullptr);
  posix_spawn_file_actions_t quiet;
  posix_spawn_file_actions_init(&quiet);
  posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
  for (auto _ : state) {
    pid_t pid = 0;
    int status = 0;
    if (posix_spawn(&pid, vpc.c_str(), &quiet, nullptr, argv.data(), envp.data()) != 0 ||
        waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError("vpc failed");
      break;
    }
  }
  posix_spawn_file_actions_destroy(&quiet);
}
BENCHMARK(BM_VpcEngineEscWaiting)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

// The machine core's hot paths: a query of the headless machine (the
// engine's per-column key test and the front end's polls), one BIOS dot (an
// engine's every pixel), and one rendered frame (the window and screenshots).
#include <benchmark/benchmark.h>

#include <climits>
#include <vector>

#include "platform/dump.h"
#include "platform/keyboard.h"
#include "platform/machine.h"
#include "platform/mouse_driver.h"
#include "platform/video_bios.h"

namespace {

vpc::Machine* headless_machine() {
  static vpc::Machine* m = [] {
    vpc::Machine* made = vpc::create_machine();
    made->headless = 1;
    made->poweroff_idle_ms = INT64_MAX / 4;
    vpc::bios_set_mode(0x10);
    return made;
  }();
  return m;
}

void BM_DosInputStatus(benchmark::State& state) {
  headless_machine();
  for (auto _ : state) benchmark::DoNotOptimize(vpc::dos_input_status());
}
BENCHMARK(BM_DosInputStatus);

void BM_MousePressQuery(benchmark::State& state) {
  headless_machine();
  for (auto _ : state) {
    vpc::MouseRegs r{5, 0, 0, 0, nullptr};
    vpc::mouse_driver_call(r);
    benchmark::DoNotOptimize(r.bx);
  }
}
BENCHMARK(BM_MousePressQuery);

// A whole drawing area of dots, as one engine picture plots them.
void BM_DrawingAreaOfDots(benchmark::State& state) {
  headless_machine();
  for (auto _ : state) {
    for (int16_t x = 240; x <= 630; ++x)
      for (int16_t y = 35; y <= 325; ++y) vpc::bios_write_dot(0, x, y, static_cast<uint8_t>((x + y) % 12));
  }
  state.SetItemsProcessed(state.iterations() * 391 * 291);
}
BENCHMARK(BM_DrawingAreaOfDots);

void BM_RenderFrame(benchmark::State& state) {
  headless_machine();
  std::vector<unsigned char> rgb(640 * 350 * 3);
  vpc::MouseRegs show{1, 0, 0, 0, nullptr};
  vpc::mouse_driver_call(show);
  for (auto _ : state) {
    vpc::render_shown_page_rgb(rgb.data(), true);
    benchmark::DoNotOptimize(rgb.data());
  }
}
BENCHMARK(BM_RenderFrame);

}  // namespace

BENCHMARK_MAIN();

// The engine's picture drawn alone from the start values' hand-over file.
#include "tests/type_make/engine_alone.h"

#include <gtest/gtest.h>

#include "tests/support/handover_file.h"
namespace engine_alone {

// Runs the engine in a scratch folder and keeps its dump in a static, so later calls return the
// same screen. While that screen is not ok(), a further call runs the engine again.
const e2e::Screen& EngineAlone() {
  static e2e::Screen screen;
  if (!screen.ok()) {
    e2e::Scratch dir("engine-alone");
    dir.install("M-QUADBD.EXE");
    dir.write("Fractal.dat", handover_file::kStartValues);
    e2e::RunResult r = e2e::run_vpc(dir.dir(), {"--mode", "graphics", "--dump", dir.path("alone.pgm")},
                                    "", {dir.path("M-QUADBD.EXE")});
    EXPECT_EQ(r.exit_code, 0) << r.err;
    screen = e2e::read_pgm(dir.path("alone.pgm"));
  }
  return screen;
}

}  // namespace engine_alone

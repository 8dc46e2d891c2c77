// What the TYPE and MAKE tests compare with: the hand-over file of the start
// values, and the screen that M-QUADBD.EXE draws from it when run alone.
#pragma once

#include <string>

#include "tests/support/e2e.h"

namespace engine_alone {

// "Fractal.dat" for the start values: 154 bytes.
extern const std::string kDefaultHandover;

// M-QUADBD.EXE run alone under `vpc --mode graphics` with the default
// hand-over file; made once per test program.
const e2e::Screen& EngineAlone();

}  // namespace engine_alone

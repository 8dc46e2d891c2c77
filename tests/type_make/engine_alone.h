// What the TYPE and MAKE tests compare with: the screen that M-QUADBD.EXE
// draws from the start values' hand-over file when run alone.
#pragma once

#include <string>

#include "tests/support/e2e.h"

namespace engine_alone {

// M-QUADBD.EXE run alone under `vpc --mode graphics` with the default
// hand-over file; made once per test program.
const e2e::Screen& EngineAlone();

}  // namespace engine_alone

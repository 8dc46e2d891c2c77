// Helpers shared by the LOAD/SAVE, COLOR/CYCLE and EXPORT tests: checks of the
// message box and the info panel in a dump.
#pragma once

#include <string>

#include "tests/support/e2e.h"

namespace command_script {

// Pixels of the message box's two lines that differ from title and text
// (rendered with the system's fonts).
int MessageMismatches(const e2e::Screen& s, const std::string& title, const std::string& text);
// Pixels of an info panel row (13 to 23) that differ from `text` at column 3.
int PanelMismatches(const e2e::Screen& s, int row, const std::string& text);

}  // namespace command_script

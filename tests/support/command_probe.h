// The start of a test program that runs one of the front end's commands
// under vpc, set up as QUASILUM sets itself up before its menu.
#pragma once

namespace command_probe {

// Starts the program as a tool named `name`: Ctrl-Break handling, the mouse
// reset, text output through the BIOS, and graphics mode.
void Start(const char* name);

}  // namespace command_probe

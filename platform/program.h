// Start-up of a program of this system: finding (or, for the front end,
// making) the machine it runs on, and choosing the display back end.
#pragma once

namespace vpc {

enum class ProgramRole {
  Engine,    // must find a machine (started by the front end or vpc)
  FrontEnd,  // finds a machine, or creates one with a window on the display
  Tool,      // test programs: like FrontEnd, but never opens a window (needs a machine)
};

// Attaches to the machine or creates one as the role allows. On failure writes
// one line to standard error and ends the program with exit code 1. Returns
// normally only when the program has a machine.
void start_program(ProgramRole role, const char* program_name);

// True when this process owns the window and must keep it alive.
bool owns_display();

}  // namespace vpc

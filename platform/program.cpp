// Start-up of a program of this system: find the machine it was handed, or
// (the front end on a desktop) make one and open the window on it.
#include "platform/program.h"

#include <cstdio>
#include <cstdlib>

#include "platform/display.h"
#include "platform/machine.h"

namespace vpc {

namespace {
bool g_owns_display = false;

bool has_display() {
  const char* x = std::getenv("DISPLAY");
  const char* w = std::getenv("WAYLAND_DISPLAY");
  return (x && *x) || (w && *w);
}
}  // namespace

void start_program(ProgramRole role, const char* program_name) {
  const char* name = program_name ? program_name : "program";
  if (attach_machine()) return;
  if (role == ProgramRole::FrontEnd) {
    if (!has_display()) {
      std::fprintf(stderr, "%s: no display and no machine: run it in a desktop session or under vpc\n", name);
      std::exit(1);
    }
    if (!create_machine()) {
      std::fprintf(stderr, "%s: cannot create the machine (out of memory)\n", name);
      std::exit(1);
    }
    const char* why = nullptr;
    if (!window_open(&why)) {
      std::fprintf(stderr, "%s: cannot open the window: %s\n", name, why ? why : "unknown reason");
      std::exit(1);
    }
    g_owns_display = true;
    return;
  }
  std::fprintf(stderr, "%s: no machine to run on (start it from QUASILUM or under vpc)\n", name);
  std::exit(1);
}

bool owns_display() { return g_owns_display; }

}  // namespace vpc

// Test program: starts as the front end does and reports that it has a machine.
#include <cstdio>

#include "platform/program.h"
#include "platform/window.h"

int main() {
  vpc::use_window_display();
  vpc::start_program(vpc::ProgramRole::FrontEnd, "FRONTEND_PROBE");
  std::printf("machine%s\n", vpc::owns_display() ? " and window" : "");
  return 0;
}

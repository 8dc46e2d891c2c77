// QUASILUM: the interactive front end. Finds or makes its machine (with a
// window when run by a person), then runs the start-up and the main loop.
#include "frontend/main_screen.h"
#include "platform/program.h"
#include "platform/runtime.h"
#include "platform/window.h"

int main() {
  vpc::use_window_display();
  vpc::start_program(vpc::ProgramRole::FrontEnd, "QUASILUM");
  runtime::install_break_handling();
  main_screen::RunFrontEnd();
}

// A small program over the front end's graphics start, for end-to-end tests
// under vpc: screen_setup_probe fatal | exit | break | sigint | refused
#include <csignal>
#include <cstdio>
#include <string>

#include "frontend/graphics_start.h"
#include "frontend/mouse.h"
#include "platform/graphics.h"
#include "platform/program.h"
#include "platform/runtime.h"
#include "platform/textout.h"

namespace {

void marker_proc() { std::fputs("marker\n", stderr); }

// Draws over the screen and puts text at a text cell, as a command would.
void draw_something() {
  screen_setup::DrawSunkenFrame(235, 30, 635, 330);
  textout::text_colour(15);
  textout::goto_xy(40, 11);
  textout::writeln("       QUASILUMINA (V6.0)       ");
}

}  // namespace

int main(int argc, char** argv) {
  vpc::start_program(vpc::ProgramRole::Tool, "screen_setup_probe");
  runtime::install_break_handling();
  std::string what = argc > 1 ? argv[1] : "";
  runtime::set_exit_proc(marker_proc);
  screen_setup::RegisterLinkedDriver();
  if (what == "refused") {
    std::fputs("not refused\n", stderr);
    return 3;
  }
  screen_setup::StartGraphics();
  draw_something();
  if (what == "fatal") runtime::run_error(101, "SaveCommand");
  if (what == "exit") {
    screen_setup::ShutDownGraphics();
    std::fputs(runtime::exit_proc() == marker_proc ? "chain=marker\n" : "chain=other\n", stderr);
    runtime::halt(0);
  }
  if (what == "sigint") std::raise(SIGINT);
  if (what == "break" || what == "sigint") {
    // Poll as the main loop does until the break request ends the program.
    for (;;) {
      mouse::ReadButtonPress(0, mouse::Event);
      textout::write("");
    }
  }
  return 4;
}

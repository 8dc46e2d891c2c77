// Graphics start and shutdown: the driver check, entering the two-page EGA
// mode with the exit procedure that leaves it again on every way the program
// ends, and the two drawing primitives other modules share.
#include "frontend/graphics_start.h"

#include "platform/graphics.h"
#include "platform/runtime.h"
#include "platform/textout.h"

namespace screen_setup {
namespace {

// The exit procedure that was in force before graphics started.
runtime::ExitProc SavedExitProc = nullptr;

}  // namespace

void RegisterLinkedDriver() {
  if (gfx::register_driver() < 0) {
    textout::clear_screen();
    textout::text_colour(15);
    textout::goto_xy(20, 12);
    textout::writeln("Graphics board required - Program aborted.");
    runtime::halt(0);
  }
}

void StartGraphics() {
  textout::set_bios_route(true);
  // The exit procedure goes in before the mode changes, so that every end of
  // the program from here on restores text mode.
  SavedExitProc = runtime::exit_proc();
  runtime::set_exit_proc(ShutDownGraphics);
  gfx::init_graph();
  gfx::clear_device();
}

void ShutDownGraphics() {
  // Out of the chain first: it runs at most once, and the procedures
  // installed before it run after it.
  runtime::set_exit_proc(SavedExitProc);
  gfx::clear_device();
  gfx::close_graph();
  textout::clear_screen();
}

void ClearArea(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
  gfx::set_viewport(x1, y1, x2, y2, true);
  gfx::clear_viewport();
  gfx::set_viewport(0, 0, 639, 349, true);
}

void DrawSunkenFrame(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
  gfx::set_line_style(gfx::kSolidLine, 0, 1);
  gfx::set_colour(14);
  gfx::rectangle(x1, y1, x2, y2);
  gfx::set_colour(15);
  gfx::line(x1 + 1, y2 - 1, x2 - 1, y2 - 1);
  gfx::line(x1 + 2, y2 - 2, x2 - 2, y2 - 2);
  gfx::line(x2 - 1, y1 + 1, x2 - 1, y2 - 1);
  gfx::line(x2 - 2, y1 + 2, x2 - 2, y2 - 2);
  gfx::set_colour(13);
  gfx::line(x1 + 1, y1 + 1, x2 - 1, y1 + 1);
  gfx::line(x1 + 2, y1 + 2, x2 - 2, y1 + 2);
  gfx::line(x1 + 1, y1 + 1, x1 + 1, y2 - 1);
  gfx::line(x1 + 2, y1 + 2, x1 + 2, y2 - 2);
}

}  // namespace screen_setup

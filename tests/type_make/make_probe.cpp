// Test program for MAKE with a TypeName that did not come through TYPE (as a
// loaded picture file may bring it): run under vpc in graphics mode with the
// TypeName as its argument, it runs MAKE once on the start values.
#include <string>

#include "frontend/mouse.h"
#include "frontend/picture_state.h"
#include "frontend/type_make.h"
#include "platform/graphics.h"
#include "platform/program.h"
#include "platform/runtime.h"
#include "platform/textout.h"

int main(int argc, char** argv) {
  vpc::start_program(vpc::ProgramRole::Tool, "MAKEPROBE");
  runtime::install_break_handling();
  mouse::MouseStatus status;
  mouse::ResetMouse(status);
  textout::set_bios_route(true);
  gfx::init_graph();
  picture_state::SetStartValues();
  picture_state::StampDate();
  picture_state::SetDefaultPalette();
  picture_state::ApplyPalette();
  picture_state::Picture.TypeName = argc > 1 ? argv[1] : "NONE";
  type_make::MakeCommand();
  return 0;
}

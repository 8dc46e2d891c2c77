// The start of a command test program.
#include "tests/support/command_probe.h"

#include "frontend/mouse.h"
#include "platform/graphics.h"
#include "platform/program.h"
#include "platform/runtime.h"
#include "platform/textout.h"

namespace command_probe {

// Starts the program under vpc first, then sets up break handling, the mouse, the text route and
// graphics, leaving the mouse status unread.
void Start(const char* name) {
  vpc::start_program(vpc::ProgramRole::Tool, name);
  runtime::install_break_handling();
  mouse::MouseStatus status;
  mouse::ResetMouse(status);
  textout::set_bios_route(true);
  gfx::init_graph();
}

}  // namespace command_probe

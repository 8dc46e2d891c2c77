// Test program for MAKE with a TypeName that did not come through TYPE (as a
// loaded picture file may bring it): run under vpc in graphics mode with the
// TypeName as its argument, it runs MAKE once on the start values.
#include <string>

#include "frontend/picture_state.h"
#include "frontend/type_make.h"
#include "tests/support/command_probe.h"

int main(int argc, char** argv) {
  command_probe::Start("MAKEPROBE");
  picture_state::SetStartValues();
  picture_state::StampDate();
  picture_state::SetDefaultPalette();
  picture_state::ApplyPalette();
  picture_state::Picture.TypeName = argc > 1 ? argv[1] : "NONE";
  type_make::MakeCommand();
  return 0;
}

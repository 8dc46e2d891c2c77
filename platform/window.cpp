// The window back end (SDL2). Placeholder until the window is built: no
// display can be opened.
#include "platform/display.h"

namespace vpc {

bool window_open(const char** why) {
  if (why) *why = "the window back end is not built yet";
  return false;
}
void window_pump() {}
void window_idle(int) {}
void window_close() {}

}  // namespace vpc

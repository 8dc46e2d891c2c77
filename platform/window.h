// The window back end (SDL2): its own library, linked only by programs that
// may open a window (the front end). Everything else reaches it through the
// entry points of display.h, which this installs.
#pragma once

namespace vpc {

// Makes the window back end the display of this program: from now on
// window_open (and start_program for the front end) can open the window.
void use_window_display();

}  // namespace vpc

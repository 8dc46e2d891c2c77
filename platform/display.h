// The display back ends. Under vpc (headless) nothing is shown; in a window
// (SDL2) the shown page is presented with its palette, the pointer composited
// from the mouse driver's masks, keys and buttons fed into the machine.
#pragma once

namespace vpc {

// Opens the window for the current machine. False (with a reason in *why) if
// no display can be opened.
bool window_open(const char** why);
// Processes window events and presents a frame if the picture changed and one
// is due. Cheap when nothing happened. Only the display owner calls it.
void window_pump();
// Waits up to ms milliseconds for a window event, keeping the window alive.
void window_idle(int ms);
// Waits up to ms milliseconds, but returns as soon as an input event has
// been taken in: the long yield of a program that polls with nothing to do.
void window_wait_input(int ms);
void window_close();

}  // namespace vpc

// The display as the rest of the machine sees it. Under vpc (headless)
// nothing is shown. The window back end (window.h, SDL2) lives in its own
// library that only the front end links, so that the engine programs load
// none of the window, audio and X libraries: it installs its entry points
// here, and until it has, the calls below only wait.
#pragma once

namespace vpc {

// The entry points of a display back end.
struct DisplayBackEnd {
  bool (*open)(const char** why);
  void (*pump)();
  void (*idle)(int ms);
  void (*wait_input)(int ms);
  void (*drew)();
  void (*close)();
};

// Installs the back end that window_open and the rest call from now on.
void install_display(const DisplayBackEnd& back_end);

// Opens the window for the current machine. False (with a reason in *why) if
// no display can be opened or this program has no window back end.
bool window_open(const char** why);
// Processes window events and presents a frame if the monitor sampled a new
// picture. Cheap when nothing happened. Only the display owner calls it.
void window_pump();
// Waits up to ms milliseconds for a window event, keeping the window alive.
void window_idle(int ms);
// Waits up to ms milliseconds, but returns as soon as an input event has
// been taken in: the long yield of a program that polls with nothing to do.
void window_wait_input(int ms);
// Tells the display that this program has just drawn (the graphics library
// calls it after each drawing call), so that a resting monitor looks again.
void window_drew();
void window_close();

}  // namespace vpc

// The display entry points of the machine: forwarded to the installed back
// end (the window), or plain waits in a program that has none.
#include "platform/display.h"

#include <chrono>
#include <thread>

namespace vpc {

namespace {
DisplayBackEnd g_back_end{};

void sleep_for_ms(int ms) {
  if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}
}  // namespace

void install_display(const DisplayBackEnd& back_end) { g_back_end = back_end; }

bool window_open(const char** why) {
  if (g_back_end.open) return g_back_end.open(why);
  if (why) *why = "this program has no window";
  return false;
}

void window_pump() {
  if (g_back_end.pump) g_back_end.pump();
}

void window_idle(int ms) {
  if (g_back_end.idle) g_back_end.idle(ms);
  else sleep_for_ms(ms);
}

void window_wait_input(int ms) {
  if (g_back_end.wait_input) g_back_end.wait_input(ms);
  else sleep_for_ms(ms);
}

void window_drew() {
  if (g_back_end.drew) g_back_end.drew();
}

void window_close() {
  if (g_back_end.close) g_back_end.close();
}

}  // namespace vpc

// Test program for the floating-point environment: sets it up, then makes the
// x87 unit overflow, divide by zero, do an invalid operation or underflow, as
// its argument says. Exits 0 when nothing stopped it.
#include <cstring>

#include "platform/fpu.h"

namespace {
volatile long double g_big = 1e4000L;
volatile long double g_zero = 0.0L;
volatile long double g_tiny = 1e-30L;
volatile float g_store = 0.0f;
}  // namespace

int main(int argc, char** argv) {
  vpc::fpu_setup("fpu_probe");
  const char* what = argc > 1 ? argv[1] : "";
  if (std::strcmp(what, "overflow") == 0) {
    g_store = static_cast<float>(g_big);  // the float store overflows
  } else if (std::strcmp(what, "zerodivide") == 0) {
    g_store = static_cast<float>(1.0L / g_zero);
  } else if (std::strcmp(what, "invalid") == 0) {
    g_store = static_cast<float>(g_zero / g_zero);
  } else if (std::strcmp(what, "underflow") == 0) {
    g_store = static_cast<float>(g_tiny * g_tiny);  // becomes 0 without notice
  }
  vpc::fpu_wait();
  return g_store == 0.0f ? 0 : 1;
}

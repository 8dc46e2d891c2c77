// The engines' floating-point environment and its fatal-error handler (see
// fpu.h). The handler only uses async-signal-safe calls: write and _exit.
#include "platform/fpu.h"

#include <fenv.h>
#include <fpu_control.h>
#include <signal.h>
#include <unistd.h>

#include <cstring>

namespace vpc {

namespace {

char g_name[64] = "engine";

void put(const char* text) {
  size_t left = std::strlen(text);
  while (left > 0) {
    ssize_t n = ::write(2, text, left);
    if (n <= 0) return;
    text += n;
    left -= static_cast<size_t>(n);
  }
}

void on_sigfpe(int, siginfo_t* info, void*) {
  const char* what = "invalid operation";
  int code = kFpuExitInvalid;
  switch (info->si_code) {
    case FPE_FLTOVF:
      what = "overflow";
      code = kFpuExitOverflow;
      break;
    case FPE_FLTDIV:
    case FPE_INTDIV:
      what = "division by zero";
      code = kFpuExitZeroDivide;
      break;
    default:
      break;
  }
  put(g_name);
  put(": run-time error: floating-point ");
  put(what);
  put("\n");
  _exit(code);
}

}  // namespace

void fpu_setup(const char* program_name) {
  if (program_name != nullptr) {
    std::strncpy(g_name, program_name, sizeof g_name - 1);
    g_name[sizeof g_name - 1] = '\0';
  }

  struct sigaction action;
  std::memset(&action, 0, sizeof action);
  action.sa_sigaction = on_sigfpe;
  action.sa_flags = SA_SIGINFO;
  sigemptyset(&action.sa_mask);
  sigaction(SIGFPE, &action, nullptr);

  // x87: extended precision, round to nearest; SSE: round to nearest. Then
  // clear stale flags before unmasking, so nothing old is delivered.
  fpu_control_t cw = _FPU_EXTENDED | _FPU_RC_NEAREST | _FPU_MASK_DM | _FPU_MASK_UM | _FPU_MASK_PM |
                     _FPU_MASK_IM | _FPU_MASK_ZM | _FPU_MASK_OM;
  _FPU_SETCW(cw);
  fesetround(FE_TONEAREST);
  feclearexcept(FE_ALL_EXCEPT);
  feenableexcept(FE_OVERFLOW | FE_DIVBYZERO | FE_INVALID);
}

}  // namespace vpc

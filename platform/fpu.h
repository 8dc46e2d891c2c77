// The engines' floating-point environment: the x87 unit at 64-bit precision,
// rounding to nearest, with overflow, division by zero and invalid operation
// unmasked. Each of the three ends the program with a one-line report on
// standard error and exit code 132, 131 or 129; underflow, denormal operands
// and inexact results stay masked.
#pragma once

namespace vpc {

constexpr int kFpuExitOverflow = 132;
constexpr int kFpuExitZeroDivide = 131;
constexpr int kFpuExitInvalid = 129;

// Sets the environment and installs the SIGFPE handler. Call after the
// program has started (so that no start-up code replaces the handler); the
// report names `program_name`.
void fpu_setup(const char* program_name);

// An unmasked x87 exception is only delivered at the next x87 instruction
// (and a float store that overflows stores nothing). This delivers a pending
// one now, so work that depends on a failed result never happens.
inline void fpu_wait() { __asm__ __volatile__("fwait" ::: "memory"); }

}  // namespace vpc

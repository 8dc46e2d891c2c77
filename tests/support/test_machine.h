// The machine of a test program that calls the platform in-process: the one
// already there, or a new one made on first use and kept for the program.
#pragma once

#include "platform/machine.h"

namespace test_machine {

inline vpc::Machine* machine_ptr() {
  static vpc::Machine* m = vpc::machine() ? vpc::machine() : vpc::create_machine();
  return m;
}
inline vpc::Machine& machine() { return *machine_ptr(); }

}  // namespace test_machine

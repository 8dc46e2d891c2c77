// Running a child program on the same machine (DOS function 4Bh, load and
// execute): the NAME.EXE of the current directory, found without regard to
// case, with the given command tail, the machine handed over. The caller
// waits until the child ends; a window stays alive meanwhile. The child dies
// with its caller; a termination request to the caller while it waits ends
// the child and then the caller, as a break (see runtime.h).
#pragma once

#include <string>

namespace vpc {

// Returns a DOS error code: 0 when the program ran (its exit code in
// *exit_code if given), 2 when no such program file exists, 5 when it cannot
// be started. The program name must be a valid DOS name of this directory.
int dos_exec(const std::string& program, const std::string& command_tail, int* exit_code = nullptr);

}  // namespace vpc

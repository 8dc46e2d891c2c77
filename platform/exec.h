// Running a child program on the same machine (DOS function 4Bh, load and
// execute): the NAME.EXE of the current directory, found without regard to
// case, with the given command tail, the machine handed over. The caller
// waits until the child ends; a window stays alive meanwhile. The child dies
// with its caller; a termination request to the caller while it waits ends
// the child and then the caller, as a break (see runtime.h).
#pragma once

#include <sys/types.h>

#include <string>

namespace vpc {

// Returns a DOS error code: 0 when the program ran (its exit code in
// *exit_code if given), 2 when no such program file exists, 5 when it cannot
// be started. The program name must be a valid DOS name of this directory.
int dos_exec(const std::string& program, const std::string& command_tail, int* exit_code = nullptr);

// Starts the program file `path` with `argv` (ending in a null pointer) as a
// child that dies with this program, with default signal handling and no
// signal blocked; with `own_group` it leads a process group of its own.
// Returns its pid, or -1 with the errno of the failed fork or exec in
// *error. Call it on the main thread only (see exec.cpp).
pid_t start_child(const char* path, char* const argv[], bool own_group, int* error);

}  // namespace vpc

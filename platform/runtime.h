// The program run time the front end relies on: an exit-procedure chain,
// ending with an exit code, fatal run-time errors with their report, break
// requests, and a bounded heap for image buffers.
#pragma once

#include <cstddef>

namespace runtime {

using ExitProc = void (*)();

ExitProc exit_proc();            // the procedure that runs when the program ends
void set_exit_proc(ExitProc p);  // replaces it (the caller keeps the old one to chain)

// Ends the program: runs the exit chain, then exits with `code`.
[[noreturn]] void halt(int code);
// Fatal run-time error: runs the exit chain, writes the one-line report
// ("Runtime error N at WHERE.") on the text screen, exits with N.
[[noreturn]] void run_error(int number, const char* where);

// Break handling: checks the machine's break flag and this program's
// termination requests; if either is set, the program ends through the exit
// chain with exit code 255 and no report.
void check_break();
// Installs the break check that the DOS services use, and takes the
// termination requests (SIGINT, SIGTERM, SIGHUP) as breaks: each runs the
// exit chain and ends the program with exit code 255, as Ctrl-Break does.
void install_break_handling();

// True once a termination request has come (it stays so: the program is
// ending). Safe to call from anywhere.
bool termination_requested();
// A descriptor that becomes readable when a termination request comes, for a
// wait that blocks in poll (the wait for a child program); -1 before
// install_break_handling.
int termination_wake_fd();

// Heap of at most 60000 bytes for image buffers; exhausted: run error 203.
void* heap_get(std::size_t size, const char* where);
void heap_free(void* block, std::size_t size);

}  // namespace runtime

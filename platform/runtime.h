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

// Break handling: checks the machine's break flag (and SIGINT); if set, the
// program ends through the exit chain with exit code 255 and no report.
void check_break();
// Installs SIGINT handling and the break check that the DOS services use.
void install_break_handling();

// Heap of at most 60000 bytes for image buffers; exhausted: run error 203.
void* heap_get(std::size_t size, const char* where);
void heap_free(void* block, std::size_t size);

}  // namespace runtime

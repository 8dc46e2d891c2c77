// The program run time: the exit-procedure chain, ending with an exit code,
// fatal run-time errors with their one-line report, break requests (Ctrl-Break,
// the window closed, SIGINT) and the bounded heap for image buffers.
#include "platform/runtime.h"

#include <signal.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/keyboard.h"
#include "platform/machine.h"
#include "platform/textout.h"

namespace runtime {
namespace {

constexpr std::size_t kHeapLimit = 60000;
constexpr int kHeapExhausted = 203;
constexpr int kBreakExitCode = 255;

ExitProc current_exit_proc = nullptr;
bool ending = false;  // the exit chain is running: breaks are no longer acted on
std::size_t heap_in_use = 0;
volatile std::sig_atomic_t sigint_seen = 0;

// Takes the exit procedure, clears it and calls it, for as long as one is set;
// each procedure may set the one it replaced, which then runs next.
void run_exit_chain() {
  ending = true;
  while (ExitProc p = current_exit_proc) {
    current_exit_proc = nullptr;
    p();
  }
}

[[noreturn]] void finish(int code) {
  std::fflush(stdout);
  std::fflush(stderr);
  std::exit(code);
}

void on_sigint(int) {
  sigint_seen = 1;
  // A plain byte store; the services that poll the machine see it as Ctrl-Break.
  if (vpc::Machine* m = vpc::machine()) m->break_flag = 1;
}

// Break handler for the keyboard and machine services.
void on_break() {
  if (!ending) halt(kBreakExitCode);
}

}  // namespace

ExitProc exit_proc() { return current_exit_proc; }

void set_exit_proc(ExitProc p) { current_exit_proc = p; }

void halt(int code) {
  run_exit_chain();
  finish(code);
}

void run_error(int number, const char* where) {
  run_exit_chain();
  textout::screen_writeln("Runtime error " + std::to_string(number) + " at " +
                          (where ? where : "") + ".");
  finish(number);
}

void check_break() {
  if (ending) return;
  bool requested = sigint_seen != 0;
  if (vpc::Machine* m = vpc::machine()) {
    vpc::MachineLock lock;
    if (m->break_flag) requested = true;
    m->break_flag = 0;
  }
  sigint_seen = 0;
  if (requested) halt(kBreakExitCode);
}

void install_break_handling() {
  struct sigaction sa {};
  sa.sa_handler = on_sigint;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = SA_RESTART;
  sigaction(SIGINT, &sa, nullptr);
  vpc::set_break_handler(on_break);
}

void* heap_get(std::size_t size, const char* where) {
  if (size > kHeapLimit - heap_in_use) run_error(kHeapExhausted, where);
  void* block = std::malloc(size == 0 ? 1 : size);
  if (block == nullptr) run_error(kHeapExhausted, where);
  heap_in_use += size;
  return block;
}

void heap_free(void* block, std::size_t size) {
  if (block == nullptr) return;
  std::free(block);
  heap_in_use -= size <= heap_in_use ? size : heap_in_use;
}

}  // namespace runtime

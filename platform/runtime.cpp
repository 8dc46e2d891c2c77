// The program run time: the exit-procedure chain, ending with an exit code,
// fatal run-time errors with their one-line report, break requests (Ctrl-Break,
// the window closed) and termination requests (SIGINT, SIGTERM, SIGHUP), and
// the bounded heap for image buffers.
#include "platform/runtime.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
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
// A termination request (the signal's number): set by the signal handler,
// never cleared, since the program is on its way out.
volatile std::sig_atomic_t termination_signal = 0;
// Self-pipe: the handler writes a byte, so a wait blocked in poll wakes up.
int wake_pipe[2] = {-1, -1};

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

// Async-signal-safe: flag stores and one write. The machine's break flag is
// set as well (a lock-free byte store, no lock taken), so that every service
// that polls the machine notices the request at its next call, as it notices
// Ctrl-Break; a blocked wait wakes up through the pipe.
void on_termination_signal(int sig) {
  const int saved_errno = errno;
  termination_signal = sig;
  if (vpc::Machine* m = vpc::machine())
    std::atomic_ref<uint8_t>(m->break_flag).store(1, std::memory_order_relaxed);
  if (wake_pipe[1] >= 0) {
    const char byte = 0;
    ssize_t ignored = ::write(wake_pipe[1], &byte, 1);  // a full pipe is awake already
    (void)ignored;
  }
  errno = saved_errno;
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
  bool requested = false;
  if (vpc::Machine* m = vpc::machine()) {
    vpc::MachineLock lock;
    if (m->break_flag) requested = true;
    m->break_flag = 0;
  }
  // Read after the machine's flag is cleared: a request that came meanwhile
  // is seen here even though its store into the machine was cleared.
  if (termination_signal != 0) requested = true;
  if (requested) halt(kBreakExitCode);
}

// A termination request ends the program as a break does: the exit chain
// runs (marker files go, text mode comes back) and the exit code is 255,
// the code of a break, with no report. SA_RESTART keeps file reads and
// writes going; the waits that must wake up poll the machine or the pipe.
void install_break_handling() {
  if (wake_pipe[0] < 0 && pipe2(wake_pipe, O_CLOEXEC | O_NONBLOCK) != 0) wake_pipe[0] = wake_pipe[1] = -1;
  struct sigaction sa {};
  sa.sa_handler = on_termination_signal;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = SA_RESTART;
  for (int sig : {SIGINT, SIGTERM, SIGHUP}) sigaction(sig, &sa, nullptr);
  vpc::set_break_handler(on_break);
}

bool termination_requested() { return termination_signal != 0; }

int termination_wake_fd() { return wake_pipe[0]; }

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

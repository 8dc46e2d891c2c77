// Running a child program on the same machine (DOS function 4Bh): the
// NAME.EXE of the current directory, with the machine's descriptor inherited,
// default signal dispositions and a fresh floating-point environment, while
// the caller waits (keeping its window alive if it has one). A child never
// outlives its parent: it dies with it, and a parent that ends on a
// termination request ends its child first.
#include "platform/exec.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

#include "platform/display.h"
#include "platform/dos_file.h"
#include "platform/program.h"
#include "platform/runtime.h"

extern char** environ;

namespace vpc {

namespace {

// Signals the child gets back at their default disposition: the parent's
// break, termination and arithmetic handling is not the child's.
constexpr int kDefaultSignals[] = {SIGINT, SIGFPE, SIGQUIT, SIGTERM, SIGHUP, SIGSEGV, SIGPIPE, SIGCHLD};

// How long a child asked to end (SIGTERM) may take before it is killed.
constexpr int kChildEndGraceMs = 2000;

// Waits up to `ms` for the child to end, without reaping it. A failed wait
// (no such child any more) counts as ended.
bool child_ends_within(pid_t pid, int pidfd, int ms) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  for (;;) {
    siginfo_t info{};
    if (waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) != 0) {
      if (errno == EINTR) continue;
      return true;
    }
    if (info.si_pid == pid) return true;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    pollfd p{pidfd, POLLIN, 0};
    poll(&p, 1, pidfd >= 0 ? static_cast<int>(left.count()) : 10);
  }
}

// The caller is ending on a termination request: its child ends first,
// asked to (SIGTERM), killed if it lingers.
void end_child(pid_t pid, int pidfd) {
  kill(pid, SIGTERM);
  if (!child_ends_within(pid, pidfd, kChildEndGraceMs)) kill(pid, SIGKILL);
}

// Waits for the child to end and reaps it; a termination request of this
// program ends the child. Returns false when the wait ended that way.
bool wait_child(pid_t pid, int* status) {
  // A descriptor that polls readable when the child ends (-1 where the
  // kernel has none; the wait then looks every 10 ms).
  const int pidfd = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
  bool ended_by_request = false;
  for (;;) {
    if (runtime::termination_requested() && !ended_by_request) {
      end_child(pid, pidfd);
      ended_by_request = true;
    }
    const pid_t r = waitpid(pid, status, ended_by_request ? 0 : WNOHANG);
    if (r == pid || (r < 0 && errno != EINTR)) break;
    if (r != 0) continue;
    if (owns_display()) {
      window_idle(5);
    } else {
      // Sleep until the child ends or a termination request comes.
      pollfd fds[2] = {{pidfd, POLLIN, 0}, {runtime::termination_wake_fd(), POLLIN, 0}};
      poll(fds, 2, pidfd >= 0 ? -1 : 10);
    }
  }
  if (pidfd >= 0) close(pidfd);
  return !ended_by_request;
}

}  // namespace

// Started with fork and exec rather than posix_spawn, for one step between
// them: the child asks the kernel for SIGKILL when its parent dies
// (PR_SET_PDEATHSIG), so that it cannot run on as an orphan after the parent
// is killed. That request fires when the *thread* that forked ends, not the
// process, so this must run on the program's main thread, which lives as
// long as the program (the window back end may run threads of its own: none
// of them starts programs). From fork to exec the child calls only
// async-signal-safe functions; everything it needs is made before the fork.
pid_t start_child(const char* path, char* const argv[], bool own_group, int* error) {
  int report[2];  // the child writes its exec error here; exec closes it
  if (pipe2(report, O_CLOEXEC) != 0) {
    *error = errno;
    return -1;
  }
  const pid_t parent = getpid();
  // No signal handler of the parent may run in the child before exec.
  sigset_t all, old;
  sigfillset(&all);
  pthread_sigmask(SIG_SETMASK, &all, &old);
  const pid_t pid = fork();
  if (pid == 0) {
    struct sigaction dfl {};
    dfl.sa_handler = SIG_DFL;
    sigemptyset(&dfl.sa_mask);
    for (int sig : kDefaultSignals) sigaction(sig, &dfl, nullptr);
    if (own_group) setpgid(0, 0);
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // The parent may have died before the request above was made: then
    // nothing would ever send the signal, and the child must not start.
    if (getppid() != parent) _exit(127);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    execve(path, argv, environ);
    const int e = errno;
    ssize_t ignored = write(report[1], &e, sizeof e);
    (void)ignored;
    _exit(127);
  }
  const int fork_error = errno;
  // Also here, so that the group exists whichever of the two runs first.
  if (own_group && pid > 0) setpgid(pid, pid);
  pthread_sigmask(SIG_SETMASK, &old, nullptr);
  close(report[1]);
  if (pid < 0) {
    close(report[0]);
    *error = fork_error;
    return -1;
  }
  int exec_error = 0;
  ssize_t n;
  while ((n = read(report[0], &exec_error, sizeof exec_error)) < 0 && errno == EINTR) {
  }
  close(report[0]);
  if (n == static_cast<ssize_t>(sizeof exec_error)) {
    while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
    }
    *error = exec_error;
    return -1;
  }
  return pid;
}

int dos_exec(const std::string& program, const std::string& command_tail, int* exit_code) {
  std::string host;
  if (!dos_valid_name(program) || !dos_resolve(program, &host)) return 2;
  struct stat st;
  if (stat(host.c_str(), &st) != 0) return 2;
  if (!S_ISREG(st.st_mode)) return 5;
  const std::string path = "./" + host;

  char* argv[] = {const_cast<char*>(path.c_str()), const_cast<char*>(command_tail.c_str()), nullptr};
  int error = 0;
  const pid_t pid = start_child(path.c_str(), argv, false, &error);
  if (pid < 0) return error == ENOENT ? 2 : 5;

  int status = 0;
  const bool completed = wait_child(pid, &status);
  // The child ended because this program is asked to end: now it does.
  if (!completed) runtime::check_break();
  if (exit_code) {
    if (WIFEXITED(status)) *exit_code = WEXITSTATUS(status);
    else if (WIFSIGNALED(status)) *exit_code = 128 + WTERMSIG(status);
    else *exit_code = 255;
  }
  return 0;
}

}  // namespace vpc

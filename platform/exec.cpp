// Running a child program on the same machine (DOS function 4Bh): the
// NAME.EXE of the current directory, with the machine's descriptor inherited,
// default signal dispositions and a fresh floating-point environment, while
// the caller waits (keeping its window alive if it has one).
#include "platform/exec.h"

#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "platform/display.h"
#include "platform/dos_file.h"
#include "platform/program.h"

extern char** environ;

namespace vpc {

int dos_exec(const std::string& program, const std::string& command_tail, int* exit_code) {
  std::string host;
  if (!dos_valid_name(program) || !dos_resolve(program, &host)) return 2;
  struct stat st;
  if (stat(host.c_str(), &st) != 0) return 2;
  if (!S_ISREG(st.st_mode)) return 5;
  const std::string path = "./" + host;

  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  sigset_t defaults, none;
  sigemptyset(&defaults);
  for (int sig : {SIGINT, SIGFPE, SIGQUIT, SIGTERM, SIGHUP, SIGSEGV, SIGPIPE, SIGCHLD}) sigaddset(&defaults, sig);
  sigemptyset(&none);
  posix_spawnattr_setsigdefault(&attr, &defaults);
  posix_spawnattr_setsigmask(&attr, &none);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);

  char* argv[] = {const_cast<char*>(path.c_str()), const_cast<char*>(command_tail.c_str()), nullptr};
  pid_t pid = 0;
  int rc = posix_spawn(&pid, path.c_str(), nullptr, &attr, argv, environ);
  posix_spawnattr_destroy(&attr);
  if (rc != 0) return rc == ENOENT ? 2 : 5;

  int status = 0;
  if (owns_display()) {
    for (;;) {
      pid_t r = waitpid(pid, &status, WNOHANG);
      if (r == pid || (r < 0 && errno != EINTR)) break;
      window_idle(5);
    }
  } else {
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }
  if (exit_code) {
    if (WIFEXITED(status)) *exit_code = WEXITSTATUS(status);
    else if (WIFSIGNALED(status)) *exit_code = 128 + WTERMSIG(status);
    else *exit_code = 255;
  }
  return 0;
}

}  // namespace vpc

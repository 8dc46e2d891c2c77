// A program run in the background (see background.h).
#include "tests/support/background.h"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace background {

namespace {

using Clock = std::chrono::steady_clock;

// Runs a child process with its output on two pipes, drains them in small steps and looks
// processes up in /proc. A Run carries the pid, the read ends and the text gathered so far from
// start, through collect_until, to finish. Both waiting functions turn their timeout into a
// steady-clock deadline and call pump repeatedly, so a program that writes a lot is not left
// blocked on a full pipe. finish comes last, since it reaps the process and closes the
// descriptors.
int ms_left(Clock::time_point deadline) {
  return static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count());
}

// Reads what the program wrote, waiting at most `wait_ms` for something.
// Closes a stream at its end.
void pump(Run& run, int wait_ms) {
  // poll passes over a negative descriptor and clears its revents, so a closed stream can keep its
  // place here.
  pollfd fds[2] = {{run.out_fd, POLLIN, 0}, {run.err_fd, POLLIN, 0}};
  if (run.out_fd < 0 && run.err_fd < 0) {
    // With both streams closed nothing can wake poll; without this sleep the callers' loops would
    // spin.
    if (wait_ms > 0) poll(nullptr, 0, wait_ms);
    return;
  }
  if (poll(fds, 2, wait_ms) <= 0) return;
  for (int i = 0; i < 2; ++i) {
    // An empty pipe whose writers are gone may report POLLHUP without POLLIN; the read then
    // returns 0 and the stream is closed.
    if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
    char buf[4096];
    const ssize_t n = ::read(fds[i].fd, buf, sizeof buf);
    if (n > 0) {
      (i == 0 ? run.out : run.err).append(buf, static_cast<size_t>(n));
    } else {
      close(fds[i].fd);
      (i == 0 ? run.out_fd : run.err_fd) = -1;
    }
  }
}

// The fields of /proc/PID/stat after the command's closing parenthesis:
// state, parent, ... ("" when there is no such process).
std::string stat_after_name(pid_t pid) {
  std::ifstream f("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  // The command name may itself hold a ')', so the last one counts: "42 (a) b) S 7" gives "S 7".
  const size_t close_paren = text.rfind(')');
  return close_paren == std::string::npos ? std::string() : text.substr(close_paren + 2);
}

}  // namespace

Run start(const std::vector<std::string>& argv, const std::string& cwd) {
  Run run;
  int out_pipe[2], err_pipe[2];
  if (pipe2(out_pipe, O_CLOEXEC) != 0 || pipe2(err_pipe, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  std::vector<char*> args;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  run.pid = fork();
  if (run.pid == 0) {
    if (chdir(cwd.c_str()) != 0) _exit(126);
    int devnull = open("/dev/null", O_RDONLY);
    dup2(devnull, 0);
    // The copies made by dup2 lack the close-on-exec flag, so they survive execv while the
    // original pipe ends close.
    dup2(out_pipe[1], 1);
    dup2(err_pipe[1], 2);
    // The group gets the child's pid as its number, which is what kill(-run.pid) in finish relies
    // on.
    setpgid(0, 0);
    execv(args[0], args.data());
    _exit(127);
  }
  // While the parent held a write end, its own reads would never see the end of the stream.
  close(out_pipe[1]);
  close(err_pipe[1]);
  run.out_fd = out_pipe[0];
  run.err_fd = err_pipe[0];
  return run;
}

bool collect_until(Run& run, const std::function<bool()>& done, int timeout_s) {
  const auto deadline = Clock::now() + std::chrono::seconds(timeout_s);
  for (;;) {
    if (done()) return true;
    const int left = ms_left(deadline);
    if (left <= 0) return false;
    pump(run, left < 10 ? left : 10);
  }
}

bool finish(Run& run, int timeout_s) {
  const auto deadline = Clock::now() + std::chrono::seconds(timeout_s);
  int status = 0;
  bool in_time = true;
  for (;;) {
    pump(run, 10);
    const pid_t r = waitpid(run.pid, &status, WNOHANG);
    if (r == run.pid) break;
    if (r < 0) {
      in_time = false;
      break;
    }
    if (ms_left(deadline) <= 0) {
      in_time = false;
      kill(-run.pid, SIGKILL);
      waitpid(run.pid, &status, 0);
      break;
    }
  }
  // What it wrote before it ended is in the pipes; a program it started may
  // still hold them open, so take what is there and stop.
  for (;;) {
    // A round takes at most 4096 bytes from each stream: 10000 waiting bytes need three rounds,
    // and a fourth without growth ends the loop.
    const size_t before = run.out.size() + run.err.size();
    pump(run, 0);
    if (run.out.size() + run.err.size() == before) break;
  }
  for (int* fd : {&run.out_fd, &run.err_fd})
    if (*fd >= 0) {
      close(*fd);
      *fd = -1;
    }
  run.exit_code = in_time && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return in_time;
}

std::vector<pid_t> children_of(pid_t pid) {
  std::vector<pid_t> out;
  DIR* proc = opendir("/proc");
  if (!proc) return out;
  while (dirent* e = readdir(proc)) {
    char* end = nullptr;
    const long id = std::strtol(e->d_name, &end, 10);
    if (*end != '\0' || id <= 0) continue;
    std::istringstream fields(stat_after_name(static_cast<pid_t>(id)));
    std::string state;
    long parent = 0;
    // A process that vanished since readdir gives empty fields, so the extraction fails and it is
    // skipped.
    if (fields >> state >> parent && parent == pid) out.push_back(static_cast<pid_t>(id));
  }
  closedir(proc);
  return out;
}

bool gone(pid_t pid) {
  const std::string fields = stat_after_name(pid);
  return fields.empty() || fields[0] == 'Z' || fields[0] == 'X';
}

}  // namespace background

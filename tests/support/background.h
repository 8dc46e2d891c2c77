// A program run in the background, for tests that act on it while it runs:
// signals to it or to the programs it started, a holder of the machine lock
// killed. Its output is collected, its children found, its end awaited with
// a generous bound (a bound against hanging, never a measure of speed).
#pragma once

#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

namespace background {

struct Run {
  pid_t pid = -1;
  int out_fd = -1, err_fd = -1;
  std::string out, err;
  int exit_code = -1;  // after finish: the exit code, -1 when it did not exit normally
};

// Starts argv[0] with its arguments in `cwd`, in a process group of its own,
// standard input from /dev/null, standard output and error collected.
Run start(const std::vector<std::string>& argv, const std::string& cwd);

// Collects output until `done` holds (checked every 10 ms and after each
// read) or `timeout_s` seconds pass. True when `done` held.
bool collect_until(Run& run, const std::function<bool()>& done, int timeout_s);

// Collects the output to the end and reaps the program. After `timeout_s`
// seconds its whole process group is killed and the result is false.
bool finish(Run& run, int timeout_s);

// The processes whose parent is `pid`.
std::vector<pid_t> children_of(pid_t pid);

// True when process `pid` no longer runs: there is none, or only its zombie.
bool gone(pid_t pid);

}  // namespace background

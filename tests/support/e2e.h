// Helpers for end-to-end tests: a scratch folder, running the real programs
// under vpc, and reading the screen dumps they write.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace e2e {

// Folder with the built programs (QUASILUM, NAME.EXE, vpc, test programs).
std::string bin_dir();
std::string bin(const std::string& name);

// A fresh empty folder under the build tree, removed when the object dies
// (kept when QL_KEEP_SCRATCH is set, for looking at failures).
class Scratch {
 public:
  explicit Scratch(const std::string& tag);
  ~Scratch();
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;
  const std::string& dir() const { return dir_; }
  std::string path(const std::string& name) const { return dir_ + "/" + name; }
  void write(const std::string& name, const std::string& content) const;
  std::string read(const std::string& name) const;
  bool exists(const std::string& name) const;
  // The host names of the folder's entries, sorted.
  std::vector<std::string> names() const;
  // Those that begin with a dot: no DOS name does, so these can only be
  // temporary files that a program left behind.
  std::vector<std::string> hidden_names() const;
  // Copies (hard-links or copies) a built program into the folder.
  void install(const std::string& program, const std::string& as = "") const;
  // Copies a built program into the folder, never as a link: Linux refuses
  // to open a program file for writing while any process runs it, so a
  // shared file would fail TYPE's file test whenever another test happens
  // to run the same program.
  void copy_in(const std::string& program, const std::string& as = "") const;

 private:
  std::string dir_;
};

struct RunResult {
  int exit_code = -1;  // -1 when the process did not exit normally
  std::string out;
  std::string err;
};

// Runs argv[0] with the given arguments in `cwd`, stdin from /dev/null,
// capturing standard output and error. Gives up after `timeout_s` seconds
// (the process is killed, exit_code -1).
RunResult run(const std::vector<std::string>& argv, const std::string& cwd, int timeout_s = 120);

// Runs `vpc [options] -- program args...` in `cwd`; if `script` is not empty
// it is written to cwd/test.vpc and passed with --script.
RunResult run_vpc(const std::string& cwd, const std::vector<std::string>& options,
                  const std::string& script, const std::vector<std::string>& program);

// The text in upper case (ASCII letters only), as DOS compares names.
std::string upper(std::string text);
// The lines of a text, without their '\n' (a '\r' before it stays).
std::vector<std::string> lines_of(const std::string& text);
// The key=value lines of a probe's report file in the folder ({} when it is
// missing); other lines are passed over.
std::map<std::string, std::string> read_report(const Scratch& dir, const std::string& name);

// A 640 x 350 screen of palette indices read from a P5 PGM dump.
struct Screen {
  int width = 0, height = 0;
  std::vector<uint8_t> pixels;
  uint8_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
  bool ok() const { return width > 0; }
};
Screen read_pgm(const std::string& path);

}  // namespace e2e

// Helpers for end-to-end tests (see e2e.h).
#include "tests/support/e2e.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>

#include "tests/support/background.h"

namespace fs = std::filesystem;

namespace e2e {

// Gives each test its own folder, runs built programs in it and turns the files they leave into
// values to compare. run_vpc builds a command line and hands it to run, which starts the process
// through background and waits for its end. Reports and screen dumps are then read back from disk;
// a missing report gives an empty map, and an unreadable dump a Screen whose ok() is false.
std::string bin_dir() { return QL_BIN_DIR; }
std::string bin(const std::string& name) { return bin_dir() + "/" + name; }

Scratch::Scratch(const std::string& tag) {
  // The pid separates test processes running at once, the serial number the objects within one;
  // remove_all clears what an earlier process with the same pid left.
  static int serial = 0;
  fs::path base = fs::path(QL_SCRATCH_DIR);
  fs::create_directories(base);
  std::string name = tag + "-" + std::to_string(getpid()) + "-" + std::to_string(serial++);
  dir_ = (base / name).string();
  fs::remove_all(dir_);
  fs::create_directories(dir_);
}

Scratch::~Scratch() {
  if (std::getenv("QL_KEEP_SCRATCH") == nullptr) {
    // The overload with an error code reports failure without a filesystem_error, which must not
    // leave a destructor.
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
}

void Scratch::write(const std::string& name, const std::string& content) const {
  std::ofstream f(path(name), std::ios::binary | std::ios::trunc);
  f << content;
}

std::string Scratch::read(const std::string& name) const {
  std::ifstream f(path(name), std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

bool Scratch::exists(const std::string& name) const { return fs::exists(path(name)); }

std::vector<std::string> Scratch::names() const {
  std::vector<std::string> out;
  for (const auto& e : fs::directory_iterator(dir_)) out.push_back(e.path().filename().string());
  std::sort(out.begin(), out.end());
  return out;
}

std::vector<std::string> Scratch::hidden_names() const {
  std::vector<std::string> out;
  for (const std::string& n : names())
    if (!n.empty() && n[0] == '.') out.push_back(n);
  return out;
}

void Scratch::install(const std::string& program, const std::string& as) const {
  fs::path target = path(as.empty() ? program : as);
  std::error_code ec;
  // A hard link cannot cross file systems; in that case the program is copied.
  fs::create_hard_link(bin(program), target, ec);
  if (ec) fs::copy_file(bin(program), target, fs::copy_options::overwrite_existing);
}

void Scratch::copy_in(const std::string& program, const std::string& as) const {
  fs::copy_file(bin(program), path(as.empty() ? program : as), fs::copy_options::overwrite_existing);
}

std::string upper(std::string text) {
  // toupper is undefined for negative values other than EOF, hence the cast to unsigned char.
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

std::map<std::string, std::string> read_report(const Scratch& dir, const std::string& name) {
  std::map<std::string, std::string> out;
  if (!dir.exists(name)) return out;
  for (const std::string& line : lines_of(dir.read(name))) {
    auto eq = line.find('=');
    // The first '=' splits the line, so "a=b=c" gives key "a" and value "b=c"; a repeated key
    // keeps its last value.
    if (eq != std::string::npos) out[line.substr(0, eq)] = line.substr(eq + 1);
  }
  return out;
}

RunResult run(const std::vector<std::string>& argv, const std::string& cwd, int timeout_s) {
  background::Run program = background::start(argv, cwd);
  // The result can be dropped because a timeout also leaves exit_code at -1.
  background::finish(program, timeout_s);
  RunResult result;
  result.exit_code = program.exit_code;
  result.out = std::move(program.out);
  result.err = std::move(program.err);
  return result;
}

RunResult run_vpc(const std::string& cwd, const std::vector<std::string>& options,
                  const std::string& script, const std::vector<std::string>& program) {
  std::vector<std::string> argv = {bin("vpc")};
  if (!script.empty()) {
    // The temporary stream closes at the end of this statement, so the script is written out
    // before vpc starts.
    std::ofstream(cwd + "/test.vpc", std::ios::trunc) << script;
    argv.push_back("--script");
    argv.push_back(cwd + "/test.vpc");
  }
  argv.insert(argv.end(), options.begin(), options.end());
  argv.push_back("--");
  argv.insert(argv.end(), program.begin(), program.end());
  return run(argv, cwd);
}

Screen read_pgm(const std::string& path) {
  Screen s;
  std::ifstream f(path, std::ios::binary);
  std::string magic;
  int w = 0, h = 0, maxval = 0;
  if (!(f >> magic >> w >> h >> maxval) || magic != "P5" || w <= 0 || h <= 0) return s;
  // Extraction stops before the single whitespace byte that ends the header; left unread, it would
  // shift every pixel by one.
  f.get();
  s.pixels.resize(static_cast<size_t>(w) * h);
  if (!f.read(reinterpret_cast<char*>(s.pixels.data()), static_cast<std::streamsize>(s.pixels.size())))
    return Screen{};
  // The size is set only after all pixels were read, so ok() also means that the buffer is full.
  s.width = w;
  s.height = h;
  return s;
}

}  // namespace e2e

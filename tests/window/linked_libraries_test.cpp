// Only the front end loads the window's libraries: the engines and vpc are
// started many times and must not pay for SDL (and the X, Wayland and sound
// libraries behind it) or for the PNG library, which the machine core opens
// only when it writes a screenshot.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/e2e.h"

namespace {

// The shared libraries a program names (its NEEDED entries), as readelf
// lists them; empty with a failure when readelf cannot read it.
std::vector<std::string> needed_libraries(const std::string& program) {
  e2e::RunResult r = e2e::run({"/usr/bin/env", "readelf", "-d", program}, e2e::bin_dir());
  EXPECT_EQ(r.exit_code, 0) << program << r.err;
  std::vector<std::string> libs;
  for (const std::string& line : e2e::lines_of(r.out)) {
    const size_t open = line.find("(NEEDED)");
    const size_t from = line.find('[');
    const size_t to = line.rfind(']');
    if (open != std::string::npos && from != std::string::npos && to > from)
      libs.push_back(line.substr(from + 1, to - from - 1));
  }
  return libs;
}

bool names(const std::vector<std::string>& libs, const std::string& prefix) {
  for (const std::string& lib : libs)
    if (lib.rfind(prefix, 0) == 0) return true;
  return false;
}

TEST(LinkedLibraries, OnlyTheFrontEndLoadsTheWindowLibraries) {
  if (std::system("command -v readelf >/dev/null 2>&1") != 0) GTEST_SKIP() << "readelf is missing";
  // The check can see SDL where it belongs.
  EXPECT_TRUE(names(needed_libraries(e2e::bin("QUASILUM")), "libSDL2")) << "QUASILUM";

  std::vector<std::string> programs = {e2e::bin("vpc")};
  for (const auto& entry : std::filesystem::directory_iterator(e2e::bin_dir()))
    if (entry.path().extension() == ".EXE") programs.push_back(entry.path().string());
  EXPECT_GE(programs.size(), 21u) << "vpc and the twenty engines";
  for (const std::string& program : programs) {
    const std::vector<std::string> libs = needed_libraries(program);
    EXPECT_FALSE(libs.empty()) << program;
    for (const char* library : {"libSDL2", "libpng", "libX11", "libasound", "libwayland"})
      EXPECT_FALSE(names(libs, library)) << program << " names " << library;
  }
}

}  // namespace

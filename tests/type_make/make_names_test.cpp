// MAKE runs only a program file of the current directory: a TypeName that
// reaches elsewhere (as a picture file may bring it) runs nothing, though the
// hand-over file is still written.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/e2e.h"

namespace fs = std::filesystem;

namespace {

int DrawnPixels(const e2e::Screen& s) {
  int n = 0;
  for (int y = 35; y <= 325; ++y)
    for (int x = 240; x <= 630; ++x) n += s.at(x, y) != 0;
  return n;
}

TEST(MakeNames, OnlyAPlainNameOfTheCurrentDirectoryRuns) {
  struct Case {
    const char* type_name;
    bool draws;
  };
  const Case cases[] = {
      {"M-QUADBD", true},
      {"m-quadbd", true},  // names are matched without regard to case
      {"../M-QUADBD", false},
      {"..\\M-QUADBD", false},
      {"SUB/M-QUADBD", false},
      {"SUB\\M-QUADBD", false},
      {"M-QUADBD.EXE", false},  // would be M-QUADBD.EXE.EXE
      {"M-QUAD*", false},
      {"", false},
  };
  for (const Case& c : cases) {
    e2e::Scratch top("make-names");
    fs::create_directories(top.path("work/SUB"));
    top.install("M-QUADBD.EXE");  // beside the working folder
    top.install("M-QUADBD.EXE", "work/SUB/M-QUADBD.EXE");
    top.install("make_probe", "work/make_probe");
    // The working folder's own engine only where the name should reach it.
    if (c.draws) top.install("M-QUADBD.EXE", "work/M-QUADBD.EXE");
    e2e::RunResult r = e2e::run_vpc(top.path("work"), {"--mode", "graphics", "--dump", top.path("d.pgm")},
                                    "", {top.path("work/make_probe"), c.type_name});
    ASSERT_EQ(r.exit_code, 0) << c.type_name << r.err;
    e2e::Screen s = e2e::read_pgm(top.path("d.pgm"));
    ASSERT_TRUE(s.ok()) << c.type_name;
    EXPECT_EQ(DrawnPixels(s) > 1000, c.draws) << c.type_name;
    EXPECT_TRUE(fs::exists(top.path("work/FRACTAL.DAT"))) << c.type_name;
  }
}

}  // namespace

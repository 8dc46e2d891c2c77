// QUASILUM in the real window under Xvfb: the start screen as shown, and a
// click on EXIT ending the program with exit code 0.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <utility>

#include "tests/support/e2e.h"

namespace {

TEST(FrontEndWindow, StartScreenThenExit) {
  e2e::Scratch scratch("frontend_window");
  e2e::RunResult session =
      e2e::run({"/bin/bash", QL_FRONTEND_WINDOW_SESSION, scratch.dir(), e2e::bin_dir()},
               scratch.dir(), 90);
  ASSERT_EQ(session.exit_code, 0) << session.err;
  if (scratch.exists("skip.txt")) GTEST_SKIP() << scratch.read("skip.txt");
  ASSERT_FALSE(scratch.exists("session.err")) << scratch.read("session.err");
  EXPECT_EQ(scratch.read("rc.txt"), "0\n") << scratch.read("stderr.txt");

  // Colours as the default palette shows them (EGA levels 0, 85, 170, 255).
  std::map<std::pair<int, int>, std::string> colour;
  std::istringstream lines(scratch.read("pixels.txt"));
  int x, y, r, g, b;
  while (lines >> x >> y >> r >> g >> b) {
    colour[{x, y}] = std::to_string(r) + " " + std::to_string(g) + " " + std::to_string(b);
  }
  const std::string dark_grey = "85 85 85", light_grey = "170 170 170", black = "0 0 0";
  EXPECT_EQ((colour[{2, 2}]), dark_grey) << "background";
  EXPECT_EQ((colour[{105, 70}]), dark_grey) << "gap between the columns";
  EXPECT_EQ((colour[{50, 45}]), light_grey) << "EXIT button face";
  EXPECT_EQ((colour[{150, 122}]), light_grey) << "MAKE button face";
  EXPECT_EQ((colour[{400, 250}]), black) << "drawing area";
  EXPECT_EQ((colour[{600, 300}]), black) << "drawing area";
  EXPECT_EQ((colour[{235, 100}]), light_grey) << "frame outline";
  EXPECT_EQ((colour[{236, 329}]), dark_grey) << "bevel corner";
}

}  // namespace

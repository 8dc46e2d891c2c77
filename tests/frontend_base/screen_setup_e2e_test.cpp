// The graphics start and the ways the front end ends, with a probe program
// under vpc: every end after graphics started leaves a cleared text screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/e2e.h"

namespace {

struct Ending {
  std::string what, script;
  std::vector<std::string> options;
  int exit_code;
  std::string first_line;   // row 1 of the text screen afterwards
  std::string stderr_text;  // what the probe's exit procedures said
};

TEST(ScreenSetupEnds, EachEndLeavesTheTextScreenAsTold) {
  const Ending cases[] = {
      {"fatal", "", {}, 101, "Runtime error 101 at SaveCommand.", "marker\n"},
      {"exit", "", {}, 0, "", "chain=marker\nmarker\n"},
      {"break", "key CTRL-BREAK\n", {}, 255, "", "marker\n"},
      {"sigint", "", {}, 255, "", "marker\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    e2e::Scratch dir("screen_setup_" + c.what);
    std::vector<std::string> options = {"--text-dump", dir.path("text.txt"), "--dump",
                                        dir.path("screen.pgm")};
    auto r = e2e::run_vpc(dir.dir(), options, c.script, {e2e::bin("screen_setup_probe"), c.what});
    EXPECT_EQ(r.exit_code, c.exit_code) << r.err;
    EXPECT_EQ(r.err, c.stderr_text);
    auto lines = e2e::lines_of(dir.read("text.txt"));
    ASSERT_EQ(lines.size(), 25u);
    EXPECT_EQ(lines[0], c.first_line);
    for (size_t i = 1; i < lines.size(); ++i) EXPECT_EQ(lines[i], "") << "row " << i + 1;
    if (c.first_line.empty()) {
      EXPECT_EQ(r.out.find("Runtime error"), std::string::npos);
    }
    // The graphics page was cleared on the way out.
    auto screen = e2e::read_pgm(dir.path("screen.pgm"));
    ASSERT_TRUE(screen.ok());
    int lit = 0;
    for (uint8_t p : screen.pixels) lit += p != 0;
    EXPECT_EQ(lit, 0);
  }
}

TEST(ScreenSetupEnds, RefusedDriverReportsInTextModeAndEndsWithZero) {
  e2e::Scratch dir("screen_setup_refused");
  auto r = e2e::run_vpc(dir.dir(), {"--no-graphics", "--text-dump", dir.path("text.txt")}, "",
                        {e2e::bin("screen_setup_probe"), "refused"});
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(r.err, "marker\n");  // the exit chain ran; nothing after the refusal
  auto lines = e2e::lines_of(dir.read("text.txt"));
  ASSERT_EQ(lines.size(), 25u);
  EXPECT_EQ(lines[11], std::string(19, ' ') + "Graphics board required - Program aborted.");
  EXPECT_NE(r.out.find("Graphics board required - Program aborted.\n"), std::string::npos);
}

}  // namespace

// How an engine's run ends in the real window, where the front end waits for
// it with the window alive: an engine killed while it holds the machine lock
// does not freeze the front end (EXIT afterwards ends it with exit code 0);
// a termination request to the front end ends the engine and then the front
// end, with the exit code of a break.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/e2e.h"

namespace {

struct Session {
  bool skipped = false;
  std::string rc, engine;
};

Session RunSession(const e2e::Scratch& dir, const std::string& mode) {
  Session s;
  e2e::RunResult r = e2e::run({"/bin/bash", QL_WINDOW_END, mode, dir.dir(), e2e::bin_dir()}, dir.dir(), 120);
  EXPECT_EQ(r.exit_code, 0) << r.err;
  s.skipped = dir.exists("skip.txt");
  EXPECT_FALSE(dir.exists("session.err")) << dir.read("session.err") << dir.read("quasilum.err");
  s.rc = dir.read("quasilum.rc");
  s.engine = dir.read("engine.txt");
  return s;
}

TEST(WindowEnd, EngineKilledHoldingTheLockLeavesTheWindowAlive) {
  e2e::Scratch dir("window-lock");
  Session s = RunSession(dir, "lock");
  if (s.skipped) GTEST_SKIP() << dir.read("skip.txt");
  EXPECT_EQ(s.rc, "0\n") << "EXIT did not end it";
}

TEST(WindowEnd, TerminationRequestDuringMakeEndsEngineAndFrontEnd) {
  e2e::Scratch dir("window-term");
  Session s = RunSession(dir, "term");
  if (s.skipped) GTEST_SKIP() << dir.read("skip.txt");
  EXPECT_EQ(s.rc, "255\n");
  EXPECT_EQ(s.engine, "gone\n");
}

}  // namespace

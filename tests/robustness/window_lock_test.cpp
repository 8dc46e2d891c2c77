// The machine lock in the real window: an engine killed while it holds the
// lock does not freeze the front end, which waits for it with its window
// alive; EXIT afterwards ends the program with exit code 0.
#include <gtest/gtest.h>

#include "tests/support/e2e.h"

namespace {

TEST(WindowLock, EngineKilledHoldingTheLockLeavesTheWindowAlive) {
  e2e::Scratch dir("window-lock");
  e2e::RunResult r = e2e::run({"/bin/bash", QL_WINDOW_LOCK, dir.dir(), e2e::bin_dir()}, dir.dir(), 120);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  if (dir.exists("skip.txt")) GTEST_SKIP() << dir.read("skip.txt");
  ASSERT_FALSE(dir.exists("session.err")) << dir.read("session.err");
  EXPECT_EQ(dir.read("quasilum.rc"), "0\n") << dir.read("quasilum.err");
}

}  // namespace

// Termination requests to the real QUASILUM under vpc: during SIZE's picker
// (the exit procedure runs: marker files deleted, text screen restored, exit
// code 255 as on a break) and during MAKE (the engine it runs ends with it,
// also when the front end itself is killed).
#include <gtest/gtest.h>
#include <signal.h>

#include <fstream>
#include <string>
#include <vector>

#include "tests/support/background.h"
#include "tests/support/e2e.h"
#include "tests/support/menu_script.h"

using namespace menu_script;

namespace {

constexpr int kBound = 60;  // seconds: against hanging only, never a measure of speed
constexpr int kBreakExitCode = 255;
const char* const kSizeMarkers[] = {"KEYBOARD.LUM", "PIVOT.LUM", "ZOOM-IN.LUM", "ZOOM-OUT.LUM"};

// A last step far ahead, so that the machine does not power off before the
// test has sent its signal (each wait may be at most 100000000 ms).
const std::string kLongWait = "wait 100000000\nwait 100000000\nwait 100000000\nwait 100000000\nkey ESC\n";

// QUASILUM under vpc in the folder, in the background, with the text screen
// written to text.txt when it ends.
background::Run StartFrontEnd(const e2e::Scratch& dir, const std::string& script) {
  if (!dir.exists("QUASILUM")) dir.install("QUASILUM");
  dir.write("test.vpc", script);
  return background::start({e2e::bin("vpc"), "--script", dir.path("test.vpc"), "--text-dump", dir.path("text.txt"),
                            "--", dir.path("QUASILUM")},
                           dir.dir());
}

// The front end's process: vpc's only child.
pid_t FrontEndOf(const background::Run& vpc) {
  std::vector<pid_t> children = background::children_of(vpc.pid);
  return children.size() == 1 ? children[0] : -1;
}

// A text screen with nothing on it (text mode is back, cleared).
bool Blank(const std::string& text_dump) {
  return !text_dump.empty() && text_dump.find_first_not_of(" \n") == std::string::npos;
}

// Sent to the front end, or to vpc, which hands it on to the programs of
// its machine as a terminal would.
TEST(Termination, RequestDuringSizeRunsTheExitProcedure) {
  struct Case {
    int sig;
    bool to_vpc;
  } cases[] = {{SIGTERM, false}, {SIGHUP, false}, {SIGINT, false}, {SIGTERM, true}, {SIGHUP, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(strsignal(c.sig)) + (c.to_vpc ? " to vpc" : " to the front end"));
    e2e::Scratch dir("term-size");
    dir.write("OWN.LUM", "");  // a user's own file: not the program's to delete
    background::Run vpc = StartFrontEnd(dir, kHead + kSizeButton + kLongWait);
    auto picker_open = [&] {
      for (const char* m : kSizeMarkers)
        if (!dir.exists(m)) return false;
      return true;
    };
    ASSERT_TRUE(background::collect_until(vpc, picker_open, kBound)) << vpc.err;
    const pid_t front_end = FrontEndOf(vpc);
    ASSERT_GT(front_end, 0);
    kill(c.to_vpc ? vpc.pid : front_end, c.sig);
    ASSERT_TRUE(background::finish(vpc, kBound)) << "the front end went on";
    EXPECT_EQ(vpc.exit_code, kBreakExitCode) << vpc.err;
    for (const char* m : kSizeMarkers) EXPECT_FALSE(dir.exists(m)) << m;
    EXPECT_TRUE(dir.exists("OWN.LUM"));
    EXPECT_TRUE(Blank(dir.read("text.txt"))) << dir.read("text.txt");
    EXPECT_EQ(vpc.out, "") << "a break makes no report";
    EXPECT_EQ(vpc.err, "");
  }
}

// MAKE runs an engine that never ends by itself; the front end is asked to
// end, or killed, or vpc itself is killed: the engine (and the front end)
// must be gone soon after.
TEST(Termination, EngineDoesNotOutliveTheFrontEnd) {
  struct Case {
    const char* what;
    const char* engine;  // its name says whether it ignores SIGTERM
    int sig;
    int exit_code;        // vpc's: the front end's own, or 128 + the signal
    bool text_restored;
    bool to_vpc = false;  // the signal goes to vpc instead
  } cases[] = {
      {"termination request", "X-LINGER", SIGTERM, kBreakExitCode, true},
      {"termination request, engine deaf to it", "X-DEAFEN", SIGTERM, kBreakExitCode, true},
      {"hang-up", "X-LINGER", SIGHUP, kBreakExitCode, true},
      {"front end killed", "X-LINGER", SIGKILL, 128 + SIGKILL, false},
      {"vpc killed", "X-LINGER", SIGKILL, -1, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    e2e::Scratch dir("term-make");
    dir.copy_in("lingering_engine", std::string(c.engine) + ".EXE");
    background::Run vpc = StartFrontEnd(dir, kHead + kTypeButton + PickTyped(c.engine) + kMakeButton + kLongWait);
    ASSERT_TRUE(background::collect_until(vpc, [&] { return dir.exists("ENGINE.PID"); }, kBound)) << vpc.err;
    const pid_t engine = std::stoi(dir.read("ENGINE.PID"));
    const pid_t front_end = FrontEndOf(vpc);
    ASSERT_GT(front_end, 0);
    ASSERT_FALSE(background::gone(engine));
    kill(c.to_vpc ? vpc.pid : front_end, c.sig);
    ASSERT_TRUE(background::finish(vpc, kBound)) << "the front end went on";
    EXPECT_EQ(vpc.exit_code, c.exit_code) << vpc.err;
    if (c.to_vpc) {
      const bool front_end_gone = background::collect_until(vpc, [&] { return background::gone(front_end); }, kBound);
      EXPECT_TRUE(front_end_gone) << "the front end outlives vpc";
      if (!front_end_gone) kill(front_end, SIGKILL);
    }
    const bool engine_gone = background::collect_until(vpc, [&] { return background::gone(engine); }, kBound);
    EXPECT_TRUE(engine_gone) << "the engine outlives the front end";
    if (!engine_gone) kill(engine, SIGKILL);
    if (c.text_restored) {
      EXPECT_TRUE(Blank(dir.read("text.txt"))) << dir.read("text.txt");
    }
  }
}

}  // namespace

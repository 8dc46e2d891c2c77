// The run time: the exit chain, halting, run-time errors with their report on
// the text screen, break requests and the bounded heap. Each ending runs in a
// death test; the machine block is shared memory, so the test can look at the
// text screen the ended program left.
#include <cstdio>
#include <string>

#include "platform/runtime.h"
#include "platform/textout.h"
#include "tests/graphics/screen_fixture.h"

namespace {

using gtest_screen::machine;

runtime::ExitProc saved_before_second = nullptr;

void first_proc() { std::fputs("first;", stderr); }

void second_proc() {
  runtime::set_exit_proc(saved_before_second);
  std::fputs("second;", stderr);
}

void install_two() {
  runtime::set_exit_proc(first_proc);
  saved_before_second = runtime::exit_proc();
  runtime::set_exit_proc(second_proc);
}

std::string text_row(int row) {
  return std::string(reinterpret_cast<char*>(machine().text_chars[row]), 80);
}

class Runtime : public gtest_screen::Screen {
 protected:
  void SetUp() override {
    Screen::SetUp();
    GTEST_FLAG_SET(death_test_style, "fast");
    gfx::close_graph();
    textout::clear_screen();
  }
};

TEST_F(Runtime, HaltRunsTheChainLatestFirstThenExits) {
  EXPECT_EXIT(
      {
        install_two();
        runtime::halt(7);
      },
      testing::ExitedWithCode(7), "^second;first;$");
}

TEST_F(Runtime, RunErrorRunsTheChainThenReportsOnTheTextScreen) {
  EXPECT_EXIT(
      {
        install_two();
        runtime::run_error(106, "ReadPalette");
      },
      testing::ExitedWithCode(106), "second;first;");
  const std::string report = "Runtime error 106 at ReadPalette.";
  EXPECT_EQ(text_row(0).substr(0, report.size()), report);
}

TEST_F(Runtime, BreakRequestEndsThroughTheChainWith255AndNoReport) {
  EXPECT_EXIT(
      {
        install_two();
        runtime::install_break_handling();
        machine().break_flag = 1;
        textout::write("x");  // text writes notice the request
        std::fputs("not reached;", stderr);
      },
      testing::ExitedWithCode(255), "^second;first;$");
  EXPECT_EQ(text_row(0), std::string(80, ' '));
}

void breaking_proc() {
  machine().break_flag = 1;
  runtime::check_break();  // a break while ending does not end it again
  std::fputs("done;", stderr);
}

TEST_F(Runtime, BreakDuringTheExitChainKeepsTheExitCode) {
  EXPECT_EXIT(
      {
        runtime::set_exit_proc(breaking_proc);
        runtime::halt(3);
      },
      testing::ExitedWithCode(3), "done;");
}

TEST_F(Runtime, HeapAllowsSixtyThousandBytesInUse) {
  void* a = runtime::heap_get(40000, "a");
  void* b = runtime::heap_get(20000, "b");
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  runtime::heap_free(b, 20000);
  void* c = runtime::heap_get(20000, "c");  // freed memory is available again
  EXPECT_EXIT(runtime::heap_get(1, "PressButton"), testing::ExitedWithCode(203), "");
  const std::string report = "Runtime error 203 at PressButton.";
  EXPECT_EQ(text_row(0).substr(0, report.size()), report);
  runtime::heap_free(c, 20000);
  runtime::heap_free(a, 40000);
}

}  // namespace

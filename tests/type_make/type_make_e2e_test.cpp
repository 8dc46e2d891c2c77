// TYPE and MAKE end to end: QUASILUM and the engines in a scratch folder,
// driven by vpc scripts; the dumps are compared with the screen the Parts
// give and with a run of the same engine alone.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/e2e.h"
#include "tests/support/handover_file.h"
#include "tests/support/menu_script.h"
#include "tests/support/screen_cells.h"
#include "tests/support/screen_compare.h"
#include "tests/type_make/engine_alone.h"

namespace fs = std::filesystem;
using engine_alone::EngineAlone;
using handover_file::kStartValues;
using namespace menu_script;
using screen_cells::CellMismatches;
using screen_compare::Differences;
using screen_compare::DifferencesBesideClock;

namespace {

// TYPE with a name typed into the picker's name field.
std::string TypeTyped(const std::string& name) { return kTypeButton + PickTyped(name); }

// The host file that the DOS name FRACTAL.DAT reaches, or "" when none.
std::string HandoverPath(const e2e::Scratch& dir) {
  for (const std::string& n : dir.names())
    if (e2e::upper(n) == "FRACTAL.DAT") return dir.path(n);
  return "";
}

// Pixels of the rectangle that are not colour `colour`.
int NotColour(const e2e::Screen& s, int x1, int y1, int x2, int y2, int colour) {
  int n = 0;
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) n += s.at(x, y) != colour;
  return n;
}

void ExpectMessage(const e2e::Screen& s, const std::string& title, const std::string& text) {
  ASSERT_TRUE(s.ok());
  EXPECT_EQ(s.at(250, 150), 12);
  EXPECT_EQ(s.at(453, 188), 12);
  EXPECT_EQ(CellMismatches(s, 33, 12, title, 15), 0) << title;
  EXPECT_EQ(CellMismatches(s, 33, 13, text, 15), 0) << text;
}

TEST(Make, BeforeTypeRefusesAndWritesNoFile) {
  e2e::Scratch dir("make-first");
  dir.copy_in("M-QUADBD.EXE");
  e2e::RunResult r = RunFrontEnd(dir, kHead + kMakeButton + Dump(dir, "msg.pgm") + kExitButton);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  ExpectMessage(e2e::read_pgm(dir.path("msg.pgm")), "ERROR:", "First select a type.");
  EXPECT_EQ(HandoverPath(dir), "");
}

// TYPE takes the engine (typed or picked from the list); MAKE writes the
// 154-byte hand-over file and the engine's picture fills the drawing area.
TEST(TypeThenMake, TypedAndPickedNamesDrawTheEnginesPicture) {
  struct Case {
    const char* what;
    std::string choose;
  };
  const Case cases[] = {
      {"typed in lower case", TypeTyped("m-quadbd")},
      {"picked from the list", kTypeButton + PickerLine(2) + kPickerEnter},  // J-QUADBD is line 1
  };
  for (const Case& c : cases) {
    e2e::Scratch dir("type-make");
    dir.copy_in("M-QUADBD.EXE");
    dir.copy_in("J-QUADBD.EXE");
    e2e::RunResult r = RunFrontEnd(dir, kHead + c.choose + Dump(dir, "typed.pgm") + kMakeButton +
                                            "wait 2000\n" + Dump(dir, "made.pgm") + kExitButton);
    ASSERT_EQ(r.exit_code, 0) << c.what << r.err;
    e2e::Screen typed = e2e::read_pgm(dir.path("typed.pgm"));
    e2e::Screen made = e2e::read_pgm(dir.path("made.pgm"));
    ASSERT_TRUE(typed.ok() && made.ok()) << c.what;

    // After TYPE: the panel shows the new picture, the area and row 326 are 0.
    EXPECT_EQ(CellMismatches(typed, 3, 13, "File ----- NEW", 12), 0) << c.what;
    EXPECT_EQ(CellMismatches(typed, 3, 14, "Date ----- 1/5/1993", 12), 0) << c.what;
    EXPECT_EQ(CellMismatches(typed, 3, 15, "Type ----- M-QUADBD", 12), 0) << c.what;
    EXPECT_EQ(NotColour(typed, 240, 35, 630, 326, 0), 0) << c.what;

    // After MAKE: the file, the engine's picture, the panel without the icon.
    std::string handover = HandoverPath(dir);
    ASSERT_NE(handover, "") << c.what;
    EXPECT_EQ(dir.read(fs::path(handover).filename().string()), kStartValues) << c.what;
    EXPECT_EQ(Differences(made, EngineAlone(), 240, 35, 630, 325), 0) << c.what;
    EXPECT_GT(NotColour(made, 240, 35, 630, 325, 0), 1000) << c.what;
    EXPECT_EQ(NotColour(made, 240, 326, 630, 326, 0), 0) << c.what;
    EXPECT_EQ(Differences(made, typed, 15, 165, 190, 325), 0) << c.what;
  }
}

// Cancelled several times over: each time the screen comes back and the
// dialog's saved image goes back to the heap (a leak would end the front end
// with error 203 within three dialogs).
TEST(Type, CancelChangesNothing) {
  e2e::Scratch dir("type-cancel");
  dir.copy_in("M-QUADBD.EXE");
  std::string cancelled;
  for (int i = 0; i < 5; ++i) cancelled += kTypeButton + PickerLine(1) + kPickerCancel;
  e2e::RunResult r = RunFrontEnd(dir, kHead + Dump(dir, "before.pgm") + cancelled +
                                          Dump(dir, "after.pgm") + kExitButton);
  ASSERT_EQ(r.exit_code, 0) << r.err << r.out;
  e2e::Screen before = e2e::read_pgm(dir.path("before.pgm"));
  e2e::Screen after = e2e::read_pgm(dir.path("after.pgm"));
  ASSERT_TRUE(before.ok() && after.ok());
  EXPECT_EQ(DifferencesBesideClock(before, after), 0);
  EXPECT_EQ(CellMismatches(after, 3, 15, "Type ----- NONE", 12), 0);
}

// A name whose program file fails the file test is reported with the name as
// picked; the state stays, so MAKE still refuses.
TEST(Type, ProgramThatFailsTheFileTestIsReportedNotFound) {
  struct Case {
    const char* what;
    std::string choose;
    std::string text;
  };
  const Case cases[] = {
      {"typed name without a program", TypeTyped("nothere"), "NOTHERE.EXE not found."},
      {"read-only engine", kTypeButton + PickerLine(1) + kPickerEnter, "M-QUADBD.EXE not found."},
      {"empty list line", kTypeButton + PickerLine(5) + kPickerEnter,
       std::string(1, static_cast<char>(255)) + ".EXE not found."},
      {"nothing typed", TypeTyped(""), ".EXE not found."},
  };
  for (const Case& c : cases) {
    e2e::Scratch dir("type-missing");
    // A copy, so that taking its write permission leaves the build alone.
    dir.copy_in("M-QUADBD.EXE");
    fs::permissions(dir.path("M-QUADBD.EXE"),
                    fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    e2e::RunResult r =
        RunFrontEnd(dir, kHead + Dump(dir, "before.pgm") + c.choose + "wait 1000\n" +
                             Dump(dir, "msg.pgm") + "wait 2000\n" + Dump(dir, "after.pgm") +
                             kMakeButton + Dump(dir, "make.pgm") + "wait 2000\n" + kExitButton);
    ASSERT_EQ(r.exit_code, 0) << c.what << r.err;
    ExpectMessage(e2e::read_pgm(dir.path("msg.pgm")), "ERROR:", c.text);
    EXPECT_EQ(DifferencesBesideClock(e2e::read_pgm(dir.path("before.pgm")),
                                     e2e::read_pgm(dir.path("after.pgm"))), 0) << c.what;
    ExpectMessage(e2e::read_pgm(dir.path("make.pgm")), "ERROR:", "First select a type.");
    EXPECT_EQ(HandoverPath(dir), "") << c.what;
  }
}

// NONE.EXE passes the file test, so TYPE takes it; TypeName is then "NONE",
// which MAKE reads as no type chosen.
TEST(Type, NoneTypedWithNoneExeIsTakenAndMakeStillRefuses) {
  e2e::Scratch dir("type-none");
  dir.copy_in("M-QUADBD.EXE", "NONE.EXE");
  e2e::RunResult r = RunFrontEnd(dir, kHead + TypeTyped("none") + Dump(dir, "typed.pgm") + kMakeButton +
                                          Dump(dir, "msg.pgm") + kExitButton);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  e2e::Screen typed = e2e::read_pgm(dir.path("typed.pgm"));
  ASSERT_TRUE(typed.ok());
  EXPECT_EQ(CellMismatches(typed, 3, 13, "File ----- NEW", 12), 0);
  EXPECT_EQ(NotColour(typed, 240, 35, 630, 326, 0), 0);
  ExpectMessage(e2e::read_pgm(dir.path("msg.pgm")), "ERROR:", "First select a type.");
  EXPECT_EQ(HandoverPath(dir), "");
}

// ESC while the engine draws: the scan stops with the left part drawn, the
// rest keeps colour 0, and the front end goes on (EXIT still works).
TEST(Make, EscStopsTheEngineWithThePicturePartlyDrawn) {
  e2e::Scratch dir("make-esc");
  dir.copy_in("M-QUADBD.EXE");
  e2e::RunResult r = RunFrontEnd(dir, kHead + TypeTyped("m-quadbd") + kMakeButton + "key ESC\n" +
                                          "wait 2000\n" + Dump(dir, "made.pgm") + kExitButton);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  e2e::Screen made = e2e::read_pgm(dir.path("made.pgm"));
  const e2e::Screen& alone = EngineAlone();
  ASSERT_TRUE(made.ok() && alone.ok());
  int first_blank = 631;  // first column that the engine did not draw
  for (int x = 240; x <= 630 && first_blank == 631; ++x)
    if (Differences(made, alone, x, 35, x, 325) != 0) first_blank = x;
  ASSERT_LT(first_blank, 631) << "the whole picture was drawn";
  EXPECT_GT(first_blank, 240) << "nothing was drawn";
  EXPECT_EQ(NotColour(made, first_blank, 35, 630, 326, 0), 0);
  EXPECT_GT(NotColour(alone, first_blank, 35, 630, 325, 0), 0);
}

// A click made while the engine draws is acted on as soon as MAKE ends: here
// on TYPE, whose picker then stands over the finished picture.
TEST(Make, ClickDuringTheRunStartsTheCommandUnderThePointerAfterIt) {
  e2e::Scratch dir("make-click");
  dir.copy_in("M-QUADBD.EXE");
  e2e::RunResult r = RunFrontEnd(dir, kHead + TypeTyped("m-quadbd") + kMakeButton + kTypeButton +
                                          "wait 2000\n" + Dump(dir, "picker.pgm") + kPickerCancel +
                                          kExitButton);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  e2e::Screen s = e2e::read_pgm(dir.path("picker.pgm"));
  const e2e::Screen& alone = EngineAlone();
  ASSERT_TRUE(s.ok() && alone.ok());
  EXPECT_EQ(s.at(280, 77), 14);  // the picker's panel
  EXPECT_EQ(s.at(283, 80), 15);
  // Around the dialog the whole picture stands.
  EXPECT_EQ(Differences(s, alone, 240, 35, 279, 325), 0);
  EXPECT_EQ(Differences(s, alone, 486, 35, 630, 325), 0);
  EXPECT_EQ(Differences(s, alone, 280, 279, 485, 325), 0);
}

// The engine's file deleted between TYPE and MAKE: MAKE writes the hand-over
// file, runs nothing and reports nothing. The test deletes the file while the
// front end waits through a long pause of the script after TYPE.
TEST(Make, EngineDeletedAfterTypeChangesNothing) {
  e2e::Scratch dir("make-deleted");
  dir.copy_in("M-QUADBD.EXE");
  dir.install("QUASILUM");
  std::string script = kHead + TypeTyped("m-quadbd") + Dump(dir, "typed.pgm") + "wait 1200000\n" +
                       kMakeButton + Dump(dir, "make.pgm") + "wait 2000\n" + Dump(dir, "after.pgm") +
                       kExitButton;
  auto run = std::async(std::launch::async, [&] { return RunFrontEnd(dir, script); });
  bool deleted = false;
  const std::string typed = dir.path("typed.pgm");
  while (run.wait_for(std::chrono::milliseconds(1)) != std::future_status::ready) {
    std::error_code ec;
    if (!deleted && fs::exists(typed, ec) && fs::file_size(typed, ec) == 14 + 640 * 350) {
      fs::remove(dir.path("M-QUADBD.EXE"));
      deleted = true;
    }
  }
  e2e::RunResult r = run.get();
  ASSERT_TRUE(deleted);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  e2e::Screen before = e2e::read_pgm(typed);
  e2e::Screen make = e2e::read_pgm(dir.path("make.pgm"));
  e2e::Screen after = e2e::read_pgm(dir.path("after.pgm"));
  ASSERT_TRUE(before.ok() && make.ok() && after.ok());
  EXPECT_EQ(NotColour(make, 240, 35, 630, 326, 0), 0);  // no message, no picture
  EXPECT_EQ(DifferencesBesideClock(before, after), 0);
  EXPECT_EQ(dir.read(fs::path(HandoverPath(dir)).filename().string()), kStartValues);
}

// The hand-over file cannot be written (read-only, or the disk is full):
// "ERROR:" / "Fractal.dat not written.", no engine runs, an old hand-over
// file stays as it was and no temporary file is left; the program goes on.
TEST(Make, HandoverFileThatCannotBeWrittenRunsNoEngine) {
  struct Case {
    const char* what;
    bool read_only_file;
    std::string before_make;
  };
  const Case cases[] = {
      {"read-only Fractal.dat", true, ""},
      {"full disk over an old Fractal.dat", false, "diskfull on\n"},
  };
  for (const Case& c : cases) {
    e2e::Scratch dir("make-unwritable");
    dir.copy_in("M-QUADBD.EXE");
    dir.write("Fractal.dat", "old");
    if (c.read_only_file) fs::permissions(dir.path("Fractal.dat"), fs::perms::owner_read);
    AroundCommand a = RunAroundCommand(dir, kHead + TypeTyped("m-quadbd") + "wait 300\n",
                                       c.before_make + kMakeButton);
    ASSERT_EQ(a.run.exit_code, 0) << c.what << a.run.err << a.run.out;
    ASSERT_TRUE(a.ok()) << c.what;
    ExpectMessage(a.during, "ERROR:", "Fractal.dat not written.");
    EXPECT_EQ(NotColour(a.after, 240, 35, 630, 325, 0), 0) << c.what;  // no engine drew
    EXPECT_EQ(DifferencesBesideClock(a.before, a.after), 0) << c.what;
    EXPECT_EQ(dir.read("Fractal.dat"), "old") << c.what;
    EXPECT_TRUE(dir.hidden_names().empty()) << c.what;
  }
}

}  // namespace

// DETAIL: the picker's choice as a detail in-process, and the command end to
// end with the real QUASILUM under vpc (panel, notice, marker files).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "frontend/detail_command.h"
#include "frontend/file_picker.h"
#include "tests/size_command/dialog_e2e.h"
#include "tests/support/screen_cells.h"
#include "tests/support/screen_compare.h"

namespace {

using namespace dialog_e2e;
using namespace menu_script;
using screen_cells::CellText;
using screen_compare::DifferencesBesideClock;

TEST(ChoiceToDetail, DecimalAndHexKeepTheirLow16Bits) {
  struct Case {
    std::string choice;
    int16_t detail;
  };
  const Case cases[] = {
      {"024", 24},        {"096", 96},      {"768", 768},       {"100", 100},
      {"+48", 48},        {"-5", -5},       {"$300", 768},      {"$ff", 255},
      {"-$10", -16},      {"65535", -1},    {"32768", -32768},  {"32767", 32767},
      {"-32768", -32768}, {"-32769", 32767}, {"65536", 0},      {"$10030", 48},
      {"$FFFFFFFF", -1},  {"  12", 12},     {"2147483647", -1}, {"0", 0},
      // Not numbers: 0.
      {"ABC", 0},         {"", 0},          {"$", 0},           {"-", 0},
      {"12 ", 0},         {"1.5", 0},       {"$G", 0},          {"2147483648", 0},
      {"$100000000", 0},  {file_picker::EndMarker, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(detail_command::ChoiceToDetail(c.choice), c.detail) << '"' << c.choice << '"';
  }
}

// Each run: DETAIL with a choice, a dump while a notice would be up, a dump
// after it has gone.
struct DetailRunResult {
  e2e::RunResult result;
  e2e::Screen during, after;
};
DetailRunResult DetailRun(const e2e::Scratch& dir, const std::string& choose) {
  DetailRunResult run;
  run.result = RunFrontEnd(dir, kHead + kDetailButton + choose + Dump(dir, "during.pgm") +
                                    "wait 2500\n" + Dump(dir, "after.pgm") + kExitButton);
  run.during = e2e::read_pgm(dir.path("during.pgm"));
  run.after = e2e::read_pgm(dir.path("after.pgm"));
  return run;
}

// The presets are listed in numeric order; a typed number is taken as it is
// (low 16 bits); only 0 becomes 48, with the notice.
TEST(DetailCommand, PresetsAndTypedValuesReachThePanel) {
  struct Case {
    const char* what;
    std::string choose;
    const char* panel;
    bool notice;
  };
  const Case cases[] = {
      {"preset line 1", PickerLine(1) + kPickerEnter, "Detail --- 24", false},
      {"preset line 3", PickerLine(3) + kPickerEnter, "Detail --- 96", false},
      {"preset line 10", PickerLine(10) + kPickerEnter, "Detail --- 768", false},
      {"typed 100", PickTyped("100"), "Detail --- 100", false},
      {"typed +48", PickTyped("+48"), "Detail --- 48", false},
      {"typed -5", PickTyped("-5"), "Detail --- -5", false},
      {"typed $300", PickTyped("$300"), "Detail --- 768", false},
      {"typed 32768", PickTyped("32768"), "Detail --- -32768", false},
      {"typed 65535", PickTyped("65535"), "Detail --- -1", false},
      {"typed 0", PickTyped("0"), "Detail --- 48", true},
      {"typed ABC", PickTyped("abc"), "Detail --- 48", true},
      {"typed 65536", PickTyped("65536"), "Detail --- 48", true},
      {"ESC in the name field", "click 320 104\nkey ESC\n" + kPickerEnter, "Detail --- 48",
       true},
  };
  for (const Case& c : cases) {
    e2e::Scratch dir("detail");
    DetailRunResult run = DetailRun(dir, c.choose);
    ASSERT_EQ(run.result.exit_code, 0) << c.what << run.result.err;
    ASSERT_TRUE(run.during.ok() && run.after.ok()) << c.what;
    EXPECT_EQ(MessageShown(run.during, "NOTICE:", "Detail set to 48."), c.notice) << c.what;
    EXPECT_FALSE(MessageShown(run.after, "NOTICE:", "Detail set to 48.")) << c.what;
    EXPECT_EQ(PanelLine(run.after, 17), c.panel) << c.what;
    EXPECT_EQ(PanelLine(run.after, 18), "X start -- -5.00000000") << c.what;
    EXPECT_TRUE(LumFiles(dir).empty()) << c.what;
  }
}

// The list holds the ten presets sorted with the user's own 100.LUM, which
// can be chosen and stays; CANCEL changes nothing. Every path deletes the
// presets' files that DETAIL made; the user's own 768.LUM is listed as the
// preset and stays as it was.
TEST(DetailCommand, UsersLumFileIsListedAndKeptAndCancelChangesNothing) {
  const char* const kList[10] = {"024", "048", "096", "100", "192",
                                 "288", "384", "480", "576", "672"};
  struct Case {
    const char* what;
    std::string choose;
    const char* panel;
  };
  const Case cases[] = {
      {"100 picked", PickerLine(4) + kPickerEnter, "Detail --- 100"},
      {"CANCEL", PickerLine(4) + kPickerCancel, "Detail --- 48"},
  };
  for (const Case& c : cases) {
    e2e::Scratch dir("detail-list");
    dir.write("100.LUM", "");
    dir.write("768.LUM", "old contents");  // a preset's name, but the user's file
    e2e::RunResult r = RunFrontEnd(dir, kHead + Dump(dir, "before.pgm") + kDetailButton +
                                            Dump(dir, "picker.pgm") + c.choose +
                                            Dump(dir, "after.pgm") + kExitButton);
    ASSERT_EQ(r.exit_code, 0) << c.what << r.err;
    e2e::Screen before = e2e::read_pgm(dir.path("before.pgm"));
    e2e::Screen picker = e2e::read_pgm(dir.path("picker.pgm"));
    e2e::Screen after = e2e::read_pgm(dir.path("after.pgm"));
    ASSERT_TRUE(before.ok() && picker.ok() && after.ok()) << c.what;
    for (int line = 1; line <= 10; ++line)
      EXPECT_EQ(CellText(picker, 38, 9 + line, 8, 15), std::string(kList[line - 1]) + "     ")
          << c.what << " line " << line;
    EXPECT_EQ(PanelLine(after, 17), c.panel) << c.what;
    if (std::string(c.what) == "CANCEL") {
      // Beside the time box, whose seconds move on, the screen is as before.
      EXPECT_EQ(DifferencesBesideClock(before, after), 0);
    }
    EXPECT_EQ(LumFiles(dir), (std::vector<std::string>{"100.LUM", "768.LUM"})) << c.what;
    EXPECT_EQ(dir.read("768.LUM"), "old contents") << c.what;
  }
}

// Presets whose names are taken by a read-only file or a folder are not
// made: they are listed all the same and can be chosen, DETAIL ends as
// usual, and those entries stay while the markers it made are gone.
TEST(DetailCommand, PresetNamesThatCannotBeMadeAreSkipped) {
  e2e::Scratch dir("detail-skip");
  dir.write("048.LUM", "kept");
  std::filesystem::permissions(dir.path("048.LUM"), std::filesystem::perms::owner_read);
  std::filesystem::create_directory(dir.path("096.LUM"));
  DetailRunResult run = DetailRun(dir, PickerLine(3) + kPickerEnter);  // 024, 048, 096
  ASSERT_EQ(run.result.exit_code, 0) << run.result.err << run.result.out;
  ASSERT_TRUE(run.after.ok());
  EXPECT_EQ(PanelLine(run.after, 17), "Detail --- 96");
  EXPECT_EQ(LumFiles(dir), (std::vector<std::string>{"048.LUM", "096.LUM"}));
  EXPECT_EQ(dir.read("048.LUM"), "kept");
  EXPECT_TRUE(std::filesystem::is_directory(dir.path("096.LUM")));
}

// The typed detail goes to the engine unchecked: MAKE hands over -32768.
TEST(DetailCommand, TypedDetailIsHandedOverUnchanged) {
  e2e::Scratch dir("detail-make");
  e2e::RunResult r = RunFrontEnd(dir, kHead + kDetailButton + PickTyped("-32768") +
                                          TypeAndMake(dir) + kExitButton);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  std::vector<std::string> handover = HandoverLines(dir);
  ASSERT_EQ(handover.size(), 7u);
  EXPECT_EQ(handover[4], "-32768");
}

// Ctrl-Break in the picker's name field ends the program; the marker files
// go with it.
TEST(DetailCommand, BreakInThePickerLeavesNoMarkers) {
  e2e::Scratch dir("detail-break");
  e2e::RunResult r =
      RunFrontEnd(dir, kHead + kDetailButton + "click 320 104\ntype 12\nkey CTRL-BREAK\n");
  EXPECT_EQ(r.exit_code, 255) << r.err;
  EXPECT_TRUE(LumFiles(dir).empty());
}

}  // namespace

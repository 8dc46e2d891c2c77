// The file picker end to end: picker_probe opens the dialog at (35, 5) under
// vpc; the script clicks and types; the probe reports the result, the
// counters and the name table, and the dumps show the screen.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/e2e.h"
#include "tests/support/menu_script.h"

namespace {

// Click targets inside the dialog at origin (280, 70).
constexpr int kFieldX = 320, kFieldY = 104;
constexpr int kButtonX = 425;
constexpr int kEnterY = 111, kUpY = 160, kDownY = 200, kCancelY = 250;
constexpr int kListX = 320;
int ListLineY(int line) { return 132 + 14 * (line - 1); }  // line 1 to 10

using menu_script::Click;
const std::string kClickEnter = Click(kButtonX, kEnterY);
std::string ClickLine(int line) { return Click(kListX, ListLineY(line)); }
// Holds a button down for a while (the list scrolls), then lets go.
std::string Hold(int x, int y) {
  return "move " + std::to_string(x) + " " + std::to_string(y) + "\npress\nwait 1000\nrelease\n";
}

// The pattern the probe draws before it opens the dialog.
int Pattern(int x, int y) { return (x * 3 + y * 7) % 16; }

struct Probe {
  e2e::RunResult run;
  std::map<std::string, std::string> out;
  e2e::Screen end;
  std::vector<std::string> table() const {
    std::vector<std::string> names;
    std::stringstream s(out.at("table"));
    std::string name;
    while (std::getline(s, name, ',')) names.push_back(name);
    return names;
  }
};

Probe RunProbe(const e2e::Scratch& dir, const std::string& script, const std::string& mask) {
  if (!dir.exists("picker_probe")) dir.install("picker_probe");
  Probe p;
  p.run = e2e::run_vpc(dir.dir(), {"--dump", dir.path("end.pgm")}, script,
                       {dir.path("picker_probe"), "pick", mask});
  p.out = e2e::read_report(dir, "PROBE.OUT");
  p.end = e2e::read_pgm(dir.path("end.pgm"));
  return p;
}

void MakeFiles(const e2e::Scratch& dir, const std::vector<std::string>& names) {
  for (const auto& n : names) dir.write(n, "");
}

// A screen equal to the probe's pattern everywhere (the dialog is gone).
void ExpectPatternRestored(const e2e::Screen& s) {
  ASSERT_TRUE(s.ok());
  int wrong = 0;
  for (int y = 0; y < 350; ++y)
    for (int x = 0; x < 640; ++x)
      if (s.at(x, y) != Pattern(x, y)) ++wrong;
  EXPECT_EQ(wrong, 0);
}

TEST(PickFile, EmptyListCancelsOrGivesTheEndMarker) {
  struct Case {
    const char* what;
    std::string script;
    const char* result;
  };
  const Case cases[] = {
      {"ENTER alone", kClickEnter, "CANCEL"},
      {"empty line, ENTER", ClickLine(3) + kClickEnter, "\\xFF"},
      {"UP, DOWN, ENTER", Click(kButtonX, kUpY) + Click(kButtonX, kDownY) + kClickEnter, "CANCEL"},
      {"CANCEL", Click(kButtonX, kCancelY), "CANCEL"},
  };
  for (const Case& c : cases) {
    e2e::Scratch dir("picker-empty");
    MakeFiles(dir, {"OTHER.PAL"});  // does not match the mask
    Probe p = RunProbe(dir, c.script, "*.QLP");
    ASSERT_EQ(p.run.exit_code, 0) << c.what << p.run.err;
    EXPECT_EQ(p.out["result"], c.result) << c.what;
    EXPECT_EQ(p.out["count"], "0") << c.what;
    EXPECT_EQ(p.out["top"], "1") << c.what;
  }
}

// The pointer is hidden on return, the button counts are used up, and the
// screen under the dialog comes back pixel for pixel.
TEST(PickFile, RestoresTheScreenAndLeavesPointerHiddenAndCountsZero) {
  e2e::Scratch dir("picker-restore");
  MakeFiles(dir, {"ONE.QLP", "TWO.QLP"});
  Probe p = RunProbe(dir, ClickLine(2) + kClickEnter, "*.QLP");
  ASSERT_EQ(p.run.exit_code, 0) << p.run.err;
  EXPECT_EQ(p.out["result"], "TWO");
  EXPECT_EQ(p.out["chosen"], "2");
  EXPECT_EQ(p.out["visibility"], "-1");
  EXPECT_EQ(p.out["presses"], "0");
  EXPECT_EQ(p.out["releases"], "0");
  ExpectPatternRestored(p.end);
}

TEST(PickFile, DialogLayoutWhileOpen) {
  e2e::Scratch dir("picker-layout");
  MakeFiles(dir, {"ONE.QLP"});
  Probe p = RunProbe(dir, "dump " + dir.path("open.pgm") + "\n" + kClickEnter, "*.QLP");
  ASSERT_EQ(p.run.exit_code, 0) << p.run.err;
  e2e::Screen s = e2e::read_pgm(dir.path("open.pgm"));
  ASSERT_TRUE(s.ok());
  struct Pixel {
    const char* what;
    int x, y, colour;
  };
  const Pixel pixels[] = {
      {"panel outline, top left", 280, 77, 14},  {"panel outline, right", 480, 200, 14},
      {"panel fill", 283, 80, 15},               {"panel fill between boxes", 320, 118, 15},
      {"shadow band right", 483, 200, 0},        {"shadow band below", 400, 276, 0},
      {"shadow corner", 485, 278, 0},            {"name field outline", 287, 95, 14},
      {"name field inside", 290, 97, 0},         {"list outline", 368, 266, 14},
      {"list inside", 290, 260, 0},              {"ENTER outline", 385, 96, 0},
      {"ENTER face", 390, 100, 15},              {"UP face", 388, 148, 15},
      {"DOWN outline", 465, 215, 0},             {"CANCEL face", 462, 262, 15},
  };
  for (const Pixel& px : pixels) EXPECT_EQ(s.at(px.x, px.y), px.colour) << px.what;
  // Outside the saved area the screen is untouched: left of the shadow, below it.
  EXPECT_EQ(s.at(284, 276), Pattern(284, 276));
  EXPECT_EQ(s.at(300, 279), Pattern(300, 279));
  EXPECT_EQ(s.at(486, 150), Pattern(486, 150));
  // The title is black on white; list line 1 shows the name, line 2 is blank.
  auto count = [&](int x1, int y1, int x2, int y2, int colour) {
    int n = 0;
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x) n += s.at(x, y) == colour;
    return n;
  };
  EXPECT_GT(count(346, 83, 417, 90, 0), 20);
  EXPECT_GT(count(296, 126, 327, 139, 15), 20);
  EXPECT_EQ(count(296, 140, 359, 153, 15), 0);
}

TEST(PickFile, SortsByCharacterCodeAndListsBaseNames) {
  e2e::Scratch dir("picker-sort");
  MakeFiles(dir, {"192.QLP", "AB.QLP", "096.QLP", "A-B.QLP", "low.qlp", "SKIP.PAL"});
  std::filesystem::create_directory(dir.path("DIR.QLP"));  // directories are listed too
  Probe p = RunProbe(dir, kClickEnter, "*.QLP");
  ASSERT_EQ(p.run.exit_code, 0) << p.run.err;
  std::vector<std::string> table = p.table();
  ASSERT_EQ(table.size(), 99u);
  std::vector<std::string> first(table.begin(), table.begin() + 7);
  EXPECT_EQ(first, (std::vector<std::string>{"096", "192", "A-B", "AB", "DIR", "LOW", "\\xFF"}));
  for (size_t i = 6; i < table.size(); ++i) EXPECT_EQ(table[i], "\\xFF") << i;
  EXPECT_EQ(p.out["count"], "6");
}

TEST(PickFile, EngineMaskTakesTwoToEightCharactersWithDashSecond) {
  e2e::Scratch dir("picker-engines");
  MakeFiles(dir, {"M-QUADBD.EXE", "J-QUADBD.EXE", "X-.EXE", "QUASILUM.EXE", "AB-C.EXE",
                  "M-QUADBD.DAT", "X-Y"});
  Probe p = RunProbe(dir, kClickEnter, "?-??????.EXE");
  ASSERT_EQ(p.run.exit_code, 0) << p.run.err;
  std::vector<std::string> table = p.table();
  std::vector<std::string> first(table.begin(), table.begin() + 4);
  EXPECT_EQ(first, (std::vector<std::string>{"J-QUADBD", "M-QUADBD", "X-", "\\xFF"}));
}

class TwentyFiveNames : public ::testing::Test {
 protected:
  TwentyFiveNames() : dir_("picker-25") {
    for (int i = 1; i <= 25; ++i) {
      std::string n = std::to_string(i);
      dir_.write("N" + std::string(n.size() < 2 ? "0" : "") + n + ".QLP", "");
    }
  }
  e2e::Scratch dir_;
};

TEST_F(TwentyFiveNames, UpStopsAtSixteenAndDownAtOne) {
  struct Case {
    const char* what;
    std::string script;
    const char* top;
    const char* result;
  };
  const Case cases[] = {
      {"UP held", Hold(kButtonX, kUpY) + ClickLine(1) + kClickEnter, "16", "N16"},
      {"UP held, last line", Hold(kButtonX, kUpY) + ClickLine(10) + kClickEnter, "16", "N25"},
      {"UP then DOWN held", Hold(kButtonX, kUpY) + Hold(kButtonX, kDownY) + ClickLine(10) +
                                kClickEnter, "1", "N10"},
      // Dragging from UP onto DOWN scrolls back in the same pass.
      {"UP dragged onto DOWN", "move 425 160\npress\nwait 1000\nmove 425 200\nwait 1000\nrelease\n" +
                                   ClickLine(1) + kClickEnter, "1", "N01"},
  };
  for (const Case& c : cases) {
    Probe p = RunProbe(dir_, c.script, "*.QLP");
    ASSERT_EQ(p.run.exit_code, 0) << c.what << p.run.err;
    EXPECT_EQ(p.out["count"], "25") << c.what;
    EXPECT_EQ(p.out["top"], c.top) << c.what;
    EXPECT_EQ(p.out["result"], c.result) << c.what;
  }
}

// UP held and dragged onto CANCEL: the CANCEL test of the same pass sees the
// new position, so the dialog closes without a further click.
TEST_F(TwentyFiveNames, UpDraggedOntoCancelCloses) {
  Probe p = RunProbe(dir_, ClickLine(1) + "move 425 160\npress\nwait 500\nmove 425 250\n",
                     "*.QLP");
  ASSERT_EQ(p.run.exit_code, 0) << p.run.err;
  EXPECT_EQ(p.out["result"], "CANCEL");
  EXPECT_EQ(p.out["top"], "16");
}

TEST(PickFile, KeepsAConsistentTableWhenMoreThan98NamesMatch) {
  e2e::Scratch dir("picker-100");
  for (int i = 0; i < 100; ++i) dir.write("F" + std::to_string(1000 + i) + ".QLP", "");
  Probe p = RunProbe(dir, ClickLine(1) + kClickEnter, "*.QLP");
  ASSERT_EQ(p.run.exit_code, 0) << p.run.err;
  EXPECT_EQ(p.out["count"], "98");
  std::vector<std::string> table = p.table();
  ASSERT_EQ(table.size(), 99u);
  EXPECT_EQ(table[98], "\\xFF");
  for (int i = 0; i < 98; ++i) {
    EXPECT_EQ(table[i].size(), 5u) << i;
    if (i > 0) {
      EXPECT_LT(table[i - 1], table[i]) << i;
    }
  }
  EXPECT_EQ(p.out["result"], table[0]);
}

TEST(PickFile, NameFieldRules) {
  struct Case {
    const char* what;
    const char* keys;  // script key names, one per step
    const char* result;
  };
  const Case cases[] = {
      {"upper-cased", "a b 1 ENTER", "AB1"},
      {"a ninth character is ignored", "a b c d e f g h i ENTER", "ABCDEFGH"},
      {"blank and ! are ignored", "SPACE ! x ENTER", "X"},
      {"wildcards, dot and backslash are taken", "* ? . \\ ENTER", "*?.\\x5C"},
      {"arrow up types H, F1 types ;", "UP F1 ENTER", "H;"},
      {"Backspace takes the last character", "a b BACKSPACE c ENTER", "AC"},
      {"Backspace with nothing typed is ignored", "BACKSPACE BACKSPACE a ENTER", "A"},
      {"ESC gives the empty name", "a b ESC", ""},
      {"Enter with nothing typed", "ENTER", ""},
      {"Ctrl-C is ignored", "CTRL-C z ENTER", "Z"},
  };
  for (const Case& c : cases) {
    e2e::Scratch dir("picker-field");
    std::string script = Click(kFieldX, kFieldY);
    std::stringstream keys(c.keys);
    std::string key;
    while (keys >> key) script += "key " + key + "\n";
    script += kClickEnter;
    Probe p = RunProbe(dir, script, "*.QLP");
    ASSERT_EQ(p.run.exit_code, 0) << c.what << p.run.err;
    EXPECT_EQ(p.out["result"], c.result) << c.what;
  }
}

// Ctrl-Break while the name field reads keys ends the program (exit 255).
TEST(PickFile, CtrlBreakInTheNameFieldEndsTheProgram) {
  e2e::Scratch dir("picker-break");
  Probe p = RunProbe(dir, Click(kFieldX, kFieldY) + "key a\nkey CTRL-BREAK\n" + kClickEnter, "*.QLP");
  EXPECT_EQ(p.run.exit_code, 255) << p.run.err;
  EXPECT_FALSE(dir.exists("PROBE.OUT"));
}

// The latest action counts: a typed name, then a list click, then the field
// again with ESC.
TEST(PickFile, LatestActionGivesTheResult) {
  e2e::Scratch dir("picker-latest");
  MakeFiles(dir, {"ONE.QLP"});
  std::string typed = Click(kFieldX, kFieldY) + "type xy\nkey ENTER\n";
  Probe a = RunProbe(dir, typed + ClickLine(1) + kClickEnter, "*.QLP");
  EXPECT_EQ(a.out["result"], "ONE");
  Probe b = RunProbe(dir, ClickLine(1) + typed + kClickEnter, "*.QLP");
  EXPECT_EQ(b.out["result"], "XY");
  Probe c = RunProbe(dir, ClickLine(1) + Click(kFieldX, kFieldY) + "key ESC\n" + kClickEnter,
                     "*.QLP");
  EXPECT_EQ(c.out["result"], "");
}

// Backspace leaves a blank cell; the shaded blocks further on stay.
TEST(PickFile, BackspaceLeavesABlankCell) {
  e2e::Scratch dir("picker-backspace");
  std::string script = Click(kFieldX, kFieldY) + "key a\nkey b\nkey BACKSPACE\ndump " +
                       dir.path("field.pgm") + "\nkey ESC\n" + kClickEnter;
  Probe p = RunProbe(dir, script, "*.QLP");
  ASSERT_EQ(p.run.exit_code, 0) << p.run.err;
  e2e::Screen s = e2e::read_pgm(dir.path("field.pgm"));
  ASSERT_TRUE(s.ok());
  auto lit = [&](int cell) {  // set pixels of name-field cell 1 to 8
    int n = 0;
    for (int y = 98; y <= 111; ++y)
      for (int x = 296 + 8 * (cell - 1); x < 304 + 8 * (cell - 1); ++x) n += s.at(x, y) == 15;
    return n;
  };
  EXPECT_GT(lit(1), 0);   // A
  EXPECT_EQ(lit(2), 0);   // blank where B was
  EXPECT_GT(lit(3), 20);  // shaded block
  EXPECT_GT(lit(8), 20);
  EXPECT_EQ(p.out["result"], "");
}

}  // namespace

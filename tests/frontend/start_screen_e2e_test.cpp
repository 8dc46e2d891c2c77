// QUASILUM under vpc: the start screen, the clock, the menu's hit test, the
// message box between presses, EXIT and the missing mouse.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/reference_screen.h"
#include "tests/support/e2e.h"

namespace {

namespace ref = reference_screen;

const char* const kPanelLabels[11] = {
    "File ----- ", "Date ----- ", "Type ----- ", "Color ---- ", "Detail --- ", "X start -- ",
    "X stop --- ", "Y start -- ", "Y stop --- ", "X pivot -- ", "Y pivot -- ",
};
const char* const kStartValues[11] = {
    "NONE",         "1/5/1993",     "NONE",        "DEFAULT",     "48",          "-5.00000000",
    " 5.00000000",  "-5.00000000",  " 5.00000000", " 0.00000000", " 0.00000000",
};
const char* const kTitleLine = "       QUASILUMINA (V6.0)       ";

struct Button {
  int x, y;             // top-left corner
  const char* label;
  int label_x, label_y;
};
const Button kButtons[10] = {
    {10, 35, "   EXIT   ", 15, 40},    {10, 55, "   LOAD   ", 15, 60},
    {10, 75, "   SAVE   ", 15, 80},    {10, 95, "  EXPORT  ", 15, 100},
    {10, 115, "   TYPE   ", 15, 120},  {110, 35, "   CYCLE  ", 111, 40},
    {110, 55, "   COLOR  ", 111, 60},  {110, 75, "   SIZE   ", 115, 80},
    {110, 95, "  DETAIL  ", 115, 100}, {110, 115, "   MAKE   ", 115, 120},
};

// A run of QUASILUM in a fresh folder under vpc.
struct FrontEndRun {
  e2e::RunResult result;
  std::string dir;
};

FrontEndRun RunFrontEnd(const e2e::Scratch& scratch, const std::string& script,
                        std::vector<std::string> options = {}) {
  scratch.install("QUASILUM");
  FrontEndRun run;
  run.dir = scratch.dir();
  run.result = e2e::run_vpc(scratch.dir(), options, script, {"./QUASILUM"});
  return run;
}

int SpeakerClicks(const std::string& log) {
  // One line per switch of the speaker ("MS on HZ" or "MS off"); count the
  // switch-ons at 3500 Hz.
  std::istringstream in(log);
  std::string line;
  int clicks = 0;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string ms, state, hz;
    words >> ms >> state >> hz;
    if (state == "on" && hz == "3500") ++clicks;
  }
  return clicks;
}

// Outline in 14, a two-pixel bevel: shade 13 along the top and left (winning
// at the corners), light 15 along the bottom and right.
void ExpectSunkenFrame(const e2e::Screen& s, int x1, int y1, int x2, int y2) {
  SCOPED_TRACE("frame at " + std::to_string(x1) + "," + std::to_string(y1));
  int bad_outline = 0, bad_shade = 0, bad_light = 0;
  for (int x = x1; x <= x2; ++x) bad_outline += (s.at(x, y1) != 14) + (s.at(x, y2) != 14);
  for (int y = y1; y <= y2; ++y) bad_outline += (s.at(x1, y) != 14) + (s.at(x2, y) != 14);
  for (int i = 1; i <= 2; ++i) {
    for (int x = x1 + i; x <= x2 - i; ++x) bad_shade += s.at(x, y1 + i) != 13;
    for (int y = y1 + i; y <= y2 - i; ++y) bad_shade += s.at(x1 + i, y) != 13;
    for (int x = x1 + i + 1; x <= x2 - i; ++x) bad_light += s.at(x, y2 - i) != 15;
    for (int y = y1 + i + 1; y <= y2 - i; ++y) bad_light += s.at(x2 - i, y) != 15;
  }
  EXPECT_EQ(bad_outline, 0);
  EXPECT_EQ(bad_shade, 0);
  EXPECT_EQ(bad_light, 0);
}

// The drawing area and the panel as they are right after start-up: colour 0
// with the title line and the panel's text.
void RenderStartTexts(const char* const values[11]) {
  ref::Clear();
  ref::Cells(40, 11, kTitleLine, 15);
  for (int i = 0; i < 11; ++i) {
    ref::Cells(3, 13 + i, std::string(kPanelLabels[i]) + values[i], 12);
  }
}

const std::string kStartScript =
    "date 1993-01-05\n"
    "time 10:20:30\n"
    "wait 1000\n";

TEST(StartScreen, LayoutColoursAndTexts) {
  e2e::Scratch scratch("start_screen");
  const std::string script =
      kStartScript + "dump " + scratch.path("start.pgm") + "\nclick 15 40\n";
  FrontEndRun run = RunFrontEnd(scratch, script);
  ASSERT_EQ(run.result.exit_code, 0) << run.result.err;
  e2e::Screen s = e2e::read_pgm(scratch.path("start.pgm"));
  ASSERT_TRUE(s.ok());

  // Background outside the frames, including the gap between the button
  // columns where the pointer starts.
  for (auto [x, y] : std::vector<std::pair<int, int>>{
           {2, 2}, {230, 100}, {225, 335}, {637, 200}, {300, 345}, {120, 150}, {205, 200},
           {105, 85}, {50, 135}, {639, 0}, {0, 349}, {450, 15}}) {
    EXPECT_EQ(s.at(x, y), 13) << x << "," << y;
  }
  ExpectSunkenFrame(s, 235, 30, 635, 330);
  ExpectSunkenFrame(s, 10, 160, 203, 330);
  ExpectSunkenFrame(s, 5, 5, 100, 21);
  ExpectSunkenFrame(s, 540, 5, 635, 21);

  // Separating lines.
  for (auto [x, y] : std::vector<std::pair<int, int>>{
           {0, 26}, {639, 26}, {300, 26}, {0, 140}, {219, 140}, {0, 340}, {639, 340},
           {220, 27}, {220, 200}, {220, 339}}) {
    EXPECT_EQ(s.at(x, y), 14) << x << "," << y;
  }

  // Inside the drawing area and the panel: colour 0 and the texts, exactly.
  RenderStartTexts(kStartValues);
  EXPECT_EQ(ref::Mismatches(s, 238, 33, 632, 327), 0) << "drawing area";
  EXPECT_EQ(ref::Mismatches(s, 13, 163, 200, 327), 0) << "info panel";

  // The date box shows 01/05/1993, the time box the time of the dump.
  ref::Clear();
  ref::Font(13, 10, "01/05/1993", 12, 1);
  ref::Font(548, 10, "10:20:31", 12, 1);
  EXPECT_EQ(ref::Mismatches(s, 8, 8, 97, 18), 0) << "date box";
  EXPECT_EQ(ref::Mismatches(s, 543, 8, 632, 18), 0) << "time box";

  // The big title in white on the background.
  ref::Clear();
  ref::Font(250, 7, "QUASILUMINA", 15, 2);
  EXPECT_EQ(ref::ColourMismatches(s, 245, 3, 430, 24, 15, 15), 0) << "big title";

  // Buttons: a light grey face with the label in black, white top and left
  // edges, black right and bottom edges and a black outline round them.
  for (const Button& b : kButtons) {
    SCOPED_TRACE(b.label);
    ref::Clear();
    ref::Font(b.label_x, b.label_y, b.label, 1, 1);
    EXPECT_EQ(ref::ColourMismatches(s, b.x + 1, b.y + 1, b.x + 89, b.y + 14, 0, 1), 0);
    int bad = 0;
    for (int y = b.y + 1; y <= b.y + 14; ++y)
      for (int x = b.x + 1; x <= b.x + 89; ++x) bad += s.at(x, y) != 0 && s.at(x, y) != 14;
    for (int y = b.y; y <= b.y + 14; ++y) bad += s.at(b.x, y) != 15;
    for (int x = b.x; x <= b.x + 89; ++x) bad += s.at(x, b.y) != 15;
    for (int y = b.y; y <= b.y + 15; ++y) bad += s.at(b.x + 90, y) != 0;
    for (int x = b.x; x <= b.x + 90; ++x) bad += s.at(x, b.y + 15) != 0;
    for (int x = b.x - 1; x <= b.x + 91; ++x) bad += (s.at(x, b.y - 1) != 0) + (s.at(x, b.y + 16) != 0);
    for (int y = b.y - 1; y <= b.y + 16; ++y) bad += (s.at(b.x - 1, y) != 0) + (s.at(b.x + 91, y) != 0);
    EXPECT_EQ(bad, 0);
  }
}

// The time box across the turn of an hour: the old text leaves nothing.
TEST(StartScreen, TimeBoxTurnsOverCleanly) {
  struct Case {
    const char* start;
    const char* before;
    const char* after;
  };
  const Case cases[] = {
      {"12:59:59", "12:59:59", "01:00:00"},
      {"23:59:59", "11:59:59", "00:00:00"},
      {"00:59:59", "00:59:59", "01:00:00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start);
    e2e::Scratch scratch("time_box");
    const std::string script = std::string("date 1993-01-05\ntime ") + c.start +
                               "\nwait 300\ndump " + scratch.path("before.pgm") +
                               "\nwait 1000\ndump " + scratch.path("after.pgm") +
                               "\nclick 15 40\n";
    FrontEndRun run = RunFrontEnd(scratch, script);
    ASSERT_EQ(run.result.exit_code, 0) << run.result.err;
    e2e::Screen before = e2e::read_pgm(scratch.path("before.pgm"));
    e2e::Screen after = e2e::read_pgm(scratch.path("after.pgm"));
    ASSERT_TRUE(before.ok() && after.ok());
    ref::Clear();
    ref::Font(548, 10, c.before, 12, 1);
    EXPECT_EQ(ref::Mismatches(before, 543, 8, 632, 18), 0);
    ref::Clear();
    ref::Font(548, 10, c.after, 12, 1);
    EXPECT_EQ(ref::Mismatches(after, 543, 8, 632, 18), 0);
  }
}

// Presses on outlines, in gaps, outside the columns and with the other
// buttons run nothing: no click, no EXIT; the last left click on EXIT ends
// the run with the one click of its press effect.
TEST(MainLoop, PressesOffTheButtonsDoNothing) {
  e2e::Scratch scratch("hit_bands");
  std::string script = kStartScript + "pace 20\n";
  // Column bounds level with every row, row bounds in both columns.
  for (int x : {10, 100, 110, 200}) {
    for (int y : {42, 62, 82, 102, 122}) script += "click " + std::to_string(x) + " " + std::to_string(y) + "\n";
  }
  for (int x : {50, 150}) {
    for (int y : {35, 50, 55, 70, 75, 90, 95, 110, 115, 130}) {
      script += "click " + std::to_string(x) + " " + std::to_string(y) + "\n";
    }
  }
  // Outside both columns, in every row band; where the pointer starts.
  for (int x : {5, 105, 210, 400}) {
    for (int y : {42, 62, 82, 102, 122}) script += "click " + std::to_string(x) + " " + std::to_string(y) + "\n";
  }
  script += "click 105 85\n";
  // The right and the middle button on EXIT.
  script += "move 50 42\npress right\nrelease right\npress middle\nrelease middle\n";
  script += "wait 200\ndump " + scratch.path("after.pgm") + "\nclick 50 42\n";
  FrontEndRun run = RunFrontEnd(scratch, script, {"--speaker-log", scratch.path("speaker.log")});
  ASSERT_EQ(run.result.exit_code, 0) << run.result.err;
  EXPECT_TRUE(scratch.exists("after.pgm")) << "the program ended before its last click";
  EXPECT_EQ(SpeakerClicks(scratch.read("speaker.log")), 1) << scratch.read("speaker.log");
  e2e::Screen s = e2e::read_pgm(scratch.path("after.pgm"));
  ASSERT_TRUE(s.ok());
  RenderStartTexts(kStartValues);
  EXPECT_EQ(ref::Mismatches(s, 238, 33, 632, 327), 0) << "drawing area";
}

// MAKE without a type shows its error box. Two clicks in the drawing area
// while it stands are counted; after it the loop acts once, at the pointer's
// position of that moment, which is MAKE again.
TEST(MainLoop, ClicksDuringAMessageActOnceWhereThePointerIsThen) {
  e2e::Scratch scratch("message_clicks");
  const std::string script = kStartScript + "dump " + scratch.path("start.pgm") +
                             "\nclick 150 122\n"  // MAKE: "First select a type."
                             "wait 500\nclick 400 200\nclick 420 210\n"
                             "move 150 122\n"
                             "wait 1000\ndump " + scratch.path("box.pgm") +
                             "\nwait 1200\ndump " + scratch.path("after.pgm") +
                             "\nwait 3000\ndump " + scratch.path("later.pgm") +
                             "\nclick 15 40\n";
  FrontEndRun run = RunFrontEnd(scratch, script, {"--speaker-log", scratch.path("speaker.log")});
  ASSERT_EQ(run.result.exit_code, 0) << run.result.err;
  // MAKE, MAKE once more (not twice), EXIT.
  EXPECT_EQ(SpeakerClicks(scratch.read("speaker.log")), 3) << scratch.read("speaker.log");

  e2e::Screen start = e2e::read_pgm(scratch.path("start.pgm"));
  e2e::Screen box = e2e::read_pgm(scratch.path("box.pgm"));
  e2e::Screen after = e2e::read_pgm(scratch.path("after.pgm"));
  e2e::Screen later = e2e::read_pgm(scratch.path("later.pgm"));
  ASSERT_TRUE(start.ok() && box.ok() && after.ok() && later.ok());

  // The box of the first MAKE: two outlines in 12, title and text in 15.
  ref::Clear();
  ref::Cells(33, 12, "ERROR:", 15);
  ref::Cells(33, 13, "First select a type.", 15);
  for (int x = 250; x <= 455; ++x) {
    EXPECT_EQ(box.at(x, 150), 12);
    EXPECT_EQ(box.at(x, 190), 12);
  }
  for (int y = 152; y <= 188; ++y) {
    EXPECT_EQ(box.at(252, y), 12);
    EXPECT_EQ(box.at(453, y), 12);
  }
  EXPECT_EQ(ref::Mismatches(box, 256, 154, 447, 181), 0) << "box texts";

  // 1.2 s later the second MAKE's box stands there; after it the drawing
  // area, title line included, is as it was.
  EXPECT_EQ(ref::Mismatches(after, 256, 154, 447, 181), 0) << "second box";
  int changed = 0;
  for (int y = 33; y <= 327; ++y)
    for (int x = 238; x <= 632; ++x) changed += later.at(x, y) != start.at(x, y);
  EXPECT_EQ(changed, 0);
}

TEST(Exit, LeavesAClearedTextScreenAndExitCodeZero) {
  e2e::Scratch scratch("exit");
  FrontEndRun run =
      RunFrontEnd(scratch, kStartScript + "click 50 42\n", {"--text-dump", scratch.path("text.txt")});
  EXPECT_EQ(run.result.exit_code, 0) << run.result.err;
  const std::string text = scratch.read("text.txt");
  EXPECT_EQ(text.find_first_not_of(" \n"), std::string::npos) << text;
}

TEST(Exit, WithoutAMouseSaysSoInTextMode) {
  e2e::Scratch scratch("no_mouse");
  FrontEndRun run = RunFrontEnd(scratch, "", {"--no-mouse", "--text-dump", scratch.path("text.txt"),
                                              "--dump", scratch.path("screen.pgm")});
  EXPECT_EQ(run.result.exit_code, 0) << run.result.err;
  // Row 12, column 20 of the text screen.
  std::vector<std::string> rows = e2e::lines_of(scratch.read("text.txt"));
  ASSERT_GE(rows.size(), 12u);
  EXPECT_EQ(rows[11].substr(0, 19), std::string(19, ' '));
  EXPECT_EQ(rows[11].substr(19, 23), "Sorry - Requires mouse.");
  for (size_t i = 0; i < rows.size(); ++i) {
    if (i != 11) {
      EXPECT_EQ(rows[i].find_first_not_of(' '), std::string::npos) << rows[i];
    }
  }
  // Graphics never started: nothing was drawn.
  e2e::Screen s = e2e::read_pgm(scratch.path("screen.pgm"));
  if (s.ok()) {
    int drawn = 0;
    for (uint8_t p : s.pixels) drawn += p != 0;
    EXPECT_EQ(drawn, 0);
  }
}

}  // namespace

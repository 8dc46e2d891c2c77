// SIZE end to end: QUASILUM in a scratch folder driven by vpc scripts. The
// witnesses are the dumped screen (panel, number fields, the zoom box), the
// hand-over file that MAKE writes afterwards, and the marker files left in
// the folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/size_command/dialog_e2e.h"
#include "tests/support/rgb_picture.h"
#include "tests/support/screen_cells.h"
#include "tests/support/screen_compare.h"

namespace {

using namespace dialog_e2e;
using namespace menu_script;
using screen_cells::CellText;
using screen_compare::Differences;
using screen_compare::DifferencesBesideClock;

// The picker's list of the four markers alone.
constexpr int kLineKeyboard = 1;
constexpr int kLinePivot = 2;
constexpr int kLineZoomIn = 3;

std::string SizeMode(int line) { return kSizeButton + PickerLine(line) + kPickerEnter; }

// KEYBOARD with six fields, each given as script lines of keys.
std::string Keyboard(const std::vector<std::string>& fields) {
  std::string script = SizeMode(kLineKeyboard);
  for (const std::string& keys : fields) script += keys;
  return script;
}
std::string Typed(const std::string& text) { return "type " + text + "\nkey ENTER\n"; }

const char* const kRowLabels[6] = {"X start -- ", "X stop --- ", "Y start -- ",
                                   "Y stop --- ", "X pivot -- ", "Y pivot -- "};

// Panel rows 18 to 23 as the fixed real texts of six values.
std::vector<std::string> PanelValues(const e2e::Screen& s) {
  std::vector<std::string> values;
  for (int row = 18; row <= 23; ++row) values.push_back(PanelLine(s, row));
  return values;
}
std::vector<std::string> Expected(const std::vector<std::string>& texts) {
  std::vector<std::string> lines;
  for (size_t i = 0; i < texts.size(); ++i) lines.push_back(kRowLabels[i] + texts[i]);
  return lines;
}
const std::vector<std::string> kStartValues =
    Expected({"-5.00000000", " 5.00000000", "-5.00000000", " 5.00000000", " 0.00000000",
              " 0.00000000"});


// The front end's plane mapping of a pointer pixel, as exact rationals of
// the start window: -5 + 10 (px - 240) / 390 and -5 + 10 (py - 35) / 290.
long double PlaneX(int px) { return -5.0L + (px - 240) / 39.0L; }
long double PlaneY(int py) { return -5.0L + (py - 35) / 29.0L; }
long double Value(const std::string& line) { return std::strtold(line.c_str(), nullptr); }
// 40 significant bits: about 12 decimal digits.
constexpr long double kRealTolerance = 1e-10L;

TEST(SizeKeyboard, TypedTextsGiveClampedValuesOrZero) {
  struct Case {
    const char* what;
    std::vector<std::string> fields;
    std::vector<std::string> values;
  };
  const Case cases[] = {
      {"numbers in and out of range",
       {Typed("7"), Typed("-12"), Typed("1E30"), Typed("-1e39"), Typed("+2"), Typed("2.5E-1")},
       {" 5.00000000", "-5.00000000", " 5.00000000", "-5.00000000", " 2.00000000",
        " 0.25000000"}},
      {"texts that do not convert",
       {"type 1.5\nkey SPACE\nkey ENTER\n", Typed("abc"), Typed("1,5"), Typed("--3"),
        Typed("CANCEL"), "key F1\nkey ENTER\n"},
       {" 0.00000000", " 0.00000000", " 0.00000000", " 0.00000000", " 0.00000000",
        " 0.00000000"}},
      {"Enter alone in every field",
       std::vector<std::string>(6, "key ENTER\n"),
       {" 0.00000000", " 0.00000000", " 0.00000000", " 0.00000000", " 0.00000000",
        " 0.00000000"}},
      {"ESC after typing keeps every field",
       std::vector<std::string>(6, "type 9\nkey ESC\n"),
       {"-5.00000000", " 5.00000000", "-5.00000000", " 5.00000000", " 0.00000000",
        " 0.00000000"}},
      // Backspace takes the key before it, the sign too; at the start of the
      // field it leaves the field empty. The eleventh key ends the entry and
      // is dropped, so the next field starts with the key after it.
      {"Backspace and the full field",
       {"key BACKSPACE\n" + Typed("3"), "type -\nkey BACKSPACE\n" + Typed("4"),
        "type -2\nkey BACKSPACE\n" + Typed("3"), "type 12345678901\n", Typed("-.5"),
        "key BACKSPACE\nkey ENTER\n"},
       {" 3.00000000", " 4.00000000", "-3.00000000", " 5.00000000", "-0.50000000",
        " 0.00000000"}},
  };
  for (const Case& c : cases) {
    e2e::Scratch dir("size-keyboard");
    e2e::RunResult r = RunFrontEnd(dir, kHead + Keyboard(c.fields) + Dump(dir, "after.pgm") +
                                            kExitButton);
    ASSERT_EQ(r.exit_code, 0) << c.what << r.err;
    e2e::Screen after = e2e::read_pgm(dir.path("after.pgm"));
    ASSERT_TRUE(after.ok()) << c.what;
    // The panel is drawn again in its own colour with the new values.
    EXPECT_EQ(PanelValues(after), Expected(c.values)) << c.what;
    EXPECT_EQ(PanelLine(after, 17), "Detail --- 48") << c.what;
    EXPECT_TRUE(LumFiles(dir).empty()) << c.what;
  }
}

// While a field is typed, the labels so far are white, each ended field
// keeps the text it showed before its Enter, and the rows still to come show
// the panel as it was.
TEST(SizeKeyboard, FieldsShowWhatWasTypedUntilThePanelIsRedrawn) {
  e2e::Scratch dir("size-field");
  std::string script = kHead + SizeMode(kLineKeyboard) + Typed("7") + "type -1\n" +
                       Dump(dir, "typing.pgm") + "key ENTER\n" + Dump(dir, "next.pgm") +
                       "key ESC\nkey ESC\nkey ESC\nkey ESC\n" + Dump(dir, "after.pgm") +
                       kExitButton;
  e2e::RunResult r = RunFrontEnd(dir, script);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  e2e::Screen typing = e2e::read_pgm(dir.path("typing.pgm"));
  e2e::Screen next = e2e::read_pgm(dir.path("next.pgm"));
  e2e::Screen after = e2e::read_pgm(dir.path("after.pgm"));
  ASSERT_TRUE(typing.ok() && next.ok() && after.ok());

  EXPECT_EQ(CellText(typing, 3, 18, 23, 15), "X start --  7          ");
  EXPECT_EQ(CellText(typing, 3, 19, 23, 15), "X stop --- -1          ");
  EXPECT_EQ(PanelLine(typing, 20), "Y start -- -5.00000000");
  // The Enter is not drawn: the field still shows "-1", and the next label
  // stands white before an empty field.
  EXPECT_EQ(CellText(next, 3, 19, 23, 15), "X stop --- -1          ");
  EXPECT_EQ(CellText(next, 3, 20, 23, 15), "Y start --             ");
  EXPECT_EQ(PanelValues(after), Expected({" 5.00000000", "-1.00000000", "-5.00000000",
                                          " 5.00000000", " 0.00000000", " 0.00000000"}));
}

// The picker lists the four markers sorted with the user's own .LUM file;
// only the four mode names run a mode. Before the second SIZE, KEYBOARD has
// set every field. The user's own PIVOT.LUM is listed as the mode's marker
// and stays as it was; the markers SIZE made are gone on every path.
TEST(SizeChoice, ModeNamesRunTheirModeAndEveryPathDeletesTheMarkers) {
  const std::string kKeyed = Keyboard({Typed("1"), Typed("2"), Typed("3"), Typed("4"),
                                       Typed("0.5"), Typed("-0.5")});
  const std::vector<std::string> kKeyedValues =
      Expected({" 1.00000000", " 2.00000000", " 3.00000000", " 4.00000000", " 0.50000000",
                "-0.50000000"});
  const std::vector<std::string> kZoomedOut =
      Expected({"-5.00000000", " 5.00000000", "-5.00000000", " 5.00000000", " 0.50000000",
                "-0.50000000"});
  // The list with the user's OTHER.LUM.
  constexpr int kLineOther = 2, kLineZoomOut = 5, kLineEmpty = 6;
  struct Case {
    const char* what;
    std::string choose;
    std::vector<std::string> values;
  };
  const Case cases[] = {
      {"CANCEL", kSizeButton + PickerLine(kLineZoomOut) + kPickerCancel, kKeyedValues},
      {"the user's .LUM file", SizeMode(kLineOther), kKeyedValues},
      {"an empty list line", SizeMode(kLineEmpty), kKeyedValues},
      {"ZOOM-OUT picked", SizeMode(kLineZoomOut), kZoomedOut},
      {"zoom-out typed in lower case", kSizeButton + PickTyped("zoom-out"), kZoomedOut},
  };
  for (const Case& c : cases) {
    e2e::Scratch dir("size-choice");
    dir.write("OTHER.LUM", "");
    dir.write("PIVOT.LUM", "old contents");  // the user's file: listed, kept
    std::string script = kHead + kSizeButton + Dump(dir, "picker.pgm") +
                         kKeyed.substr(kSizeButton.size()) + Dump(dir, "before.pgm") +
                         c.choose + Dump(dir, "after.pgm") + kExitButton;
    e2e::RunResult r = RunFrontEnd(dir, script);
    ASSERT_EQ(r.exit_code, 0) << c.what << r.err;
    e2e::Screen picker = e2e::read_pgm(dir.path("picker.pgm"));
    e2e::Screen before = e2e::read_pgm(dir.path("before.pgm"));
    e2e::Screen after = e2e::read_pgm(dir.path("after.pgm"));
    ASSERT_TRUE(picker.ok() && before.ok() && after.ok()) << c.what;

    const char* const kList[6] = {"KEYBOARD", "OTHER   ", "PIVOT   ",
                                  "ZOOM-IN ", "ZOOM-OUT", "        "};
    for (int line = 1; line <= 6; ++line)
      EXPECT_EQ(CellText(picker, 38, 9 + line, 8, 15), kList[line - 1]) << c.what;
    EXPECT_EQ(PanelValues(before), kKeyedValues) << c.what;
    EXPECT_EQ(PanelValues(after), c.values) << c.what;
    if (c.values == kKeyedValues) {
      EXPECT_EQ(DifferencesBesideClock(before, after), 0) << c.what;
    }
    EXPECT_EQ(LumFiles(dir), (std::vector<std::string>{"OTHER.LUM", "PIVOT.LUM"})) << c.what;
    EXPECT_EQ(dir.read("PIVOT.LUM"), "old contents") << c.what;
  }
}

// PIVOT takes the point under the pointer at the poll that sees the press;
// the pointer cannot leave the drawing area, and the right button does not
// end the aim. MAKE then hands the pivot over with 15 digits.
TEST(SizeAim, PivotIsThePlanePointOfThePressedPixel) {
  struct Case {
    const char* what;
    int click_x, click_y;  // where the script clicks
    int px, py;            // the pixel the pointer is confined to
  };
  const Case cases[] = {
      {"centre of the area", 435, 180, 435, 180},
      {"above and left of the area", 0, 0, 240, 35},
      {"below and right of the area", 639, 349, 630, 325},
      {"off the centre", 300, 100, 300, 100},
  };
  for (const Case& c : cases) {
    e2e::Scratch dir("size-pivot");
    std::string click = "click " + std::to_string(c.click_x) + " " + std::to_string(c.click_y);
    std::string script = kHead + SizeMode(kLinePivot) + "press right\nrelease right\n" +
                         "move 500 300\n" + click + "\n" + Dump(dir, "after.pgm") +
                         TypeAndMake(dir) + kExitButton;
    e2e::RunResult r = RunFrontEnd(dir, script);
    ASSERT_EQ(r.exit_code, 0) << c.what << r.err;
    std::vector<std::string> handover = HandoverLines(dir);
    ASSERT_EQ(handover.size(), 7u) << c.what;
    EXPECT_EQ(handover[0], "-5.00000000000000E+0000") << c.what;
    EXPECT_EQ(handover[1], " 5.00000000000000E+0000") << c.what;
    EXPECT_EQ(handover[2], "-5.00000000000000E+0000") << c.what;
    EXPECT_EQ(handover[3], " 5.00000000000000E+0000") << c.what;
    EXPECT_NEAR(Value(handover[5]), PlaneX(c.px), kRealTolerance) << c.what;
    EXPECT_NEAR(Value(handover[6]), PlaneY(c.py), kRealTolerance) << c.what;
    // The area's corners and its centre map exactly.
    if (c.px != 300) {
      EXPECT_EQ(Value(handover[5]), PlaneX(c.px)) << c.what;
      EXPECT_EQ(Value(handover[6]), PlaneY(c.py)) << c.what;
    }
    e2e::Screen after = e2e::read_pgm(dir.path("after.pgm"));
    ASSERT_TRUE(after.ok()) << c.what;
    EXPECT_NEAR(Value(PanelLine(after, 22).substr(11)), PlaneX(c.px), 1e-8L) << c.what;
    EXPECT_NEAR(Value(PanelLine(after, 23).substr(11)), PlaneY(c.py), 1e-8L) << c.what;
    EXPECT_TRUE(LumFiles(dir).empty()) << c.what;
  }
}

// Keys typed while aiming are not read: they wait for the next key read,
// here the first field of a KEYBOARD entry that follows.
TEST(SizeAim, KeysTypedWhileAimingWaitForTheNextEntry) {
  e2e::Scratch dir("size-keys");
  std::string script = kHead + SizeMode(kLinePivot) + "type 7\nkey ENTER\nclick 300 100\n" +
                       SizeMode(kLineKeyboard) + "wait 300\n" +
                       "key ESC\nkey ESC\nkey ESC\nkey ESC\nkey ESC\n" + Dump(dir, "after.pgm") +
                       kExitButton;
  e2e::RunResult r = RunFrontEnd(dir, script);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  e2e::Screen after = e2e::read_pgm(dir.path("after.pgm"));
  ASSERT_TRUE(after.ok());
  // The first field took the waiting "7" and Enter; ESC kept the others.
  EXPECT_EQ(PanelLine(after, 18), "X start --  5.00000000");
  EXPECT_EQ(PanelLine(after, 19), "X stop ---  5.00000000");
  EXPECT_EQ(PanelLine(after, 22), "X pivot -- -3.46153846");
  EXPECT_EQ(PanelLine(after, 23), "Y pivot -- -2.75862069");
}

// ZOOM-IN: the first corner's values show in the panel while the second is
// aimed, the rubber box leaves the picture as it was, and afterwards two
// outlines stay: colour 15 on the box as aimed, colour 0 one pixel further
// out (further in for a box aimed up and to the left). The corners are
// stored as aimed, unordered.
TEST(SizeAim, ZoomInStoresTheCornersAsAimedAndLeavesTwoOutlines) {
  struct Case {
    const char* what;
    int x1, y1, x2, y2;  // clicks
    int px1, py1, px2, py2;  // the pixels they reach
  };
  const Case cases[] = {
      {"down and to the right", 380, 100, 450, 150, 380, 100, 450, 150},
      {"up and to the left", 450, 150, 380, 100, 450, 150, 380, 100},
      {"second press at the first corner", 300, 145, 300, 145, 300, 145, 300, 145},
      {"corners beyond the area", 0, 0, 639, 349, 240, 35, 630, 325},
  };
  for (const Case& c : cases) {
    e2e::Scratch dir("size-zoom");
    auto click = [](int x, int y) {
      return "click " + std::to_string(x) + " " + std::to_string(y) + "\n";
    };
    std::string script = kHead + Dump(dir, "start.pgm") + SizeMode(kLineZoomIn) +
                         click(c.x1, c.y1) + "move 600 300\nmove 420 140\n" +
                         Dump(dir, "aiming.pgm") + click(c.x2, c.y2) + Dump(dir, "after.pgm") +
                         TypeAndMake(dir) + kExitButton;
    e2e::RunResult r = RunFrontEnd(dir, script);
    ASSERT_EQ(r.exit_code, 0) << c.what << r.err;
    e2e::Screen start = e2e::read_pgm(dir.path("start.pgm"));
    e2e::Screen aiming = e2e::read_pgm(dir.path("aiming.pgm"));
    e2e::Screen after = e2e::read_pgm(dir.path("after.pgm"));
    ASSERT_TRUE(start.ok() && aiming.ok() && after.ok()) << c.what;

    // While aiming: the picture is untouched, the first corner shows on the
    // start rows in the panel's colour, the stop rows still show the old values.
    EXPECT_EQ(Differences(start, aiming, 239, 34, 631, 326), 0) << c.what;
    EXPECT_NEAR(Value(PanelLine(aiming, 18).substr(11)), PlaneX(c.px1), 1e-8L) << c.what;
    EXPECT_NEAR(Value(PanelLine(aiming, 20).substr(11)), PlaneY(c.py1), 1e-8L) << c.what;
    EXPECT_EQ(PanelLine(aiming, 19), "X stop ---  5.00000000") << c.what;
    EXPECT_EQ(PanelLine(aiming, 21), "Y stop ---  5.00000000") << c.what;

    // After: the start screen with the two outlines drawn over it in order.
    auto on_outline = [](int x, int y, int xa, int ya, int xb, int yb) {
      int left = std::min(xa, xb), right = std::max(xa, xb);
      int top = std::min(ya, yb), bottom = std::max(ya, yb);
      bool in = left <= x && x <= right && top <= y && y <= bottom;
      return in && (x == left || x == right || y == top || y == bottom);
    };
    int wrong = 0;
    for (int y = 34; y <= 326; ++y)
      for (int x = 239; x <= 631; ++x) {
        int expected = start.at(x, y);
        if (on_outline(x, y, c.px1, c.py1, c.px2, c.py2)) expected = 15;
        if (on_outline(x, y, c.px1 - 1, c.py1 - 1, c.px2 + 1, c.py2 + 1)) expected = 0;
        wrong += after.at(x, y) != expected;
      }
    EXPECT_EQ(wrong, 0) << c.what;
    // The panel, drawn again, shows the four corners' values.
    EXPECT_NEAR(Value(PanelLine(after, 18).substr(11)), PlaneX(c.px1), 1e-8L) << c.what;
    EXPECT_NEAR(Value(PanelLine(after, 19).substr(11)), PlaneX(c.px2), 1e-8L) << c.what;
    EXPECT_NEAR(Value(PanelLine(after, 20).substr(11)), PlaneY(c.py1), 1e-8L) << c.what;
    EXPECT_NEAR(Value(PanelLine(after, 21).substr(11)), PlaneY(c.py2), 1e-8L) << c.what;

    // The hand-over: the window as aimed, the pivot unchanged.
    std::vector<std::string> handover = HandoverLines(dir);
    ASSERT_EQ(handover.size(), 7u) << c.what;
    EXPECT_NEAR(Value(handover[0]), PlaneX(c.px1), kRealTolerance) << c.what;
    EXPECT_NEAR(Value(handover[1]), PlaneX(c.px2), kRealTolerance) << c.what;
    EXPECT_NEAR(Value(handover[2]), PlaneY(c.py1), kRealTolerance) << c.what;
    EXPECT_NEAR(Value(handover[3]), PlaneY(c.py2), kRealTolerance) << c.what;
    EXPECT_EQ(c.px1 > c.px2, Value(handover[0]) > Value(handover[1])) << c.what;
    EXPECT_EQ(c.py1 > c.py2, Value(handover[2]) > Value(handover[3])) << c.what;
    if (c.px1 == c.px2) {
      EXPECT_EQ(handover[0], handover[1]) << c.what;
      EXPECT_EQ(handover[2], handover[3]) << c.what;
    }
    EXPECT_EQ(handover[5], " 0.00000000000000E+0000") << c.what;
    EXPECT_EQ(handover[6], " 0.00000000000000E+0000") << c.what;
    EXPECT_TRUE(LumFiles(dir).empty()) << c.what;
  }
}

// Aiming shows the aim cursor, a white plus whose hot spot is on its
// horizontal bar, at the centre of the drawing area; while the box is drawn
// the pointer is hidden; after the command the hand cursor is back.
TEST(SizeAim, AimCursorAtTheCentreThenHiddenDuringTheBox) {
  e2e::Scratch dir("size-cursor");
  std::string script = kHead + SizeMode(kLineZoomIn) + "screenshot " + dir.path("aim.png") +
                       "\nclick 300 250\nmove 500 260\nscreenshot " + dir.path("box.png") +
                       "\nclick 520 280\nmove 500 260\nscreenshot " + dir.path("hand.png") +
                       "\n" + kExitButton;
  e2e::RunResult r = RunFrontEnd(dir, script);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  e2e::Screen aim = rgb_picture::red_of_png(dir.path("aim.png"));
  e2e::Screen box = rgb_picture::red_of_png(dir.path("box.png"));
  e2e::Screen hand = rgb_picture::red_of_png(dir.path("hand.png"));
  ASSERT_TRUE(aim.ok() && box.ok() && hand.ok());

  // The plus at (435, 180): bar columns 435 and 436 from row 177 to 183, the
  // horizontal bar from column 431 to 440 on row 180, black beside the bars.
  for (int y = 177; y <= 183; ++y) {
    EXPECT_EQ(aim.at(435, y), 255) << y;
    EXPECT_EQ(aim.at(436, y), 255) << y;
  }
  for (int x = 431; x <= 440; ++x) EXPECT_EQ(aim.at(x, 180), 255) << x;
  EXPECT_EQ(aim.at(434, 178), 0);
  EXPECT_EQ(aim.at(437, 182), 0);
  // No pointer at (500, 260) while the box is aimed: the area there is black.
  int lit = 0;
  for (int y = 250; y <= 275; ++y)
    for (int x = 490; x <= 515; ++x) lit += box.at(x, y) != 0;
  EXPECT_EQ(lit, 0);
  // The hand's raised finger: hot spot on its top row, columns 3 to 6.
  EXPECT_EQ(hand.at(500, 260), 255);
  EXPECT_EQ(hand.at(498, 260), 255);
  EXPECT_EQ(hand.at(504, 260), 0);
}

// A program that ends while SIZE runs (Ctrl-Break in a field, in the
// picker's name field, or while aiming) takes the marker files it made with
// it, and only those: files of the markers' names that were there before
// are the user's and stay as they were.
TEST(SizeMarkers, ProgramEndingDuringTheCommandLeavesNoMarkers) {
  struct Case {
    const char* what;
    std::string steps;
    bool users_markers;  // a read-only PIVOT.LUM and a ZOOM-IN.LUM of the user's
    std::vector<std::string> left;
  };
  const std::vector<std::string> kOther{"OTHER.LUM"};
  const Case cases[] = {
      {"break in a number field",
       SizeMode(kLineKeyboard) + Typed("1") + "type 2\nkey CTRL-BREAK\n", false, kOther},
      {"break in the picker's name field",
       kSizeButton + "click 320 104\ntype ab\nkey CTRL-BREAK\n", false, kOther},
      {"break while aiming", SizeMode(kLinePivot) + "move 300 100\nkey CTRL-BREAK\n", false,
       kOther},
      {"break in the picker beside the user's PIVOT.LUM and ZOOM-IN.LUM",
       kSizeButton + "click 320 104\nkey CTRL-BREAK\n", true,
       {"OTHER.LUM", "PIVOT.LUM", "ZOOM-IN.LUM"}},
  };
  for (const Case& c : cases) {
    e2e::Scratch dir("size-break");
    dir.write("OTHER.LUM", "");
    if (c.users_markers) {
      dir.write("PIVOT.LUM", "kept");
      std::filesystem::permissions(dir.path("PIVOT.LUM"), std::filesystem::perms::owner_read |
                                                              std::filesystem::perms::group_read);
      dir.write("ZOOM-IN.LUM", "mine");
    }
    e2e::RunResult r = RunFrontEnd(dir, kHead + c.steps);
    EXPECT_EQ(r.exit_code, 255) << c.what << r.err;
    EXPECT_EQ(LumFiles(dir), c.left) << c.what;
    if (c.users_markers) {
      EXPECT_EQ(dir.read("PIVOT.LUM"), "kept");
      EXPECT_EQ(dir.read("ZOOM-IN.LUM"), "mine");
    }
  }
}

// Marker names that cannot be made (a read-only file, a folder) are skipped:
// the picker lists those entries all the same, the mode runs, and SIZE ends
// as usual, deleting only the markers it made.
TEST(SizeMarkers, NamesThatCannotBeMadeAreSkipped) {
  e2e::Scratch dir("size-skip");
  dir.write("PIVOT.LUM", "kept");
  std::filesystem::permissions(dir.path("PIVOT.LUM"), std::filesystem::perms::owner_read);
  std::filesystem::create_directory(dir.path("ZOOM-IN.LUM"));
  e2e::RunResult r = RunFrontEnd(dir, kHead + kSizeButton + Dump(dir, "picker.pgm") +
                                          PickerLine(kLinePivot) + kPickerEnter + "click 279 64\n" +
                                          Dump(dir, "after.pgm") + kExitButton);
  ASSERT_EQ(r.exit_code, 0) << r.err << r.out;
  e2e::Screen picker = e2e::read_pgm(dir.path("picker.pgm"));
  e2e::Screen after = e2e::read_pgm(dir.path("after.pgm"));
  ASSERT_TRUE(picker.ok() && after.ok());
  const char* const kList[5] = {"KEYBOARD", "PIVOT   ", "ZOOM-IN ", "ZOOM-OUT", "        "};
  for (int line = 1; line <= 5; ++line) EXPECT_EQ(CellText(picker, 38, 9 + line, 8, 15), kList[line - 1]);
  // PIVOT ran: pixel (279, 64) is the point (-4, -4) of the start window.
  EXPECT_EQ(PanelValues(after), Expected({"-5.00000000", " 5.00000000", "-5.00000000", " 5.00000000",
                                          "-4.00000000", "-4.00000000"}));
  EXPECT_EQ(LumFiles(dir), (std::vector<std::string>{"PIVOT.LUM", "ZOOM-IN.LUM"}));
  EXPECT_EQ(dir.read("PIVOT.LUM"), "kept");
  EXPECT_TRUE(std::filesystem::is_directory(dir.path("ZOOM-IN.LUM")));
}

}  // namespace

// COLOR and CYCLE end to end: palette_probe runs the command under vpc and
// reports the Palette entries and the machine's palette registers; the real
// QUASILUM shows the messages and the panel.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "tests/picture_files/command_script.h"
#include "tests/support/e2e.h"
#include "tests/support/menu_script.h"
#include "tests/support/screen_compare.h"

namespace {

using namespace command_script;
using namespace menu_script;

struct Probe {
  e2e::RunResult run;
  std::map<std::string, std::string> out;
};

Probe RunProbe(const e2e::Scratch& dir, const std::vector<std::string>& args, const std::string& script) {
  if (!dir.exists("palette_probe")) dir.install("palette_probe");
  std::vector<std::string> program = {dir.path("palette_probe")};
  program.insert(program.end(), args.begin(), args.end());
  Probe p;
  p.run = e2e::run_vpc(dir.dir(), {}, script, program);
  p.out = e2e::read_report(dir, "PROBE.OUT");
  return p;
}

const std::string kDefault = "0,1,2,3,4,5,6,7,8,9,10,11,2,56,7,63";

// What COLOR takes from palette files of many shapes; the registers show
// the entries, and a negative entry keeps the colour its index had.
TEST(Color, LoadsSixteenValuesByTheFileRules) {
  struct Case {
    const char* what;
    std::string content;
    std::string entries;
    std::string registers;
  };
  const Case cases[] = {
      {"sixteen plain lines",
       "0\r\n1\r\n2\r\n3\r\n4\r\n5\r\n20\r\n7\r\n56\r\n57\r\n58\r\n59\r\n60\r\n61\r\n62\r\n63\r\n",
       "0,1,2,3,4,5,20,7,56,57,58,59,60,61,62,63", "0,1,2,3,4,5,20,7,56,57,58,59,60,61,62,63"},
      {"three lines: the rest, interface colours too, become 0", "9\r\n10\r\n11\r\n",
       "9,10,11,0,0,0,0,0,0,0,0,0,0,0,0,0", "9,10,11,0,0,0,0,0,0,0,0,0,0,0,0,0"},
      // The low 8 bits: 200 gives -56, 256 gives 0; a negative entry keeps
      // the colour its index showed (indices 2, 3, 5 and 14 here).
      {"blanks and a word, hexadecimal, negative and wide values",
       "  63 word\r\n$3F\r\n-1\r\n200\r\n256\r\n$FFFFFFFF\r\n+5\r\n\t7\r\n"
       "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n-2\r\n8\r\nnever read\r\n",
       "63,63,-1,-56,0,-1,5,7,1,2,3,4,5,6,-2,8", "63,63,2,3,0,5,5,7,1,2,3,4,5,6,7,8"},
      {"line feeds alone do not end lines", "1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\n12\n13\n14\n15\n16\n",
       "1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0", "1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0"},
      {"blank lines between the values are skipped",
       "\r\n1\r\n\r\n\r\n2\r\n3\r\n \r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\n10\r\n11\r\n12\r\n13\r\n14\r\n15\r\n"
       "\r\n16\r\n",
       "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16", "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16"},
      {"code 26 ends the file", "1\r\n2\x1A" "3\r\n4\r\n", "1,2,0,0,0,0,0,0,0,0,0,0,0,0,0,0",
       "1,2,0,0,0,0,0,0,0,0,0,0,0,0,0,0"},
      {"empty file", "", "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0", "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0"},
  };
  for (const Case& c : cases) {
    e2e::Scratch dir("color");
    dir.write("SET.PAL", c.content);
    Probe p = RunProbe(dir, {"color"}, PickTyped("set"));
    ASSERT_EQ(p.run.exit_code, 0) << c.what << p.run.err << p.run.out;
    EXPECT_EQ(p.out["entries"], c.entries) << c.what;
    EXPECT_EQ(p.out["registers"], c.registers) << c.what;
    EXPECT_EQ(p.out["name"], "SET") << c.what;
  }
}

// A bad number anywhere in the file (even after entries that read well) is
// a damaged file: no entry changes, nor the registers, nor the name.
TEST(Color, DamagedFileChangesNothing) {
  for (const char* bad : {"6.5", "12A", "5,6", "+", "2147483648", "$"}) {
    e2e::Scratch dir("color-bad");
    const std::string content = std::string("1\r\n2\r\n") + bad + "\r\n3\r\n";
    dir.write("BAD.PAL", content);
    Probe p = RunProbe(dir, {"color"}, PickTyped("bad"));
    ASSERT_EQ(p.run.exit_code, 0) << bad << p.run.err << p.run.out;
    EXPECT_EQ(p.out["entries"], kDefault) << bad;
    EXPECT_EQ(p.out["registers"], kDefault) << bad;
    EXPECT_EQ(p.out["name"], "DEFAULT") << bad;
    EXPECT_EQ(dir.read("BAD.PAL"), content);
  }
}

// The real front end: "ERROR:" / "BAD.PAL is damaged." for 2000 ms, then
// the screen, the panel's "Color" line included, is as before.
TEST(Color, DamagedFileIsReportedAndTheScreenStays) {
  e2e::Scratch dir("color-damaged");
  dir.write("BAD.PAL", "0\r\n1\r\n12A\r\n");
  AroundCommand a = RunAroundCommand(dir, kHead, kColorButton + PickTyped("bad"));
  ASSERT_EQ(a.run.exit_code, 0) << a.run.err << a.run.out;
  ASSERT_TRUE(a.ok());
  EXPECT_EQ(MessageMismatches(a.during, "ERROR:", "BAD.PAL is damaged."), 0);
  EXPECT_EQ(screen_compare::DifferencesBesideClock(a.before, a.after), 0);
  EXPECT_EQ(PanelMismatches(a.after, 16, "Color ---- DEFAULT"), 0);
}

// A name whose file fails the file test is reported with the name as picked;
// a cancel changes nothing either. The palette and its name stay.
TEST(Color, MissingFileOrCancelChangesNothing) {
  struct Case {
    const char* what;
    std::string pick;
    std::string message;  // "" for none
  };
  const Case cases[] = {
      {"typed name without a file", PickTyped("x"), "X.PAL not found."},
      {"read-only file", PickTyped("ro"), "RO.PAL not found."},
      {"empty name", Click(320, 104) + "key ESC\n" + Click(425, 111), ".PAL not found."},
      {"cancel", kPickerCancel, ""},
  };
  for (const Case& c : cases) {
    e2e::Scratch dir("color-missing");
    dir.write("RO.PAL", "1\r\n");
    ASSERT_EQ(chmod(dir.path("RO.PAL").c_str(), 0444), 0);
    e2e::RunResult r = RunFrontEnd(dir, kHead + Dump(dir, "before.pgm") + kColorButton + c.pick +
                                            "wait 300\n" + Dump(dir, "msg.pgm") + "wait 2500\n" +
                                            Dump(dir, "after.pgm") + kExitButton);
    ASSERT_EQ(r.exit_code, 0) << c.what << r.err;
    e2e::Screen msg = e2e::read_pgm(dir.path("msg.pgm"));
    e2e::Screen after = e2e::read_pgm(dir.path("after.pgm"));
    ASSERT_TRUE(msg.ok() && after.ok()) << c.what;
    if (!c.message.empty()) {
      EXPECT_EQ(MessageMismatches(msg, "ERROR:", c.message), 0) << c.what;
    }
    EXPECT_EQ(PanelMismatches(after, 16, "Color ---- DEFAULT"), 0) << c.what;

    Probe p = RunProbe(dir, {"color"}, c.pick);
    ASSERT_EQ(p.run.exit_code, 0) << c.what << p.run.err;
    EXPECT_EQ(p.out["entries"], kDefault) << c.what;
    EXPECT_EQ(p.out["registers"], kDefault) << c.what;
    EXPECT_EQ(p.out["name"], "DEFAULT") << c.what;
  }
}

TEST(Color, PanelShowsTheNewName) {
  e2e::Scratch dir("color-panel");
  dir.write("FIRE.PAL", "0\r\n4\r\n");
  e2e::RunResult r =
      RunFrontEnd(dir, kHead + kColorButton + kPickFirst + "wait 300\n" + Dump(dir, "after.pgm") + kExitButton);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  e2e::Screen after = e2e::read_pgm(dir.path("after.pgm"));
  ASSERT_TRUE(after.ok());
  EXPECT_EQ(PanelMismatches(after, 16, "Color ---- FIRE"), 0);
}

// The script's key comes at `ms` of virtual time: the "NOTE:" box takes
// 2000 ms, then each pass applies the palette and waits 250 ms before the
// key test, so a key at 2000 + 250 (k - 1) + 125 ends CYCLE after pass k.
std::string KeyAt(int ms, const std::string& key) {
  return "pace 0\nwait " + std::to_string(ms) + "\nkey " + key + "\n";
}
int AfterPass(int k) { return 2000 + 250 * (k - 1) + 125; }

TEST(Cycle, RotatesColoursOneToElevenPassByPass) {
  struct Case {
    const char* what;
    int key_ms;
    bool odd_start;
    std::string entries;
  };
  const Case cases[] = {
      {"key during the note: one pass, colours unchanged", 500, false, kDefault},
      {"second pass moves every colour one index down", AfterPass(2), false,
       "0,2,3,4,5,6,7,8,9,10,11,1,2,56,7,63"},
      {"eleventh pass", AfterPass(11), false, "0,11,1,2,3,4,5,6,7,8,9,10,2,56,7,63"},
      {"twelfth pass is the first order again", AfterPass(12), false, kDefault},
      {"entries 0 and 12 to 15 get their defaults", AfterPass(3), true,
       "0,23,24,25,26,27,28,29,30,31,21,22,2,56,7,63"},
  };
  for (const Case& c : cases) {
    e2e::Scratch dir("cycle");
    std::vector<std::string> args = {"cycle", "1"};
    if (c.odd_start) args.push_back("odd");
    Probe p = RunProbe(dir, args, KeyAt(c.key_ms, "a"));
    ASSERT_EQ(p.run.exit_code, 0) << c.what << p.run.err;
    EXPECT_EQ(p.out["entries"], c.entries) << c.what;
    EXPECT_EQ(p.out["registers"], c.entries) << c.what;
    EXPECT_EQ(p.out["waiting"], "") << c.what;  // the key was taken
    EXPECT_EQ(p.out["name"], "DEFAULT") << c.what;
  }
}

// Of a two-code key only the zero is taken: its scan code waits, ahead of a
// key typed after it, and ends the next CYCLE after its first pass.
TEST(Cycle, TwoCodeKeyLeavesItsScanCodeWaiting) {
  e2e::Scratch dir("cycle-extended");
  Probe one = RunProbe(dir, {"cycle", "1"}, "pace 0\nwait 500\nkey F1\nkey b\n");
  ASSERT_EQ(one.run.exit_code, 0) << one.run.err;
  EXPECT_EQ(one.out["waiting"], "59/0,98/48");  // F1's scan code 3Bh, then "b"
  EXPECT_EQ(one.out["entries"], kDefault);

  Probe two = RunProbe(dir, {"cycle", "2"}, "pace 0\nwait 500\nkey UP\n");
  ASSERT_EQ(two.run.exit_code, 0) << two.run.err;  // a second CYCLE that never ended powers off
  EXPECT_EQ(two.out["waiting"], "");
  EXPECT_EQ(two.out["entries"], kDefault);
}

TEST(Cycle, CtrlBreakEndsTheProgram) {
  e2e::Scratch dir("cycle-break");
  Probe p = RunProbe(dir, {"cycle", "1"}, KeyAt(AfterPass(2), "CTRL-BREAK"));
  EXPECT_EQ(p.run.exit_code, 255) << p.run.err;
  EXPECT_FALSE(dir.exists("PROBE.OUT"));
}

// In the front end: the note first, then the colours flow; the picture's
// pixels are never touched.
TEST(Cycle, FrontEndShowsTheNoteAndLeavesThePixels) {
  e2e::Scratch dir("cycle-note");
  e2e::RunResult r = RunFrontEnd(dir, kHead + Dump(dir, "before.pgm") + kCycleButton + "wait 300\n" +
                                          Dump(dir, "note.pgm") + "wait 3000\nkey SPACE\nwait 300\n" +
                                          Dump(dir, "after.pgm") + kExitButton);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  e2e::Screen note = e2e::read_pgm(dir.path("note.pgm"));
  e2e::Screen before = e2e::read_pgm(dir.path("before.pgm"));
  e2e::Screen after = e2e::read_pgm(dir.path("after.pgm"));
  ASSERT_TRUE(note.ok() && before.ok() && after.ok());
  EXPECT_EQ(MessageMismatches(note, "NOTE:", "Press ANY KEY to stop."), 0);
  int changed = 0;
  for (int y = 35; y <= 325; ++y)
    for (int x = 240; x <= 630; ++x) changed += before.at(x, y) != after.at(x, y);
  EXPECT_EQ(changed, 0);
}

}  // namespace

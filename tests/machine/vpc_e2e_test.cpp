// End-to-end tests of the machine core: the real vpc running the test
// programs (dot_pattern, probe), looking at their output, exit codes and the
// files vpc writes.
#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/background.h"
#include "tests/support/e2e.h"
#include "tests/support/rgb_picture.h"

namespace {

using e2e::lines_of;
using rgb_picture::read_png;

// Runs one probe process under vpc with all of ops as its arguments, so each operation sees the
// keys, screen and time left by those before it. options go to vpc itself, script is the text of
// its script, and the result carries the program's output and exit code.
e2e::RunResult probe(const e2e::Scratch& s, const std::string& script, const std::vector<std::string>& ops,
                     std::vector<std::string> options = {}) {
  std::vector<std::string> program = {e2e::bin("probe")};
  program.insert(program.end(), ops.begin(), ops.end());
  return e2e::run_vpc(s.dir(), options, script, program);
}

// The colour dot_pattern plots at (x, y), or -1 where it plots nothing.
int pattern_at(int x, int y) {
  // The dots sit on a lattice 7 wide and 5 high. Dot (42, 0) gets 42/7 + 0 = 6, while (7, 75) gets
  // 1 + 15 = 16, which wraps to colour 0 and so looks like an empty cell.
  if (x % 7 != 0 || y % 5 != 0) return -1;
  return (x / 7 + y / 5) % 16;
}

TEST(VpcPictures, DumpHoldsExactlyThePlottedPattern) {
  e2e::Scratch s("vpc-dots");
  // One run yields both files, so the dump with its colour numbers and the screenshot with its RGB
  // values show the same final screen.
  auto r = e2e::run_vpc(s.dir(), {"--mode", "graphics", "--dump", "out.pgm", "--screenshot", "out.png"}, "",
                        {e2e::bin("dot_pattern")});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  e2e::Screen screen = e2e::read_pgm(s.path("out.pgm"));
  ASSERT_TRUE(screen.ok());
  ASSERT_EQ(screen.width, 640);
  ASSERT_EQ(screen.height, 350);
  // Wrong pixels are counted and checked once, since an expectation inside the loop could print up
  // to 224,000 failures for one fault.
  int wrong = 0;
  for (int y = 0; y < 350; ++y)
    for (int x = 0; x < 640; ++x) {
      int want = pattern_at(x, y);
      // The -1 of pattern_at stands for an untouched cell, which must hold colour 0.
      if (screen.at(x, y) != (want < 0 ? 0 : want)) ++wrong;
    }
  EXPECT_EQ(wrong, 0);
  EXPECT_EQ(screen.at(1, 1), 0) << "a dot on page 1 must not show on page 0";

  // The screenshot applies the default EGA palette; the pointer is hidden.
  rgb_picture::Picture png = read_png(s.path("out.png"));
  ASSERT_EQ(png.width, 640);
  ASSERT_EQ(png.height, 350);
  // All samples lie on row 0, where the colour is simply x / 7: x = 105 gives colour 15. The r, g
  // and b fields are what the palette must turn that colour into.
  struct Case {
    int x, y;
    unsigned char r, g, b;
  } cases[] = {
      {0, 0, 0, 0, 0},        // colour 0: black
      {7, 0, 0, 0, 170},      // colour 1: blue
      {42, 0, 170, 85, 0},    // colour 6: brown (palette value 20)
      {49, 0, 170, 170, 170}, // colour 7: light grey
      {56, 0, 85, 85, 85},    // colour 8: dark grey (56)
      {105, 0, 255, 255, 255} // colour 15: white (63)
  };
  for (const Case& c : cases) {
    rgb_picture::Rgb p = png.at(c.x, c.y);
    EXPECT_EQ(p.r, c.r) << c.x;
    EXPECT_EQ(p.g, c.g) << c.x;
    EXPECT_EQ(p.b, c.b) << c.x;
  }
}

TEST(VpcPictures, GraphicsModeStartsAllColourZero) {
  e2e::Scratch s("vpc-true");
  // /bin/true draws nothing, so the dump holds just what setting the mode left on the screen.
  auto r = e2e::run_vpc(s.dir(), {"--mode", "graphics", "--dump", "x.pgm"}, "", {"/bin/true"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  std::string raw = s.read("x.pgm");
  // The 15 is the highest pixel value. As it is below 256, binary PGM stores one byte per pixel,
  // so the file must be 14 header bytes plus 224,000 pixel bytes long.
  const std::string header = "P5\n640 350\n15\n";
  ASSERT_EQ(raw.size(), header.size() + 640 * 350);
  EXPECT_EQ(raw.substr(0, header.size()), header);
  // Searching from the end of the header for a byte other than zero must find none. The size check
  // above is needed too, as an empty pixel area would also give npos.
  EXPECT_EQ(raw.find_first_not_of('\0', header.size()), std::string::npos);
}

TEST(VpcPictures, ScreenshotShowsTheVisiblePointer) {
  e2e::Scratch s("vpc-pointer");
  // Default arrow, hot spot (0, 0): its outline at the tip is colour 0 on
  // white, its inside colour 15.
  auto r = probe(s, "", {"reset", "mode", "16", "setpos", "100", "100", "show"},
                 {"--screenshot", "p.png"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  rgb_picture::Picture png = read_png(s.path("p.png"));
  ASSERT_EQ(png.width, 640);
  // The red part alone tells the three points apart, because black has red 0 and white has red
  // 255.
  EXPECT_EQ(png.at(100, 100).r, 0);    // outline
  EXPECT_EQ(png.at(101, 101).r, 255);  // inside
  EXPECT_EQ(png.at(99, 99).r, 0);      // beside the pointer: the screen
}

TEST(VpcPictures, DumpStepWritesTheScreenOfThatMoment) {
  e2e::Scratch s("vpc-dumpstep");
  // The dump step is due at 200 ms: after the first dot, before the second.
  auto r = probe(s, "wait 100\ndump mid.pgm\n", {"dot", "3", "4", "5", "delay", "250", "dot", "3", "4", "6"},
                 {"--mode", "graphics", "--dump", "end.pgm"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  // Both dots go to the same cell, so the value read there tells which moment a file shows: 5 if
  // written before the second dot, 6 if after it.
  e2e::Screen mid = e2e::read_pgm(s.path("mid.pgm"));
  e2e::Screen end = e2e::read_pgm(s.path("end.pgm"));
  ASSERT_TRUE(mid.ok());
  ASSERT_TRUE(end.ok());
  EXPECT_EQ(mid.at(3, 4), 5);
  EXPECT_EQ(end.at(3, 4), 6);
}

TEST(VpcPictures, TextDumpCutsTrailingBlanks) {
  e2e::Scratch s("vpc-text");
  auto r = probe(s, "", {"text", "19", "11", "HELLO", "text", "0", "0", "A"}, {"--text-dump", "t.txt"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  auto l = lines_of(s.read("t.txt"));
  // All 25 rows are written even when blank, and the count is asserted first because l[24] is read
  // below.
  ASSERT_EQ(l.size(), 25u);
  EXPECT_EQ(l[0], "A");
  EXPECT_EQ(l[11], std::string(19, ' ') + "HELLO");  // column 20, row 12
  EXPECT_EQ(l[24], "");
}

// Follows the mouse driver's counters through one run. Reading a press count sets it back to zero
// but keeps the place of the last press, so the second query answers 0 and still 30 40. Both
// ranges are given with the larger end first and must work all the same.
TEST(VpcMouse, PressCountsPositionsVisibilityAndRanges) {
  e2e::Scratch s("vpc-mouse");
  const std::string script =
      "pace 0\n"
      "click 10 20\n"
      "click 30 40\n"
      "move 600 300\n";
  auto r = probe(s, script,
                 {"reset", "delay", "10",             // all three steps have happened
                  "press", "0", "press", "0",         // two presses, one answer; then 0
                  "release", "0", "pos",              // releases; position now
                  "vis", "hide", "vis", "show", "show", "vis",  // -1, -2, 0 (never above 0)
                  "xrange", "630", "240", "yrange", "325", "35", "pos",  // pulled into the range
                  "setpos", "0", "1000", "pos"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  // A press or release line holds the button state, the count since the last such query, then x
  // and y of the latest one. A pos line holds the button state, x and y. The lone hide takes the
  // visibility from -1 to -2, and two shows bring it back to 0.
  std::vector<std::string> want = {
      "reset -1 3",         "press 0 2 30 40",    "press 0 0 30 40", "release 0 2 30 40", "pos 0 600 300",
      "vis -1",             "vis -2",             "vis 0",           "pos 0 600 300",     "pos 0 240 325",
  };
  // The range of x is 240..630 and y 35..325: (600, 300) stays, (0, 1000) is clamped.
  EXPECT_EQ(lines_of(r.out), want);
}

TEST(VpcMouse, ButtonsHeldAndOtherButtons) {
  e2e::Scratch s("vpc-buttons");
  // The delay takes the first move, and pos then takes the right press. The next query takes the
  // move to (7, 8) yet reports 5 6, because a press is reported where it happened and not where
  // the pointer is now.
  auto r = probe(s, "pace 0\nmove 5 6\npress right\nmove 7 8\npress middle\nrelease middle\n",
                 {"delay", "10", "pos", "press", "1", "press", "2", "release", "2", "press", "0"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  // One step per query: each query below takes the next step first.
  std::vector<std::string> want = {"pos 2 5 6", "press 2 1 5 6", "press 6 1 7 8", "release 2 1 7 8",
                                   "press 2 0 0 0"};
  // The first number is a bit mask of held buttons: 2 for right, 4 for middle, so 6 means both.
  // The left button was never pressed, hence a count of 0 at position 0 0.
  EXPECT_EQ(lines_of(r.out), want);
}

TEST(VpcMouse, NoMouseAndNoGraphicsReachTheMachine) {
  e2e::Scratch s("vpc-nomouse");
  auto r = probe(s, "", {"reset", "refused"}, {"--no-mouse", "--no-graphics"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(r.out, "reset 0 0\nrefused 1\n");
  // The same operations without the two options show the ordinary answers, so the zeros and the
  // refusal above come from the options.
  r = probe(s, "", {"reset", "refused"});
  EXPECT_EQ(r.out, "reset -1 3\nrefused 0\n");
}

// A BIOS key is printed as four hex digits, the scan code in the upper byte and the character in
// the lower: 1051 is scan 10 with 51, the letter Q. Keys without a character, such as UP with
// 4800, have 00 below.
TEST(VpcKeys, OrderAndExtendedKeysThroughBiosAndDos) {
  e2e::Scratch s("vpc-keys");
  auto r = probe(s, "key F1\ntype aB\nkey ESC\nkey CTRL-C\n",
                 {"bioskey", "bioskey", "bioskey", "bioskey", "bioskey",
                  "dosread", "dosread", "dosread", "dosread", "dosstatus"},
                 {"--keys", "UP Q ENTER DEL"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  // --keys come first; then the BIOS takes five, DOS the rest.
  std::vector<std::string> want = {"bioskey 4800", "bioskey 1051", "bioskey 1C0D", "bioskey 5300",
                                   "bioskey 3B00", "dosread 97",   "dosread 66",   "dosread 27",
                                   "dosread 3",    "dosstatus 0"};
  // Here dosread hands Ctrl-C over as character 3 and the program goes on, while a DOS status
  // query that finds it at the head of the buffer breaks, as BreakRequests shows.
  EXPECT_EQ(lines_of(r.out), want);

  // DOS delivers a key without a character in two reads, first 0 and then the scan code. F10 thus
  // answers two dosreads with 0 and 68, and x needs the third.
  auto d = probe(s, "", {"dosstatus", "dosread", "dosread", "dosread", "dosstatus"}, {"--keys", "F10 x"});
  ASSERT_EQ(d.exit_code, 0) << d.err;
  std::vector<std::string> dos = {"dosstatus 1", "dosread 0", "dosread 68", "dosread 120", "dosstatus 0"};
  EXPECT_EQ(lines_of(d.out), dos);
}

TEST(VpcKeys, BufferHoldsFifteenKeys) {
  e2e::Scratch s("vpc-full");
  std::vector<std::string> ops;
  // Fifteen reads empty the buffer, and the bioswaiting after them looks for a sixteenth key. All
  // 17 keys are offered before any is read, so the last two find no room.
  for (int i = 0; i < 15; ++i) ops.push_back("bioskey");
  ops.push_back("bioswaiting");
  auto r = probe(s, "", ops, {"--keys", "a b c d e f g h i j k l m n o p q"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  auto l = lines_of(r.out);
  ASSERT_EQ(l.size(), 16u);
  EXPECT_EQ(l[0], "bioskey 1E61");
  EXPECT_EQ(l[14], "bioskey 186F");  // o, the fifteenth
  EXPECT_EQ(l[15], "bioswaiting 0 0000") << "p and q were lost";
}

TEST(VpcKeys, BreakRequests) {
  e2e::Scratch s("vpc-break");
  // The exit code tells which way a run went: 77 comes from the probe's own break handler, 5 from
  // the exit operation, which is reached only if no break stopped the program first.
  struct Case {
    const char* name;
    std::string keys;
    std::vector<std::string> ops;
    int exit_code;
    std::string out;
  } cases[] = {
      // DOS status takes a Ctrl-C at the head of the buffer and breaks.
      {"dos ctrl-c", "CTRL-C a", {"on-break", "dosstatus", "exit", "5"}, 77, "break\n"},
      // The BIOS hands Ctrl-C over as a character.
      {"bios ctrl-c", "CTRL-C", {"on-break", "bioskey", "exit", "5"}, 5, "bioskey 2E03\n"},
      // Ctrl-Break is noticed by any key read.
      {"bios ctrl-break", "CTRL-BREAK", {"on-break", "bioskey", "exit", "5"}, 77, "break\n"},
      {"dos ctrl-break", "a CTRL-BREAK", {"on-break", "dosstatus", "exit", "5"}, 77, "break\n"},
      // Without a handler of its own the program ends with 255.
      {"default", "CTRL-BREAK", {"dosstatus", "exit", "5"}, 255, ""},
  };
  for (const Case& c : cases) {
    auto r = probe(s, "", c.ops, {"--keys", c.keys});
    EXPECT_EQ(r.exit_code, c.exit_code) << c.name << " " << r.err;
    // A break strikes inside the key call, before the probe prints that call's result, so no
    // dosstatus or bioskey line appears in those cases.
    EXPECT_EQ(r.out, c.out) << c.name;
  }
}

// The two seconds of delay cross midnight, so the day, month, year and weekday must all carry
// over. The weekday counts from Sunday as 0, which makes the Friday 5 and the Saturday 6.
TEST(VpcTime, WaitsAndQueriesLetVirtualTimePass) {
  e2e::Scratch s("vpc-time");
  auto r = probe(s, "date 1999-12-31\ntime 23:59:58\n",
                 {"clock", "delay", "2000", "clock", "vms", "bioswaiting", "dosstatus", "pos", "vms", "delay",
                  "-5", "delay", "0", "vms"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  // Each of the three polls, bioswaiting, dosstatus and pos, costs 1 ms, which takes the time from
  // 2000 to 2003. Reading the clock or vms costs nothing, and neither does a delay that is
  // negative or zero.
  std::vector<std::string> want = {"clock 1999-12-31 5 23:59:58.00", "clock 2000-01-01 6 00:00:00.00",
                                   "vms 2000", "bioswaiting 0 0000", "dosstatus 0", "pos 0 320 175",
                                   "vms 2003", "vms 2003"};
  EXPECT_EQ(lines_of(r.out), want);
}

TEST(VpcTime, ClockStepsActWhenReached) {
  e2e::Scratch s("vpc-clockstep");
  // The time step follows the key: it acts when the key is taken (at 100 ms).
  auto r = probe(s, "key a\ntime 12:00:00\n", {"bioskey", "clock", "delay", "1230", "clock"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  auto l = lines_of(r.out);
  ASSERT_EQ(l.size(), 3u);
  // Position 19 is where the time begins, after "clock ", ten characters of date and the weekday
  // between two blanks. The date is left out because the script sets none.
  EXPECT_EQ(l[1].substr(19), "12:00:00.00");
  EXPECT_EQ(l[2].substr(19), "12:00:01.23");
}

TEST(VpcTime, KeyAfterWaitReachesAnEngineLoopInTime) {
  e2e::Scratch s("vpc-esc");
  // exec looks for its program in the run's directory, so the probe is put there under the name
  // that the operations use.
  s.install("probe", "PROBE.EXE");
  // The loop runs in a child program; its parent's wait lets no time pass.
  auto r = e2e::run_vpc(s.dir(), {}, "pace 0\nwait 50\nkey ESC\n",
                        {"./PROBE.EXE", "exec", "PROBE.EXE", "inkey-loop", ";", "vms"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  // Each status query costs 1 ms, so the key due at 50 ms is seen by poll 50. Reading it costs one
  // more, hence vms 51. That the parent adds nothing while it waits shows that both programs share
  // one clock.
  EXPECT_EQ(r.out, "key 27 after 50 polls\nexec 0 0\nvms 51\n");
  // With the default pace of 100 ms the key comes 100 ms later.
  auto p = probe(s, "wait 50\nkey ESC\n", {"inkey-loop"});
  // The pace is added to the wait: 50 + 100 = 150 ms, and so 150 polls.
  EXPECT_EQ(p.out, "key 27 after 150 polls\n");
}

// A query takes at most one due step, even when several are due, so a polling program sees the
// clicks one after another instead of all merged into one count.
TEST(VpcTime, OneStepPerQuery) {
  e2e::Scratch s("vpc-onestep");
  // Three clicks all due at once are taken by three successive queries.
  auto r = probe(s, "pace 0\nclick 1 1\nclick 2 2\nclick 3 3\n",
                 {"delay", "100", "press", "0", "press", "0", "press", "0"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  // The delay has already taken the first click and the first query takes the second, so it
  // reports 2 presses at (2, 2). The next query takes the third click, and the last finds nothing
  // new but keeps the place 3 3.
  std::vector<std::string> want = {"press 0 2 2 2", "press 0 1 3 3", "press 0 0 3 3"};
  EXPECT_EQ(lines_of(r.out), want);
  // A whole text typed is one step: all its keys arrive at 100 ms.
  auto t = probe(s, "type xyz\n", {"bioskey", "vms", "bioskey", "bioskey", "vms"});
  // The first read waits until 100 ms and adds nothing itself. The two reads that find a key
  // already there cost 1 ms each, which gives 102.
  std::vector<std::string> typed = {"bioskey 2D78", "vms 100", "bioskey 1579", "bioskey 2C7A", "vms 102"};
  EXPECT_EQ(lines_of(t.out), typed);
}

TEST(VpcPowerOff, PollingProgramIsStoppedAfterTheScript) {
  e2e::Scratch s("vpc-poweroff");
  // poll-forever never ends by itself, so the run can finish only because vpc stops the program
  // once the script has nothing more to give.
  auto r = probe(s, "key a\n", {"dot", "9", "9", "4", "poll-forever"},
                 {"--mode", "graphics", "--dump", "off.pgm"});
  // 124 is the status of a run that vpc itself stopped. The dump is still written, with the dot
  // drawn before the polling began.
  EXPECT_EQ(r.exit_code, 124) << r.err;
  e2e::Screen screen = e2e::read_pgm(s.path("off.pgm"));
  ASSERT_TRUE(screen.ok());
  EXPECT_EQ(screen.at(9, 9), 4);
}

TEST(VpcPowerOff, ParentAndChildAreBothStopped) {
  e2e::Scratch s("vpc-poweroff2");
  s.install("probe", "PROBE.EXE");
  // The parent waits in exec while the child polls. Had only the child been stopped, the parent
  // would go on to print its exec line and leave with 3, so the status and the empty output
  // together show that both ended.
  auto r = e2e::run_vpc(s.dir(), {}, "", {"./PROBE.EXE", "exec", "PROBE.EXE", "poll-forever", ";", "exit", "3"});
  EXPECT_EQ(r.exit_code, 124) << r.err;
  EXPECT_EQ(r.out, "");
}

TEST(VpcExec, ChildSeesTheParentsScreenAndKeys) {
  e2e::Scratch s("vpc-exec");
  s.install("probe", "PROBE.EXE");
  // The words up to ";" belong to the child, the rest to the parent. The child reads dot (5, 5)
  // and takes x, then the parent reads the child's dot (6, 6) and takes F2, so screen and key
  // buffer are shared both ways.
  auto r = e2e::run_vpc(s.dir(), {"--mode", "graphics", "--keys", "x F2", "--dump", "d.pgm"}, "",
                        {"./PROBE.EXE", "dot", "5", "5", "9", "exec", "probe.exe", "readdot", "5", "5", "bioskey",
                         "dot", "6", "6", "10", "exit", "3", ";", "bioskey", "readdot", "6", "6",
                         "exec", "NOTHERE.EXE", ";", "exec", "../PROBE.EXE", ";"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  // An exec line holds the call's result and the child's exit code, or -1 when the call failed.
  // The lower-case probe.exe finds PROBE.EXE, while an absent name and a name with a path both
  // give 2.
  std::vector<std::string> want = {"readdot 9", "bioskey 2D78", "exec 0 3", "bioskey 3C00", "readdot 10",
                                   "exec 2 -1", "exec 2 -1"};
  EXPECT_EQ(lines_of(r.out), want);
}

TEST(VpcExec, ChildStartsWithDefaultHandlersAndParentKeepsItsOwn) {
  e2e::Scratch s("vpc-exec-env");
  s.install("probe", "PROBE.EXE");
  // An ignored signal stays ignored across a Unix exec, unlike a handler, so the child reports
  // live signals only if they are set back on the way. The parent reports before and after, to
  // show that its own settings survive the call.
  auto r = e2e::run_vpc(s.dir(), {}, "",
                        {"./PROBE.EXE", "ignore-int", "trap-fp", "report-env", "exec", "PROBE.EXE", "report-env", ";",
                         "report-env"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  // The traps number is the sum of the x86 bits for invalid operation (1), division by zero (4)
  // and overflow (8).
  std::vector<std::string> want = {"sigint ignored sigfpe ignored traps 13", "sigint live sigfpe live traps 0",
                                   "exec 0 0", "sigint ignored sigfpe ignored traps 13"};
  EXPECT_EQ(lines_of(r.out), want);
}

TEST(VpcExec, FileThatCannotRunGivesFive) {
  e2e::Scratch s("vpc-exec5");
  s.write("PLAIN.EXE", "not a program\n");  // not executable
  s.write("GARBAGE.EXE", "\x01\x02 not a program either\n");
  // With the execute permission set, this file can fail only by its contents, whereas PLAIN.EXE
  // fails for want of that permission.
  std::filesystem::permissions(s.path("GARBAGE.EXE"), std::filesystem::perms::owner_all);
  std::filesystem::create_directory(s.path("FOLDER.EXE"));
  for (const char* name : {"PLAIN.EXE", "GARBAGE.EXE", "FOLDER.EXE"}) {
    auto r = probe(s, "", {"exec", name, ";"});
    EXPECT_EQ(r.out, "exec 5 -1\n") << name;
  }
}

// A program killed while it holds the machine lock does not stop the
// others: not the one that started it, which has not reaped it yet (so the
// holder is a zombie while that one waits for the lock), nor a program
// started after it.
TEST(VpcLock, KilledHolderStopsNoOtherProgram) {
  e2e::Scratch s("vpc-lock");
  s.install("probe", "PROBE.EXE");
  // The run goes on in the background because the test has to kill the holder in the middle of it.
  // The operations after fork-hold then need the lock, first in the same program and then in a new
  // one.
  background::Run run = background::start(
      {e2e::bin("vpc"), "--", "./PROBE.EXE", "fork-hold", "lock", "exec", "PROBE.EXE", "bioswaiting", ";"}, s.dir());
  int holder = 0;
  // Waits for the whole line, as a process number read before its newline has arrived could be cut
  // short and name another process.
  ASSERT_TRUE(background::collect_until(
      run, [&] { return run.out.find('\n') != std::string::npos && std::sscanf(run.out.c_str(), "holding %d", &holder) == 1; },
      60))
      << run.out << run.err;
  // kill with 0 would signal the test's own process group, so the number must be checked before it
  // is used.
  ASSERT_GT(holder, 0);
  kill(holder, SIGKILL);
  ASSERT_TRUE(background::finish(run, 60)) << "the others wait for the dead holder: " << run.out;
  EXPECT_EQ(run.exit_code, 0) << run.err;
  EXPECT_EQ(run.out, "holding " + std::to_string(holder) + "\nlocked\nbioswaiting 0 0000\nexec 0 0\n");
}

// A stop request to vpc goes on to the program; one that does not end by it
// is killed after a grace of a few seconds. Either way the run ends as usual:
// the dump is written and the status is the program's own.
TEST(VpcCall, StopRequestGoesOnToTheProgram) {
  // A program ended by a signal is reported as 128 plus the signal's number: 143 for SIGTERM, 137
  // for SIGKILL.
  struct Case {
    const char* what;
    std::vector<std::string> ops;
    int exit_code;
  } cases[] = {
      {"ends by it", {"vms", "poll-forever"}, 128 + SIGTERM},
      {"ignores it", {"ignore-term", "vms", "poll-forever"}, 128 + SIGKILL},
  };
  for (const Case& c : cases) {
    e2e::Scratch s("vpc-stop");
    // The long waits keep the script from running out, since vpc would otherwise stop the polling
    // program by itself with 124 before the signal is sent.
    s.write("long.vpc", "wait 100000000\nwait 100000000\nwait 100000000\nkey a\n");
    std::vector<std::string> argv = {e2e::bin("vpc"), "--script", s.path("long.vpc"), "--dump", s.path("d.pgm"),
                                     "--", e2e::bin("probe")};
    argv.insert(argv.end(), c.ops.begin(), c.ops.end());
    background::Run run = background::start(argv, s.dir());
    // The vms line is awaited because it is printed after ignore-term. A signal sent sooner could
    // reach the probe before it ignores SIGTERM and end it in the wrong way.
    ASSERT_TRUE(background::collect_until(run, [&] { return run.out.find('\n') != std::string::npos; }, 60))
        << c.what << run.err;
    kill(run.pid, SIGTERM);
    ASSERT_TRUE(background::finish(run, 60)) << c.what;
    EXPECT_EQ(run.exit_code, c.exit_code) << c.what << run.err;
    EXPECT_TRUE(e2e::read_pgm(s.path("d.pgm")).ok()) << c.what;
  }
}

TEST(VpcSpeaker, LogHasOneLinePerSwitch) {
  e2e::Scratch s("vpc-speaker");
  auto r = probe(s, "", {"delay", "10", "beep", "3500", "delay", "5", "quiet", "quiet"},
                 {"--speaker-log", "spk.txt"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  // Each line starts with the virtual time: on at 10 ms, off at 10 + 5 = 15. The second quiet
  // changes nothing and so leaves no line.
  EXPECT_EQ(s.read("spk.txt"), "10 on 3500\n15 off\n");
}

TEST(VpcScript, DiskFullStepSetsTheFlag) {
  e2e::Scratch s("vpc-diskfull");
  // With the default pace the steps fall at 100 and 200 ms, so each delay of 100 lets one of them
  // act and the three readings go 0, 1, 0.
  auto r = probe(s, "diskfull on\ndiskfull off\n", {"diskfull", "delay", "100", "diskfull", "delay", "100", "diskfull"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  std::vector<std::string> want = {"diskfull 0", "diskfull 1", "diskfull 0"};
  EXPECT_EQ(lines_of(r.out), want);
}

TEST(VpcCall, BadCallsExitWithTwoAndRunNothing) {
  e2e::Scratch s("vpc-bad");
  // The faulty line is the fourth, counting the comment, and the message must name it by that
  // number.
  s.write("bad.vpc", "pace 0\n# fine\nmove 1 2\nfly away\n");
  // The program named in most cases would create this file, so its absence shows that vpc refused
  // the call before starting anything.
  const std::string marker = s.path("ran");
  struct Case {
    const char* name;
    std::vector<std::string> argv;
    std::string err_has;
  } cases[] = {
      {"unknown option", {"--frobnicate", "--", "/usr/bin/touch", marker}, "--frobnicate"},
      {"missing program", {"--mode", "graphics"}, "usage: vpc "},
      {"nothing at all", {}, "usage: vpc "},
      {"option without value", {"--dump"}, "--dump"},
      {"bad mode", {"--mode", "colour", "--", "/usr/bin/touch", marker}, "colour"},
      {"bad key", {"--keys", "a NOPE", "--", "/usr/bin/touch", marker}, "NOPE"},
      {"bad script line", {"--script", s.path("bad.vpc"), "--", "/usr/bin/touch", marker}, "bad.vpc:4:"},
      {"unreadable script", {"--script", s.path("none.vpc"), "--", "/usr/bin/touch", marker}, "none.vpc"},
      {"script is a folder", {"--script", s.dir(), "--", "/usr/bin/touch", marker}, "folder"},
      {"program not there", {"--", s.path("no-such-program")}, "no-such-program"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> argv = {e2e::bin("vpc")};
    argv.insert(argv.end(), c.argv.begin(), c.argv.end());
    // vpc is started directly here, without the run_vpc helper, because the raw command line is
    // what is being tested.
    auto r = e2e::run(argv, s.dir());
    EXPECT_EQ(r.exit_code, 2) << c.name;
    EXPECT_NE(r.err.find(c.err_has), std::string::npos) << c.name << ": " << r.err;
    EXPECT_EQ(lines_of(r.err).size(), 1u) << c.name << ": " << r.err;
    EXPECT_FALSE(s.exists("ran")) << c.name;
  }
}

// --help: the usage line, then every option and every script step on a line
// of its own, on standard output, exit 0, nothing run.
TEST(VpcCall, HelpListsEveryOptionAndStep) {
  e2e::Scratch s("vpc-help");
  auto r = e2e::run({e2e::bin("vpc"), "--help", "--", "/usr/bin/touch", s.path("ran")}, s.dir());
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_EQ(r.err, "");
  EXPECT_FALSE(s.exists("ran"));
  // Called with no arguments, vpc prints its usage line on standard error, and this must equal the
  // first line that --help prints on standard output. The newline is put back because lines_of
  // cuts it off.
  auto usage = e2e::run({e2e::bin("vpc")}, s.dir());
  ASSERT_FALSE(lines_of(r.out).empty());
  EXPECT_EQ(lines_of(r.out)[0] + "\n", usage.err) << "the same usage line";
  const char* const options[] = {"--script FILE", "--keys KEYS", "--mode text|graphics", "--dump FILE.pgm",
                                 "--screenshot FILE.png", "--no-mouse", "--no-graphics", "--help"};
  const char* const steps[] = {"date YYYY-MM-DD", "time HH:MM:SS", "move X Y", "press [left|right|middle]",
                               "release [left|right|middle]", "click X Y", "key NAME", "type TEXT",
                               "wait MS", "pace MS", "dump FILE.pgm", "screenshot FILE.png", "diskfull on|off"};
  // Counts the lines indented by exactly two blanks that start with head and have at least two
  // more characters after it, so an entry without any description is not counted. Starting the
  // comparison at column 2 keeps the step "dump FILE.pgm" apart from the option "--dump FILE.pgm".
  auto lines_starting = [&](const std::string& head) {
    int n = 0;
    for (const std::string& line : lines_of(r.out))
      if (line.find_first_not_of(' ') == 2 && line.compare(2, head.size(), head) == 0 &&
          line.size() > head.size() + 3)
        ++n;
    return n;
  };
  // Exactly one is required, so an entry listed twice fails just as a missing one does.
  for (const char* o : options) EXPECT_EQ(lines_starting(o), 1) << o;
  for (const char* st : steps) EXPECT_EQ(lines_starting(st), 1) << st;
}

TEST(VpcCall, ExitStatusIsTheProgramsOwn) {
  e2e::Scratch s("vpc-status");
  EXPECT_EQ(probe(s, "", {"exit", "42"}).exit_code, 42);
  EXPECT_EQ(e2e::run_vpc(s.dir(), {}, "", {"/bin/false"}).exit_code, 1);
  EXPECT_EQ(e2e::run({e2e::bin("vpc"), "/bin/false"}, s.dir()).exit_code, 1) << "the program without --";
}

TEST(NoMachine, ProgramsRefuseWithOneLine) {
  e2e::Scratch s("no-machine");
  // The variable VPC_MACHINE_FD tells a program where its machine is. env removes it so that the
  // outcome does not depend on the environment of the test run, or sets it to 0, a descriptor that
  // is no machine.
  struct Case {
    const char* name;
    std::vector<std::string> argv;
    std::string err;
  } cases[] = {
      {"tool", {"/usr/bin/env", "-u", "VPC_MACHINE_FD", e2e::bin("probe")},
       "PROBE: no machine to run on (start it from QUASILUM or under vpc)\n"},
      {"tool with display", {"/usr/bin/env", "-u", "VPC_MACHINE_FD", "DISPLAY=:99", e2e::bin("dot_pattern")},
       "DOT_PATTERN: no machine to run on (start it from QUASILUM or under vpc)\n"},
      {"bad descriptor", {"/usr/bin/env", "VPC_MACHINE_FD=0", e2e::bin("probe")},
       "PROBE: no machine to run on (start it from QUASILUM or under vpc)\n"},
      {"front end", {"/usr/bin/env", "-u", "VPC_MACHINE_FD", "-u", "DISPLAY", "-u", "WAYLAND_DISPLAY",
                     e2e::bin("frontend_probe")},
       "FRONTEND_PROBE: no display and no machine: run it in a desktop session or under vpc\n"},
  };
  for (const Case& c : cases) {
    auto r = e2e::run(c.argv, s.dir());
    EXPECT_EQ(r.exit_code, 1) << c.name;
    EXPECT_EQ(r.err, c.err) << c.name;
    EXPECT_EQ(r.out, "") << c.name;
  }
  // A display that cannot be opened: one line saying why.
  auto r = e2e::run({"/usr/bin/env", "-u", "VPC_MACHINE_FD", "-u", "WAYLAND_DISPLAY", "DISPLAY=/nonexistent/x:0",
                     "XDG_RUNTIME_DIR=" + s.dir(),
                     e2e::bin("frontend_probe")},
                    s.dir());
  EXPECT_EQ(r.exit_code, 1);
  // Only the beginning of the message is compared, since the reason after the colon is not fixed
  // here.
  EXPECT_EQ(r.err.rfind("FRONTEND_PROBE: cannot open the window: ", 0), 0u) << r.err;
  EXPECT_EQ(lines_of(r.err).size(), 1u) << r.err;
  EXPECT_EQ(r.out, "");
}

TEST(VpcCall, FrontEndUnderVpcUsesItsMachine) {
  e2e::Scratch s("vpc-frontend");
  // No display setting is touched here: given a machine by vpc, the front end must report that it
  // uses it.
  auto r = e2e::run_vpc(s.dir(), {}, "", {e2e::bin("frontend_probe")});
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(r.out, "machine\n");
}

}  // namespace

// Unit tests of the machine core in one process: the script compiler, the
// mouse driver's table, the keyboard ring and DOS/BIOS key paths, EGA plane
// reads, BIOS dots and modes, and the pointer in the rendered picture.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "platform/dump.h"
#include "platform/ega.h"
#include "platform/keyboard.h"
#include "platform/machine.h"
#include "platform/mouse_driver.h"
#include "platform/script.h"
#include "platform/video_bios.h"

namespace {

using vpc::ScriptStep;
using vpc::StepKind;

// ---------------------------------------------------------------- script

std::vector<ScriptStep> compile_ok(const std::string& text) {
  std::vector<ScriptStep> steps;
  vpc::ScriptError err;
  EXPECT_TRUE(vpc::compile_script(text, "/base", &steps, &err)) << err.line << ": " << err.message;
  return steps;
}

TEST(ScriptCompiler, DueTimesFollowPaceAndWait) {
  auto steps = compile_ok(
      "# a comment line\n"
      "move 1 2\n"          // 100: first step one pace after the start
      "wait 50\n"
      "press\n"             // 250
      "pace 0\n"
      "release right\n"     // 250
      "time 10:00:00\n"     // no turn: stays in place, due with the step before
      "wait 20\n"
      "wait 5\n"
      "  key ESC   # trailing comment\n"  // 275
      "pace 7\n"
      "type ab#c\n");       // 282, the rest of the line typed, '#' included
  ASSERT_EQ(steps.size(), 6u);
  struct Want {
    StepKind kind;
    int64_t due;
  } want[] = {{StepKind::Move, 100}, {StepKind::Press, 250}, {StepKind::Release, 250},
              {StepKind::Time, 250}, {StepKind::Key, 275},   {StepKind::Type, 282}};
  for (size_t i = 0; i < steps.size(); ++i) {
    EXPECT_EQ(steps[i].kind, want[i].kind) << i;
    EXPECT_EQ(steps[i].due_ms, want[i].due) << i;
  }
  EXPECT_EQ(steps[0].x, 1);
  EXPECT_EQ(steps[0].y, 2);
  EXPECT_EQ(steps[1].button, 0);
  EXPECT_EQ(steps[2].button, 1);
  EXPECT_EQ(steps[3].arg, 36000);
  EXPECT_EQ(steps[4].keys[0].ch, 0x1B);
  EXPECT_EQ(steps[4].keys[0].scan, 0x01);
  ASSERT_EQ(steps[5].nkeys, 4);
  EXPECT_EQ(steps[5].keys[2].ch, '#');
  EXPECT_EQ(steps[5].keys[2].scan, 0x04);
}

TEST(ScriptCompiler, StepArguments) {
  auto steps = compile_ok(
      "date 2000-02-29\n"
      "click -5 400\n"
      "press middle\n"
      "key CTRL-BREAK\n"
      "key #\n"
      "type A b\n"
      "dump out.pgm\n"
      "screenshot /tmp/x.png\n"
      "diskfull on\n"
      "diskfull off\n");
  ASSERT_EQ(steps.size(), 10u);
  EXPECT_EQ(steps[0].arg, 20000229);
  EXPECT_EQ(steps[0].due_ms, 0);
  EXPECT_EQ(steps[1].kind, StepKind::Click);
  EXPECT_EQ(steps[1].x, -5);  // the driver keeps it in range when the step is taken
  EXPECT_EQ(steps[2].button, 2);
  EXPECT_EQ(steps[3].keys[0].ch, 0);  // a 0/0 pair is the break key
  EXPECT_EQ(steps[3].keys[0].scan, 0);
  EXPECT_EQ(steps[4].keys[0].ch, '#');
  ASSERT_EQ(steps[5].nkeys, 3);
  EXPECT_EQ(steps[5].keys[0].scan, 0x1E);
  EXPECT_EQ(steps[5].keys[1].scan, 0x39);
  EXPECT_STREQ(steps[6].path, "/base/out.pgm");
  EXPECT_STREQ(steps[7].path, "/tmp/x.png");
  EXPECT_EQ(steps[8].button, 1);
  EXPECT_EQ(steps[9].button, 0);
}

TEST(ScriptCompiler, BadLinesNameTheLine) {
  struct Case {
    const char* text;
    int line;
  } cases[] = {
      {"jump 1 2\n", 1},
      {"move 1\n", 1},
      {"move 1 2 3\n", 1},
      {"move a b\n", 1},
      {"move 1 99999\n", 1},
      {"\n\npress sideways\n", 3},
      {"key\n", 1},
      {"key NOPE\n", 1},
      {"key a b\n", 1},
      {"type\n", 1},
      {"type caf\xc3\xa9\n", 1},
      {"wait -1\n", 1},
      {"wait\n", 1},
      {"pace x\n", 1},
      {"date 2001-02-29\n", 1},
      {"date 1979-12-31\n", 1},
      {"date 2000-13-01\n", 1},
      {"date 2000-1-1\n", 1},
      {"time 24:00:00\n", 1},
      {"time 12:60:00\n", 1},
      {"time 1:00:00\n", 1},
      {"dump\n", 1},
      {"dump a b\n", 1},
      {"diskfull maybe\n", 1},
      {"move 1 2\r\nclick 3\r\n", 2},
  };
  for (const Case& c : cases) {
    std::vector<ScriptStep> steps;
    vpc::ScriptError err;
    EXPECT_FALSE(vpc::compile_script(c.text, "/base", &steps, &err)) << c.text;
    EXPECT_EQ(err.line, c.line) << c.text;
    EXPECT_FALSE(err.message.empty()) << c.text;
    EXPECT_TRUE(steps.empty()) << c.text;
  }
}

TEST(ScriptCompiler, WindowsLineEndsAndBlankLines) {
  auto steps = compile_ok("move 1 2\r\n\r\n   \r\nkey ENTER\r\n");
  ASSERT_EQ(steps.size(), 2u);
  EXPECT_EQ(steps[1].keys[0].ch, 0x0D);
}

// ---------------------------------------------------------------- keys

TEST(KeyNames, NamesAndCharacters) {
  struct Case {
    const char* name;
    uint8_t ch, scan;
    bool is_break = false;
  } cases[] = {
      {"ESC", 0x1B, 0x01},  {"ENTER", 0x0D, 0x1C}, {"BACKSPACE", 0x08, 0x0E}, {"TAB", 0x09, 0x0F},
      {"SPACE", 0x20, 0x39}, {"UP", 0, 0x48},      {"DOWN", 0, 0x50},         {"LEFT", 0, 0x4B},
      {"RIGHT", 0, 0x4D},   {"HOME", 0, 0x47},     {"END", 0, 0x4F},          {"PGUP", 0, 0x49},
      {"PGDN", 0, 0x51},    {"INS", 0, 0x52},      {"DEL", 0, 0x53},          {"F1", 0, 0x3B},
      {"F10", 0, 0x44},     {"CTRL-C", 0x03, 0x2E}, {"CTRL-BREAK", 0, 0, true}, {"a", 'a', 0x1E},
      {"A", 'A', 0x1E},     {"1", '1', 0x02},      {"!", '!', 0x02},          {"?", '?', 0x35},
      {"\"", '"', 0x28},    {"~", '~', 0x29},      {"\\", '\\', 0x2B},        {"|", '|', 0x2B},
      {"z", 'z', 0x2C},     {"M", 'M', 0x32},      {"esc", 0x1B, 0x01},
  };
  for (const Case& c : cases) {
    uint8_t ch = 99, scan = 99;
    bool is_break = !c.is_break;
    ASSERT_TRUE(vpc::key_from_name(c.name, &ch, &scan, &is_break)) << c.name;
    EXPECT_EQ(ch, c.ch) << c.name;
    EXPECT_EQ(scan, c.scan) << c.name;
    EXPECT_EQ(is_break, c.is_break) << c.name;
  }
  uint8_t ch, scan;
  bool br;
  for (const char* bad : {"", "F11", "F0", "CTRL", "ab", "\t", "\xe9"})
    EXPECT_FALSE(vpc::key_from_name(bad, &ch, &scan, &br)) << bad;
  // Every printable ASCII character can be typed.
  for (int c = 32; c < 127; ++c) {
    EXPECT_TRUE(vpc::key_from_char(static_cast<char>(c), &ch, &scan)) << c;
  }
}

// A machine in this process, reset before each test.
class MachineTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!vpc::machine()) {
      ASSERT_NE(vpc::create_machine(), nullptr);
    }
  }
  void SetUp() override {
    vpc::Machine* m = vpc::machine();
    m->headless = 1;
    m->poweroff_idle_ms = INT64_MAX / 4;
    m->step_count = m->next_step = 0;
    m->key_head = m->key_tail = 0;
    m->break_flag = m->dos_has_pending = 0;
    m->mouse.present = 1;
    m->mouse.buttons = 0;
    vpc::MouseRegs r{0, 0, 0, 0, nullptr};
    vpc::mouse_driver_call(r);
    vpc::bios_set_mode(0x10);
    breaks = 0;
    vpc::set_break_handler([] { ++breaks; });
  }
  static vpc::MouseRegs call(int fn, int bx = 0, int cx = 0, int dx = 0, const uint16_t* masks = nullptr) {
    vpc::MouseRegs r{static_cast<int16_t>(fn), static_cast<int16_t>(bx), static_cast<int16_t>(cx),
                     static_cast<int16_t>(dx), masks};
    vpc::mouse_driver_call(r);
    return r;
  }
  static inline int breaks = 0;
};

// ---------------------------------------------------------------- mouse

TEST_F(MachineTest, MouseResetState) {
  vpc::mouse_move_to(10, 10);
  vpc::mouse_button(0, true);
  call(1);
  call(7, 5, 50);
  auto r = call(0);
  EXPECT_EQ(r.ax, -1);
  EXPECT_EQ(r.bx, 3);
  const vpc::MouseDriverState& s = vpc::machine()->mouse;
  EXPECT_EQ(s.visibility, -1);
  EXPECT_EQ(s.x, 320);
  EXPECT_EQ(s.y, 175);
  EXPECT_EQ(s.min_x, 0);
  EXPECT_EQ(s.max_x, 639);
  EXPECT_EQ(s.max_y, 349);
  EXPECT_EQ(call(5, 0).bx, 0) << "reset clears the press counts";
  EXPECT_EQ(call(3).bx, 1) << "a button held stays held";
}

TEST_F(MachineTest, MousePressAndReleaseCounting) {
  vpc::mouse_move_to(100, 50);
  vpc::mouse_button(0, true);
  vpc::mouse_move_to(110, 60);
  vpc::mouse_button(0, false);
  vpc::mouse_button(0, true);
  vpc::mouse_move_to(200, 70);
  auto p = call(5, 0);
  EXPECT_EQ(p.ax, 1);   // held now
  EXPECT_EQ(p.bx, 2);   // two presses, one answer
  EXPECT_EQ(p.cx, 110);  // where the last press was
  EXPECT_EQ(p.dx, 60);
  p = call(5, 0);
  EXPECT_EQ(p.bx, 0);
  EXPECT_EQ(p.cx, 110) << "no press since: the position of the last press made before";
  auto rel = call(6, 0);
  EXPECT_EQ(rel.bx, 1);
  EXPECT_EQ(rel.cx, 110);
  EXPECT_EQ(call(6, 0).bx, 0);
  // Counts are per button: the right button's are untouched by the left's queries.
  vpc::mouse_button(1, true);
  EXPECT_EQ(call(5, 0).bx, 0);
  auto right = call(5, 1);
  EXPECT_EQ(right.bx, 1);
  EXPECT_EQ(right.ax, 3);
  EXPECT_EQ(right.cx, 200);
  // Buttons beyond the three do nothing; an unknown button number counts nothing.
  vpc::mouse_button(3, true);
  EXPECT_EQ(call(3).bx, 3);
  EXPECT_EQ(call(5, 7).bx, 0);
}

TEST_F(MachineTest, MouseVisibilityCounter) {
  const vpc::MouseDriverState& s = vpc::machine()->mouse;
  struct Step {
    int fn;
    int visibility;
  } steps[] = {{1, 0}, {1, 0}, {2, -1}, {2, -2}, {1, -1}, {1, 0}, {1, 0}};
  for (const Step& st : steps) {
    call(st.fn);
    EXPECT_EQ(s.visibility, st.visibility);
  }
}

TEST_F(MachineTest, MouseRangesAndPositions) {
  struct Case {
    int fn, a, b;           // range call
    int min, max;           // range that results
    int x, y;               // pointer after it
  } cases[] = {
      {7, 630, 240, 240, 630, 320, 175},  // given in either order
      {7, 400, 500, 400, 500, 400, 175},  // the pointer pulled into the range
      {8, 325, 35, 35, 325, 400, 175},
      {8, 200, 200, 200, 200, 400, 200},
  };
  const vpc::MouseDriverState& s = vpc::machine()->mouse;
  for (const Case& c : cases) {
    call(c.fn, 0, c.a, c.b);
    EXPECT_EQ(c.fn == 7 ? s.min_x : s.min_y, c.min);
    EXPECT_EQ(c.fn == 7 ? s.max_x : s.max_y, c.max);
    auto r = call(3);
    EXPECT_EQ(r.cx, c.x);
    EXPECT_EQ(r.dx, c.y);
  }
  call(4, 0, 9999, -5);  // set position: clamped
  auto r = call(3);
  EXPECT_EQ(r.cx, 500);
  EXPECT_EQ(r.dx, 200);
  vpc::mouse_move_to(0, 1000);  // moves of the back ends too
  r = call(3);
  EXPECT_EQ(r.cx, 400);
  EXPECT_EQ(r.dx, 200);
}

TEST_F(MachineTest, MouseAbsentDoesNothing) {
  vpc::machine()->mouse.present = 0;
  auto r = call(0);
  EXPECT_EQ(r.ax, 0);
  r = call(3, 0, 11, 12);
  EXPECT_EQ(r.cx, 11) << "no driver: registers come back as they went in";
}

TEST_F(MachineTest, PointerInThePicture) {
  // Row 0 of the pointer: pixels 0 and 1 have screen mask 0 (pixel 0 with
  // cursor mask 1: colour 15; pixel 1: colour 0), pixel 2 has both masks 1
  // (the screen inverted), pixel 3 screen mask 1 only (transparent).
  uint16_t masks[32] = {};
  for (int i = 0; i < 16; ++i) masks[i] = 0xFFFF;
  masks[0] = 0x3FFF;   // pixels 0, 1: screen AND 0
  masks[16] = 0x8000 | 0x2000;  // pixel 0: 0 XOR 15 = 15; pixel 2: screen XOR 15 (inverted)
  call(9, 2, 1, 0, masks);     // hot spot (2, 1)
  call(4, 0, 100, 50);
  vpc::bios_write_dot(0, 100, 49, 3);  // under pixel 2 of row 0
  vpc::bios_write_dot(0, 99, 49, 6);   // under pixel 1 of row 0
  std::vector<unsigned char> rgb(640 * 350 * 3);
  auto at = [&](int x, int y) { return std::vector<unsigned char>(&rgb[(y * 640 + x) * 3], &rgb[(y * 640 + x) * 3] + 3); };
  vpc::render_shown_page_rgb(rgb.data(), true);
  EXPECT_EQ(at(100, 49), (std::vector<unsigned char>{0, 170, 170})) << "hidden pointer not drawn";
  call(1);
  vpc::render_shown_page_rgb(rgb.data(), true);
  EXPECT_EQ(at(98, 49), (std::vector<unsigned char>{255, 255, 255}));  // 0 XOR 15
  EXPECT_EQ(at(99, 49), (std::vector<unsigned char>{0, 0, 0}));        // 6 AND 0
  EXPECT_EQ(at(100, 49), (std::vector<unsigned char>{255, 85, 85}));  // 3 XOR 15 = 12: light red
  EXPECT_EQ(at(101, 49), (std::vector<unsigned char>{0, 0, 0}));       // transparent: screen 0
  vpc::render_shown_page_rgb(rgb.data(), false);
  EXPECT_EQ(at(98, 49), (std::vector<unsigned char>{0, 0, 0})) << "without pointer";
  // Near the edge the pointer is cut, not wrapped.
  call(4, 0, 0, 0);
  vpc::render_shown_page_rgb(rgb.data(), true);
  EXPECT_EQ(at(639, 349), (std::vector<unsigned char>{0, 0, 0}));
}

// ---------------------------------------------------------------- keyboard

TEST_F(MachineTest, KeyRingKeepsFifteenKeys) {
  for (int i = 0; i < 15; ++i) EXPECT_TRUE(vpc::push_key(static_cast<uint8_t>('a' + i), 1)) << i;
  EXPECT_FALSE(vpc::push_key('z', 1)) << "the sixteenth key is lost";
  for (int i = 0; i < 15; ++i) EXPECT_EQ(vpc::bios_read_key() & 0xFF, 'a' + i);
  uint16_t k = 0;
  EXPECT_FALSE(vpc::bios_key_waiting(&k));
  // The ring wraps around.
  for (int round = 0; round < 40; ++round) {
    EXPECT_TRUE(vpc::push_key(static_cast<uint8_t>(round), 2));
    ASSERT_TRUE(vpc::bios_key_waiting(&k));
    EXPECT_EQ(k, 0x0200 | round);
    EXPECT_EQ(vpc::bios_read_key(), 0x0200 | round);
  }
}

TEST_F(MachineTest, DosStatusActsOnBreaks) {
  vpc::push_key(3, 0x2E);  // Ctrl-C at the head
  vpc::push_key('x', 0x2D);
  EXPECT_FALSE(vpc::dos_input_status());
  EXPECT_EQ(breaks, 1);
  EXPECT_TRUE(vpc::dos_input_status()) << "the Ctrl-C was taken, the x waits";
  EXPECT_EQ(vpc::dos_read_char(), 'x');
  // A Ctrl-C behind another key is not acted on until it is at the head.
  vpc::push_key('y', 0x15);
  vpc::push_key(3, 0x2E);
  EXPECT_TRUE(vpc::dos_input_status());
  EXPECT_EQ(breaks, 1);
  EXPECT_EQ(vpc::dos_read_char(), 'y');
  EXPECT_FALSE(vpc::dos_input_status());
  EXPECT_EQ(breaks, 2);
  // Ctrl-Break: flag and 0/0 pair, both consumed by one break.
  vpc::push_break();
  EXPECT_FALSE(vpc::dos_input_status());
  EXPECT_EQ(breaks, 3);
  EXPECT_FALSE(vpc::bios_key_waiting());
  EXPECT_EQ(breaks, 3);
}

TEST_F(MachineTest, BiosHandsCtrlCOverAndNoticesCtrlBreak) {
  vpc::push_key(3, 0x2E);
  EXPECT_EQ(vpc::bios_read_key(), 0x2E03);
  EXPECT_EQ(breaks, 0);
  vpc::push_break();
  EXPECT_FALSE(vpc::bios_key_waiting());
  EXPECT_EQ(breaks, 1);
  EXPECT_EQ(vpc::machine()->break_flag, 0);
}

TEST_F(MachineTest, DosExtendedKeyComesInTwoReads) {
  vpc::push_key(0, 0x3B);
  vpc::push_key('q', 0x10);
  EXPECT_TRUE(vpc::dos_input_status());
  EXPECT_EQ(vpc::dos_read_char(), 0);
  EXPECT_TRUE(vpc::dos_input_status()) << "the scan code still waits";
  EXPECT_EQ(vpc::dos_read_char(), 0x3B);
  EXPECT_EQ(vpc::dos_read_char(), 'q');
  EXPECT_FALSE(vpc::dos_input_status());
}

// Whether a process of this machine can take the lock and give it back,
// tried in a child with a 20 s alarm so that a lock that never comes free
// fails the test instead of hanging it.
bool lock_comes_free() {
  pid_t taker = fork();
  if (taker == 0) {
    alarm(20);
    { vpc::MachineLock lock; }
    { vpc::MachineLock again; }
    _exit(0);
  }
  int status = 0;
  waitpid(taker, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST_F(MachineTest, LockHeldByADeadProgramIsTakenOver) {
  // A program that dies holding the lock (it never unlocks) and is not yet
  // reaped, so it stays a zombie: the others take the lock over.
  pid_t holder = fork();
  if (holder == 0) {
    new vpc::MachineLock;
    _exit(0);
  }
  ASSERT_GT(holder, 0);
  siginfo_t info{};
  ASSERT_EQ(waitid(P_PID, holder, &info, WEXITED | WNOWAIT), 0);  // dead, not reaped
  const bool free_beside_zombie = lock_comes_free();
  if (free_beside_zombie) {
    vpc::MachineLock lock;  // this process too, the one that would reap it
  }
  waitpid(holder, nullptr, 0);
  EXPECT_TRUE(free_beside_zombie) << "a dead holder not yet reaped blocks the others";
  EXPECT_TRUE(lock_comes_free()) << "the lock is left unusable once reaped";
}

// ---------------------------------------------------------------- video

TEST_F(MachineTest, DotsStayOnTheirPageAndScreen) {
  vpc::bios_write_dot(1, 639, 349, 9);
  vpc::bios_write_dot(0, 639, 349, 0x1C);  // only the low four bits of the colour
  EXPECT_EQ(vpc::bios_read_dot(1, 639, 349), 9);
  EXPECT_EQ(vpc::bios_read_dot(0, 639, 349), 12);
  for (auto [page, x, y] : std::vector<std::tuple<int, int, int>>{{0, -1, 0}, {0, 640, 0}, {0, 0, 350}, {0, 0, -1}, {2, 0, 0}}) {
    vpc::bios_write_dot(static_cast<uint8_t>(page), static_cast<int16_t>(x), static_cast<int16_t>(y), 5);
    EXPECT_EQ(vpc::bios_read_dot(static_cast<uint8_t>(page), static_cast<int16_t>(x), static_cast<int16_t>(y)), 0);
  }
  // Bit 7: the colour is XORed into the dot.
  vpc::bios_write_dot(0, 1, 1, 6);
  vpc::bios_write_dot(0, 1, 1, 0x83);
  EXPECT_EQ(vpc::bios_read_dot(0, 1, 1), 5);
}

TEST_F(MachineTest, SetModeClearsAndResetsPalette) {
  vpc::Machine* m = vpc::machine();
  vpc::bios_write_dot(0, 5, 5, 7);
  vpc::bios_write_dot(1, 5, 5, 7);
  vpc::bios_set_palette_register(3, 0xFF);
  EXPECT_EQ(m->palette[3], 0x3F);
  m->shown_page = 1;
  vpc::bios_set_mode(0x10);
  EXPECT_EQ(m->mode, vpc::VideoMode::Graphics);
  EXPECT_EQ(vpc::bios_read_dot(0, 5, 5), 0);
  EXPECT_EQ(vpc::bios_read_dot(1, 5, 5), 0);
  EXPECT_EQ(m->shown_page, 0);
  const uint8_t def[16] = {0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};
  EXPECT_EQ(std::memcmp(m->palette, def, 16), 0);
  m->text_chars[3][3] = 'X';
  vpc::bios_set_cursor(0, 4, 9);
  uint8_t row, col;
  vpc::bios_get_cursor(0, &row, &col);
  EXPECT_EQ(row, 4);
  EXPECT_EQ(col, 9);
  vpc::bios_set_mode(0x03);
  EXPECT_EQ(m->mode, vpc::VideoMode::Text);
  EXPECT_EQ(m->text_chars[3][3], ' ');
  vpc::bios_get_cursor(0, &row, &col);
  EXPECT_EQ(row, 0);
  vpc::bios_set_palette(0, 1);
  EXPECT_EQ(m->border, 1);
  EXPECT_EQ(m->palette[0], 0) << "text mode: the border only";
  vpc::bios_set_palette(1, 1);
  EXPECT_EQ(m->border, 1) << "identifier 1 changes nothing here";
  vpc::bios_set_mode(0x10);
  vpc::bios_set_palette(0, 14);
  EXPECT_EQ(m->border, 0x16) << "yellow as an EGA value";
  EXPECT_EQ(m->palette[0], 0x16) << "graphics: the background too";
}

TEST_F(MachineTest, PlaneReadsOfDisplayMemory) {
  // Row 2, pixels 8..15 (byte 2*80+1): colours 1,2,4,8,15,0,3,12.
  const uint8_t colours[8] = {1, 2, 4, 8, 15, 0, 3, 12};
  for (int i = 0; i < 8; ++i) vpc::bios_write_dot(0, static_cast<int16_t>(8 + i), 2, colours[i]);
  vpc::bios_write_dot(1, 639, 349, 15);
  const uint8_t want[4] = {0b10001010, 0b01001010, 0b00101001, 0b00011001};
  for (int plane = 0; plane < 4; ++plane) {
    vpc::port_out(0x3CE, 4);
    vpc::port_out(0x3CF, static_cast<uint8_t>(plane));
    EXPECT_EQ(vpc::port_in(0x3CF), plane);
    EXPECT_EQ(vpc::display_memory_read(2 * 80 + 1), want[plane]) << plane;
    EXPECT_EQ(vpc::display_memory_read(0x8000 + 349 * 80 + 79), 0x01) << "page 1, last byte";
  }
  EXPECT_EQ(vpc::display_memory_read(350 * 80), 0) << "beyond the page";
  vpc::port_out(0x3CE, 5);
  vpc::port_out(0x3CF, 0x08);
  EXPECT_EQ(vpc::port_in(0x3CF), 0x08);
  vpc::port_out(0x3CE, 4);
  EXPECT_EQ(vpc::port_in(0x3CF), 3) << "register 4 kept its value";
}

}  // namespace

// The key and video module against an in-process machine: the dots each line
// routine writes, the current point, POINT and the key codes of INKEY.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <set>
#include <utility>
#include <vector>

#include "engines/keyvideo.h"
#include "platform/keyboard.h"
#include "platform/machine.h"

namespace {

using Dot = std::pair<int, int>;

vpc::Machine& the_machine() {
  static vpc::Machine* m = vpc::create_machine();
  return *m;
}

void clear_page() { std::memset(the_machine().vram[0], 0, sizeof the_machine().vram[0]); }

// Dots of page 0 that are not colour 0, as (x, y), with their colours.
std::vector<std::pair<Dot, int>> dots() {
  std::vector<std::pair<Dot, int>> out;
  for (int y = 0; y < vpc::kScreenHeight; ++y)
    for (int x = 0; x < vpc::kScreenWidth; ++x)
      if (the_machine().vram[0][y][x] != 0) out.push_back({{x, y}, the_machine().vram[0][y][x]});
  return out;
}

std::set<Dot> dot_set() {
  std::set<Dot> s;
  for (const auto& d : dots()) s.insert(d.first);
  return s;
}

// Each case is drawn 100 dots right of and below the origin it names, so
// that lines going up or left stay on the screen.
constexpr int kO = 100;

struct LineCase {
  const char* what;
  bool dotted;
  int x1, y1, x2, y2;
  std::vector<Dot> expected;  // relative to (kO, kO)
};

class Lines : public ::testing::TestWithParam<LineCase> {};

TEST_P(Lines, DrawExactlyTheseDots) {
  const LineCase& k = GetParam();
  clear_page();
  const int16_t x1 = int16_t(k.x1 + kO), y1 = int16_t(k.y1 + kO), x2 = int16_t(k.x2 + kO),
                y2 = int16_t(k.y2 + kO), colour = 7;
  if (k.dotted)
    keyvideo::DLINE(x1, y1, x2, y2, colour);
  else
    keyvideo::LINE(x1, y1, x2, y2, colour);
  std::set<Dot> want;
  for (const Dot& d : k.expected) want.insert({d.first + kO, d.second + kO});
  EXPECT_EQ(dot_set(), want) << k.what;
}

INSTANTIATE_TEST_SUITE_P(
    KeyVideo, Lines,
    ::testing::Values(
        LineCase{"length 0", false, 0, 0, 0, 0, {}},
        LineCase{"one dot", false, 0, 0, 1, 1, {{0, 0}}},
        LineCase{"shallow", false, 0, 0, 5, 2, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}}},
        LineCase{"shallow reversed", false, 5, 2, 0, 0, {{5, 2}, {4, 2}, {3, 1}, {2, 1}, {1, 0}}},
        LineCase{"tie steps diagonally first", false, 0, 0, 4, 2, {{0, 0}, {1, 1}, {2, 1}, {3, 2}}},
        LineCase{"steep", false, 0, 0, 2, 5, {{0, 0}, {0, 1}, {1, 2}, {1, 3}, {2, 4}}},
        LineCase{"diagonal", false, 0, 0, 4, 4, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},
        LineCase{"upward", false, 0, 0, 0, -3, {{0, 0}, {0, -1}, {0, -2}}},
        LineCase{"left and up", false, 0, 0, -3, -1, {{0, 0}, {-1, 0}, {-2, -1}}},
        LineCase{"dotted short", true, 0, 0, 3, 0, {{0, 0}, {2, 0}}},
        LineCase{"dotted mask restarts at dot 16", true, 0, 0, 20, 0,
                 {{0, 0}, {2, 0}, {4, 0}, {6, 0}, {8, 0}, {10, 0}, {12, 0}, {14, 0}, {16, 0}, {18, 0}}}));

// The first LINETO of a program draws toward (0, 0): keep this test first.
TEST(KeyVideo, LineToFromStartAndCurrentPoint) {
  clear_page();
  keyvideo::LINETO(10, 0, 3);
  std::set<Dot> want;
  for (int x = 1; x <= 10; ++x) want.insert({x, 0});
  EXPECT_EQ(dot_set(), want);
  // The current point is now (10, 0): the next line runs from (10, 4) to it.
  clear_page();
  keyvideo::LINETO(10, 4, 3);
  EXPECT_EQ(dot_set(), (std::set<Dot>{{10, 4}, {10, 3}, {10, 2}, {10, 1}}));
  // DLINTO draws every other dot from the new point and moves it too.
  clear_page();
  keyvideo::MOVETO(kO, kO);
  keyvideo::DLINTO(kO + 5, kO, 3);
  EXPECT_EQ(dot_set(), (std::set<Dot>{{kO + 5, kO}, {kO + 3, kO}, {kO + 1, kO}}));
  clear_page();
  keyvideo::LINETO(kO + 5, kO + 2, 3);
  EXPECT_EQ(dot_set(), (std::set<Dot>{{kO + 5, kO + 2}, {kO + 5, kO + 1}}));
}

TEST(KeyVideo, ColourUsesLowByte) {
  clear_page();
  keyvideo::LINE(240, 35, 241, 36, 5);
  keyvideo::PSET(300, 40, 268);  // 10Ch
  keyvideo::LINE(310, 40, 311, 41, 268);
  EXPECT_EQ(dots(), (std::vector<std::pair<Dot, int>>{{{240, 35}, 5}, {{300, 40}, 12}, {{310, 40}, 12}}));
}

TEST(KeyVideo, PointReadsAndSetsItsArgument) {
  clear_page();
  keyvideo::PSET(20, 30, 12);
  int16_t value = -7;
  EXPECT_EQ(keyvideo::POINT(20, 30, value), 12);
  EXPECT_EQ(value, 12);
  EXPECT_EQ(keyvideo::POINT(21, 30, value), 0);
  EXPECT_EQ(value, 0);
}

TEST(KeyVideo, InkeyCodes) {
  the_machine();
  EXPECT_EQ(keyvideo::INKEY(), -1);
  ASSERT_TRUE(vpc::push_key('A', 0x1E));
  ASSERT_TRUE(vpc::push_key(27, 0x01));
  ASSERT_TRUE(vpc::push_key(0, 59));    // F1
  ASSERT_TRUE(vpc::push_key(0, 0x86));  // F12: second code 134
  ASSERT_TRUE(vpc::push_key('a', 0x1E));
  ASSERT_TRUE(vpc::push_key('a', 0x1E));
  EXPECT_EQ(keyvideo::INKEY(), 65);
  EXPECT_EQ(keyvideo::INKEY(), 27);
  EXPECT_EQ(keyvideo::INKEY(), 59 * 256);
  EXPECT_EQ(keyvideo::INKEY(), int16_t(0x8600));  // negative as a 16-bit value
  EXPECT_EQ(keyvideo::INKEY(), 97);
  EXPECT_EQ(keyvideo::GETKEY(), 97);
  EXPECT_EQ(keyvideo::INKEY(), -1);
}

TEST(KeyVideo, ModeAndPaletteUseTheirBytes) {
  vpc::Machine& m = the_machine();
  keyvideo::SETMODE(0x0110);  // low byte 10h: EGA graphics
  EXPECT_EQ(m.mode, vpc::VideoMode::Graphics);
  keyvideo::SETPAL(0x0004);  // identifier 0: border colour 4
  const uint8_t border4 = m.border;
  keyvideo::SETPAL(0x0100);  // identifier 1 selects a four-colour palette: not the border
  EXPECT_EQ(m.border, border4);
  keyvideo::SETPAL(0x0000);  // border colour 0
  EXPECT_NE(m.border, border4);
  keyvideo::SETMODE(0x0003);
  EXPECT_EQ(m.mode, vpc::VideoMode::Text);
}

}  // namespace

// The window back end for real: window_probe runs under Xvfb, xdotool clicks
// and types at it, and the screenshots and the probe's log show what the
// window drew and delivered.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/e2e.h"
#include "tests/support/rgb_picture.h"

namespace {

bool have_tool(const std::string& name) {
  std::string cmd = "command -v " + name + " >/dev/null 2>&1";
  return std::system(cmd.c_str()) == 0;
}

#define SKIP_WITHOUT_X_TOOLS()                                              \
  do {                                                                      \
    if (!have_tool("Xvfb") || !have_tool("xdotool") || !have_tool("import")) \
      GTEST_SKIP() << "Xvfb, xdotool or ImageMagick's import is missing";   \
  } while (0)

// Runs one session script; its files land in the scratch folder.
void run_session(const e2e::Scratch& s, const std::string& mode, const std::string& key = "") {
  std::vector<std::string> argv = {"/bin/bash", QL_WINDOW_SESSION, mode, s.dir(), e2e::bin_dir()};
  if (!key.empty()) argv.push_back(key);
  e2e::RunResult r = e2e::run(argv, s.dir(), 120);
  ASSERT_EQ(r.exit_code, 0) << r.out << r.err;
  EXPECT_FALSE(s.exists("session.err")) << s.read("session.err") << s.read("probe.err");
}

using e2e::lines_of;
using rgb_picture::read_png;
using rgb_picture::Rgb;
using Shot = rgb_picture::Picture;

// Where a PC pixel's centre lands on the root window: the 4:3 picture is
// centred in the window and fills its width or its height.
struct Placement {
  int px, py, pw, ph;
  void root_of(int x, int y, int* rx, int* ry) const {
    *rx = px + (2 * x + 1) * pw / 1280;
    *ry = py + (2 * y + 1) * ph / 700;
  }
};

Placement placement_from(const std::string& geometry) {
  std::istringstream in(geometry);
  int x = 0, y = 0, w = 0, h = 0;
  in >> x >> y >> w >> h;
  Placement p{};
  if (w * 3 > h * 4) {
    p.ph = h;
    p.pw = h * 4 / 3;
  } else {
    p.pw = w;
    p.ph = w * 3 / 4;
  }
  p.px = x + (w - p.pw) / 2;
  p.py = y + (h - p.ph) / 2;
  return p;
}

// The sixteen colours of the default palette, as the monitor shows them.
const Rgb kDefaultColours[16] = {
    {0, 0, 0},       {0, 0, 170},     {0, 170, 0},     {0, 170, 170},
    {170, 0, 0},     {170, 0, 170},   {170, 85, 0},    {170, 170, 170},
    {85, 85, 85},    {85, 85, 255},   {85, 255, 85},   {85, 255, 255},
    {255, 85, 85},   {255, 85, 255},  {255, 255, 85},  {255, 255, 255},
};

// The probe's pattern: colour bars x / 40 above row 175, colour 4 below.
void expect_pattern(const Shot& shot, const Placement& p, const char* which) {
  SCOPED_TRACE(which);
  int rx, ry;
  for (int c = 0; c < 16; c++) {
    for (int y : {0, 90, 174}) {
      p.root_of(c * 40 + 20, y, &rx, &ry);
      EXPECT_EQ(shot.at(rx, ry), kDefaultColours[c]) << "bar " << c << " row " << y;
    }
  }
  for (int x : {0, 639}) {
    p.root_of(x, 349, &rx, &ry);
    EXPECT_EQ(shot.at(rx, ry), kDefaultColours[4]) << "bottom corner at column " << x;
  }
}

TEST(Window, ShowsThePictureWithPointerAndDeliversInput) {
  SKIP_WITHOUT_X_TOOLS();
  e2e::Scratch s("window-input");
  ASSERT_NO_FATAL_FAILURE(run_session(s, "input"));
  EXPECT_EQ(s.read("probe.rc"), "0\n") << s.read("probe.err");

  // The first picture: the default 960 x 720 window, the pattern, and the
  // hand pointer with its hot spot (5, 0) on (320, 260).
  Placement p1 = placement_from(s.read("geometry1.txt"));
  EXPECT_EQ(p1.pw, 960);
  EXPECT_EQ(p1.ph, 720);
  Shot shot1 = read_png(s.path("shot1.png"));
  ASSERT_GT(shot1.width, 0);
  expect_pattern(shot1, p1, "default window");
  struct PointerPixel {
    int dx, dy;  // from the hot spot
    int colour;
  };
  const PointerPixel kHand[] = {
      {0, 0, 15},    // top of the finger: outline
      {-1, 2, 0},    // inside the finger: fill
      {-2, 2, 15},   // left outline of the finger
      {-5, 0, 4},    // transparent: the screen shows through
      {-5, 10, 15},  // thumb outline
      {4, 15, 15},   // closing row
      {2, 12, 0},    // palm
      {12, 0, 4},    // right of the finger, outside the pointer
  };
  for (const PointerPixel& h : kHand) {
    int rx, ry;
    p1.root_of(320 + h.dx, 260 + h.dy, &rx, &ry);
    EXPECT_EQ(shot1.at(rx, ry), kDefaultColours[h.colour]) << "hand pixel " << h.dx << "," << h.dy;
  }

  // After the window went to 1200 x 600: the picture 800 x 600 between black bars.
  Placement p2 = placement_from(s.read("geometry2.txt"));
  EXPECT_EQ(p2.pw, 800);
  EXPECT_EQ(p2.ph, 600);
  Shot shot2 = read_png(s.path("shot2.png"));
  ASSERT_GT(shot2.width, 0);
  expect_pattern(shot2, p2, "resized window");
  EXPECT_EQ(shot2.at(p2.px - 100, p2.py + 500), (Rgb{0, 0, 0})) << "left bar";
  EXPECT_EQ(shot2.at(p2.px + p2.pw + 100, p2.py + 500), (Rgb{0, 0, 0})) << "right bar";

  // Presses: counted per button, at the positions clicked.
  int left = 0, right = 0, middle = 0;
  std::vector<std::string> keys;
  std::vector<std::string> left_at;
  std::string right_at, middle_at;
  for (const std::string& line : lines_of(s.read("probe.log"))) {
    std::istringstream in(line);
    std::string what, button, pos;
    int count = 0;
    in >> what;
    if (what == "key") {
      keys.push_back(line.substr(4));
    } else if (what == "press") {
      in >> button >> count;
      std::getline(in, pos);
      if (button == "left") left += count, left_at.push_back(pos);
      if (button == "right") right += count, right_at = pos;
      if (button == "middle") middle += count, middle_at = pos;
    }
  }
  EXPECT_EQ(left, 3);
  EXPECT_EQ(right, 1);
  EXPECT_EQ(middle, 1);
  ASSERT_FALSE(left_at.empty());
  EXPECT_EQ(left_at.front(), " 100 50");
  EXPECT_EQ(left_at.back(), " 500 300") << "click mapped through the letterbox";
  EXPECT_EQ(right_at, " 200 60");
  EXPECT_EQ(middle_at, " 300 70");

  // Keys as a PC keyboard gives them: character, scan code.
  const std::vector<std::string> kKeys = {
      "61 1E", "41 1E", "31 02", "21 02",  // a A 1 !
      "0D 1C", "1B 01", "08 0E", "09 0F", "00 0F",  // Enter Esc Backspace Tab Shift+Tab
      "00 48", "00 50", "00 4B", "00 4D",  // arrows
      "00 47", "00 4F", "00 49", "00 51", "00 52", "00 53",  // Home End PgUp PgDn Ins Del
      "00 3B", "00 44", "00 54",           // F1 F10 Shift+F1
      "03 2E", "01 1E",                    // Ctrl+C Ctrl+A
      "2D 0C", "5F 0C", "20 39",           // - _ space
      "42 30", "62 30",                    // b and Shift+b with Caps Lock
      "00 2D", "00 73", "00 03", "1B 1A",  // Alt+X Ctrl+Left Ctrl+2 Ctrl+[
      "00 69", "0D 1C", "00 47", "2D 4A",  // Alt+F2, keypad Enter, Home (no Num Lock), minus
      "77 11", "72 13", "71 10",           // w r q
  };
  EXPECT_EQ(keys, kKeys);

  // The probe put the pointer at (100, 200), then a range of x 240 to 630
  // pulled it in: the host pointer followed both times.
  EXPECT_EQ(s.read("pointer.txt"), "100 200\n240 200\n");
}

TEST(Window, ClosingTheWindowRequestsABreakThatOutlivesAChild) {
  SKIP_WITHOUT_X_TOOLS();
  e2e::Scratch s("window-close");
  ASSERT_NO_FATAL_FAILURE(run_session(s, "close"));
  EXPECT_EQ(s.read("probe.rc"), "0\n") << s.read("probe.err");
  // Raised by the close, raised once more after the "child" consumed it.
  EXPECT_EQ(lines_of(s.read("probe.log")).back(), "breaks 2");
}

TEST(Window, CtrlPauseAndCtrlScrollLockAreCtrlBreak) {
  SKIP_WITHOUT_X_TOOLS();
  for (const char* key : {"ctrl+Pause", "ctrl+Scroll_Lock"}) {
    SCOPED_TRACE(key);
    e2e::Scratch s("window-break");
    ASSERT_NO_FATAL_FAILURE(run_session(s, "break", key));
    EXPECT_EQ(s.read("probe.rc"), "255\n") << s.read("probe.log") << s.read("probe.err");
    std::vector<std::string> log = lines_of(s.read("probe.log"));
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back(), "key 78 2D") << "x was read, then the break ended the program";
  }
}

TEST(Window, ShowsWhatAChildDrawsAndTheCloseEndsParentAndChild) {
  SKIP_WITHOUT_X_TOOLS();
  if (!std::ifstream(e2e::bin("wm_close"))) GTEST_SKIP() << "wm_close was not built (no libX11)";
  e2e::Scratch s("window-child");
  ASSERT_NO_FATAL_FAILURE(run_session(s, "child"));
  // The parent waited for the child while the child painted the lower half.
  Shot shot = read_png(s.path("shot.png"));
  ASSERT_GT(shot.width, 0);
  Placement p = placement_from(s.read("geometry.txt"));
  int rx, ry;
  p.root_of(320, 300, &rx, &ry);
  EXPECT_EQ(shot.at(rx, ry), kDefaultColours[2]);
  p.root_of(620, 20, &rx, &ry);
  EXPECT_EQ(shot.at(rx, ry), kDefaultColours[15]);
  // The child ended on the break request, and so did the parent after it.
  std::vector<std::string> log = lines_of(s.read("probe.log"));
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.back(), "child 0 255");
  EXPECT_EQ(s.read("probe.rc"), "255\n");
}

// Bursts of sound in 16-bit mono samples: [first, last] sample index and the
// number of sign changes in between.
struct Burst {
  size_t first, last;
  int flips;
};

std::vector<Burst> bursts_of(const std::vector<int16_t>& samples, size_t gap) {
  std::vector<Burst> out;
  for (size_t i = 0; i < samples.size(); i++) {
    if (samples[i] == 0) continue;
    if (out.empty() || i - out.back().last > gap) {
      out.push_back({i, i, 0});
    } else {
      if ((samples[i] > 0) != (samples[out.back().last] > 0)) out.back().flips++;
      out.back().last = i;
    }
  }
  return out;
}

TEST(Window, EveryShortClickIsHeard) {
  SKIP_WITHOUT_X_TOOLS();
  e2e::Scratch s("window-sound");
  ASSERT_NO_FATAL_FAILURE(run_session(s, "sound"));
  EXPECT_EQ(s.read("probe.rc"), "0\n") << s.read("probe.err");
  std::string raw = s.read("audio.raw");
  ASSERT_GT(raw.size(), 44100u / 2) << "the audio device was not used";
  std::vector<int16_t> samples(raw.size() / 2);
  std::memcpy(samples.data(), raw.data(), samples.size() * 2);
  EXPECT_EQ(samples[0], 0) << "silent before the first click";
  // Two clicks of 1 ms, 100 ms apart: two bursts of at least a few ms of a
  // 3500 Hz square wave (44100 samples a second).
  std::vector<Burst> bursts = bursts_of(samples, 44100 / 100);
  ASSERT_EQ(bursts.size(), 2u);
  for (const Burst& b : bursts) {
    double seconds = static_cast<double>(b.last - b.first + 1) / 44100;
    EXPECT_GE(seconds, 0.004);
    EXPECT_LE(seconds, 0.030);
    double hz = b.flips / 2.0 / seconds;
    EXPECT_NEAR(hz, 3500, 300);
  }
  double apart = static_cast<double>(bursts[1].first - bursts[0].first) / 44100;
  EXPECT_NEAR(apart, 0.101, 0.03);
}

// The outline of the box between two corners, one point every few pixels.
std::vector<std::pair<int, int>> outline_points(int x1, int y1, int x2, int y2) {
  std::vector<std::pair<int, int>> points;
  for (int x = x1; x <= x2; x += 4) points.insert(points.end(), {{x, y1}, {x, y2}});
  for (int y = y1 + 2; y < y2; y += 4) points.insert(points.end(), {{x1, y}, {x2, y}});
  return points;
}

// The part of the outline points that show the colour expected there.
double share_as_expected(const Shot& shot, const Placement& p, const std::vector<std::pair<int, int>>& points,
                         const std::vector<Rgb>& expected) {
  int right = 0;
  for (size_t i = 0; i < points.size(); ++i) {
    int rx, ry;
    p.root_of(points[i].first, points[i].second, &rx, &ry);
    right += shot.at(rx, ry) == expected[i];
  }
  return static_cast<double>(right) / static_cast<double>(points.size());
}


// QUASILUM's ZOOM-IN in the window: while the second corner is aimed the
// rubber box (drawn in XOR and drawn away again between two polls) must be
// seen by the monitor; after the click the outline stays in colour 15.
TEST(WindowZoomIn, TheRubberBoxShowsWhileAimingAndTheOutlineStays) {
  SKIP_WITHOUT_X_TOOLS();
  e2e::Scratch s("window-zoom");
  e2e::RunResult r = e2e::run({"/bin/bash", QL_ZOOM_SESSION, s.dir(), e2e::bin_dir()}, s.dir(), 120);
  ASSERT_EQ(r.exit_code, 0) << r.out << r.err;
  ASSERT_FALSE(s.exists("session.err")) << s.read("session.err") << s.read("stderr.txt");
  EXPECT_EQ(s.read("rc.txt"), "0\n") << s.read("stderr.txt");

  const Placement p = placement_from(s.read("geometry.txt"));
  const Shot before = read_png(s.path("before.png"));
  ASSERT_TRUE(before.ok());
  const auto points = outline_points(300, 100, 500, 250);
  // XOR with colour 15: black turns white, the title's white letters black.
  std::vector<Rgb> xored, white(points.size(), kDefaultColours[15]);
  for (auto [x, y] : points) {
    int rx, ry;
    p.root_of(x, y, &rx, &ry);
    xored.push_back(before.at(rx, ry) == kDefaultColours[15] ? kDefaultColours[0] : kDefaultColours[15]);
  }
  ASSERT_LT(share_as_expected(before, p, points, xored), 0.1) << "a box before the first corner";

  int with_box = 0;
  std::string shares;
  for (int i = 1; i <= 12; ++i) {
    const Shot aim = read_png(s.path("aim" + std::to_string(i) + ".png"));
    ASSERT_TRUE(aim.ok()) << i;
    const double share = share_as_expected(aim, p, points, xored);
    shares += " " + std::to_string(share);
    with_box += share > 0.9;
    // Nothing else of the picture changes: a point inside the box, one outside.
    for (auto [x, y] : {std::pair{400, 200}, std::pair{560, 300}}) {
      int rx, ry;
      p.root_of(x, y, &rx, &ry);
      EXPECT_EQ(aim.at(rx, ry), before.at(rx, ry)) << "aim" << i << " at " << x << "," << y;
    }
  }
  EXPECT_GE(with_box, 1) << "share of the outline shown on each screenshot:" << shares;

  const Shot after = read_png(s.path("after.png"));
  ASSERT_TRUE(after.ok());
  EXPECT_EQ(share_as_expected(after, p, points, white), 1.0) << "the outline in colour 15";
  // Colour 0 one pixel outside the box: on the black drawing area it shows as
  // the area itself, next to the white outline.
  for (auto [x, y] : {std::pair{299, 150}, std::pair{400, 99}, std::pair{501, 200}, std::pair{400, 251}}) {
    int rx, ry;
    p.root_of(x, y, &rx, &ry);
    EXPECT_EQ(after.at(rx, ry), kDefaultColours[0]) << x << "," << y;
  }
  // The main loop shows the hand pointer again where the corner was aimed
  // (hot spot (5, 0): its thumb's outline at (-5, 10), below the box).
  EXPECT_EQ(s.read("pointer.txt"), "500 250\n");
  int rx, ry;
  p.root_of(495, 260, &rx, &ry);
  EXPECT_EQ(after.at(rx, ry), kDefaultColours[15]) << "the hand's thumb";
  EXPECT_EQ(before.at(rx, ry), kDefaultColours[0]);
}

}  // namespace

// Whole engine runs under vpc: the real programs read a hand-over file from a
// scratch folder and draw into a screen that engine_host first fills with
// colour 15, so a dump shows exactly which dots each run wrote.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engines/colour_table.h"
#include "engines/maps.h"
#include "tests/support/e2e.h"
#include "tests/support/handover_file.h"

namespace {

using maps::ext;
using maps::store;

constexpr uint8_t kFill = 15;

// The front end's file for XStart XStop YStart YStop Detail XPivot YPivot.
std::string handover_file(const std::string& xstart, const std::string& xstop,
                          const std::string& ystart, const std::string& ystop,
                          const std::string& detail, const std::string& xpivot = "0",
                          const std::string& ypivot = "0") {
  return xstart + "\r\n" + xstop + "\r\n" + ystart + "\r\n" + ystop + "\r\n" + detail + "\r\n" +
         xpivot + "\r\n" + ypivot + "\r\n";
}

const std::string& kDefaultFile = handover_file::kStartValues;

struct EngineRun {
  e2e::RunResult result;
  e2e::Screen screen;
};

// Runs `engine` under vpc in graphics mode through engine_host, with the
// hand-over file (none when `file` is null) and keys waiting.
EngineRun run_engine(const std::string& engine, const std::string* file, const std::string& keys = "") {
  e2e::Scratch scratch("engine");
  scratch.install(engine + ".EXE");
  scratch.install("engine_host");
  if (file != nullptr) scratch.write("Fractal.dat", *file);
  std::vector<std::string> options = {"--mode", "graphics", "--dump", scratch.path("out.pgm")};
  if (!keys.empty()) {
    options.push_back("--keys");
    options.push_back(keys);
  }
  EngineRun run;
  run.result = e2e::run_vpc(scratch.dir(), options, "",
                            {scratch.path("engine_host"), engine + ".EXE"});
  run.screen = e2e::read_pgm(scratch.path("out.pgm"));
  return run;
}

bool in_area(int x, int y) { return x >= 240 && x <= 630 && y >= 35 && y <= 325; }

// Every dot outside the drawing area still has the fill colour.
void expect_outside_untouched(const e2e::Screen& s) {
  ASSERT_TRUE(s.ok());
  int changed = 0;
  for (int y = 0; y < s.height; ++y)
    for (int x = 0; x < s.width; ++x)
      if (!in_area(x, y) && s.at(x, y) != kFill) ++changed;
  EXPECT_EQ(changed, 0) << "dots changed outside the drawing area";
}

int count_area(const e2e::Screen& s, bool drawn) {
  int n = 0;
  for (int y = 35; y <= 325; ++y)
    for (int x = 240; x <= 630; ++x)
      if ((s.at(x, y) != kFill) == drawn) ++n;
  return n;
}

const std::vector<std::string> kEngines = {
    "J-QUADBD", "J-QUADCY", "M-QUADBD", "M-QUADCY", "J-LMBDBD", "J-LMBDCY", "M-LMBDBD",
    "M-LMBDCY", "J-PHNXBD", "J-PHNXCY", "M-PHNXBD", "M-PHNXCY", "J-COSQBD", "J-COSQCY",
    "M-COSQBD", "M-COSQCY", "J-CSHQBD", "J-CSHQCY", "M-CSHQBD", "M-CSHQCY"};

class EveryEngine : public ::testing::TestWithParam<std::string> {};

// The front end's default file: a full picture, drawn only in the area and
// only with indices 0 to 11, and more than one colour in it.
TEST_P(EveryEngine, DrawsDefaultPictureInsideAreaOnly) {
  const EngineRun run = run_engine(GetParam(), &kDefaultFile);
  ASSERT_EQ(run.result.exit_code, 0) << run.result.err;
  expect_outside_untouched(run.screen);
  bool used[16] = {};
  for (int y = 35; y <= 325; ++y)
    for (int x = 240; x <= 630; ++x) {
      ASSERT_LE(run.screen.at(x, y), 11) << "at " << x << "," << y;
      used[run.screen.at(x, y)] = true;
    }
  int colours_used = 0;
  for (bool u : used) colours_used += u;
  EXPECT_GE(colours_used, 2);
}

// A missing file, a bad token and a file too short for a Julia form: exit 1,
// a report, nothing drawn. Seven lines to a parameter-plane engine are fine.
TEST_P(EveryEngine, RefusesBadFilesBeforeDrawing) {
  const std::string& engine = GetParam();
  const std::string bad = handover_file("-5", "5", "-5", "five", "48");
  // Read with the floating-point exceptions already unmasked.
  const std::string huge = handover_file("-5", "1E39", "-5", "5", "48");
  const std::string five = "-5\r\n5\r\n-5\r\n5\r\n48\r\n";
  struct Case {
    const char* what;
    const std::string* file;
    int code;
  };
  const bool julia = engine[0] == 'J';
  for (const Case& k : {Case{"missing file", nullptr, 1}, Case{"bad token", &bad, 1},
                        Case{"real beyond single precision", &huge, 1},
                        Case{"five lines", &five, julia ? 1 : 0}}) {
    const EngineRun run = run_engine(engine, k.file);
    ASSERT_EQ(run.result.exit_code, k.code) << k.what << ": " << run.result.err;
    expect_outside_untouched(run.screen);
    if (k.code != 0) {
      EXPECT_FALSE(run.result.err.empty()) << k.what;
      EXPECT_EQ(count_area(run.screen, true), 0) << k.what;
    } else {
      EXPECT_EQ(count_area(run.screen, false), 0) << k.what;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Engines, EveryEngine, ::testing::ValuesIn(kEngines),
                         [](const auto& info) {
                           std::string n = info.param;
                           n.erase(1, 1);  // no '-' in test names
                           return n;
                         });

// --- pictures with each kind of Detail --------------------------------------

// The quadratic map's picture worked out here from the maps and the plane
// mapping: pixel (I, J) is XStart + (I - 239) DX, YStart + (J - 34) DY.
template <maps::Form F>
std::vector<uint8_t> expected_quad(colours::Kind kind, int16_t detail, float xs, float xe, float ys,
                                   float ye, maps::Pivot pivot = {}) {
  const int16_t d = colours::clamp_detail(detail);
  colours::ColourTable table;
  colours::build(kind, d, &table);
  const int passes = d > 0 ? d - 1 : 0;
  const float dx = store((ext(xe) - ext(xs)) / ext(390.0f));
  const float dy = store((ext(ye) - ext(ys)) / ext(290.0f));
  std::vector<uint8_t> out;
  for (int i = 240; i <= 630; ++i) {
    const float x = store(ext(i - 239) * ext(dx) + ext(xs));
    for (int j = 35; j <= 325; ++j) {
      const float y = store(ext(j - 34) * ext(dy) + ext(ys));
      out.push_back(uint8_t(table.entry[maps::run<maps::Quad, F>(x, y, pivot, passes)]));
    }
  }
  return out;
}

// Dots of the drawing area that differ from `want`, column by column; the
// first one goes into *where.
int count_wrong(const e2e::Screen& s, const std::vector<uint8_t>& want, std::string* where) {
  int wrong = 0;
  size_t n = 0;
  for (int i = 240; i <= 630; ++i)
    for (int j = 35; j <= 325; ++j, ++n)
      if (s.at(i, j) != want[n] && wrong++ == 0) *where = std::to_string(i) + "," + std::to_string(j);
  return wrong;
}

// A Julia picture with an asymmetric pivot and window: the pivot's two parts
// and the two axes each go where they belong.
TEST(JuliaPicture, MatchesTheMapAtEveryPixel) {
  const std::string file = handover_file("-1.5", "1.25", "-1.2", "1.0", "96", "-0.12", "0.74");
  const EngineRun run = run_engine("J-QUADCY", &file);
  ASSERT_EQ(run.result.exit_code, 0) << run.result.err;
  std::string where;
  EXPECT_EQ(count_wrong(run.screen,
                        expected_quad<maps::Form::Julia>(colours::Kind::Cyclic, 96, -1.5f, 1.25f, -1.2f,
                                                         1.0f, {-0.12f, 0.74f}),
                        &where),
            0)
      << "first wrong dot at " << where;
}

struct DetailCase {
  const char* detail;
  int16_t value;
};

class DetailPictures : public ::testing::TestWithParam<DetailCase> {};

TEST_P(DetailPictures, BandedAndCyclicMatchTheirTables) {
  const DetailCase& k = GetParam();
  // A window round the set's main body, so that many passes are used.
  const std::string file = handover_file("-2.25", "0.75", "-1.25", "1.25", k.detail);
  for (colours::Kind kind : {colours::Kind::Banded, colours::Kind::Cyclic}) {
    const std::string engine = kind == colours::Kind::Banded ? "M-QUADBD" : "M-QUADCY";
    const EngineRun run = run_engine(engine, &file);
    expect_outside_untouched(run.screen);
    if (kind == colours::Kind::Banded && k.value >= 1 && k.value <= 10) {
      EXPECT_EQ(run.result.exit_code, 1) << engine << " detail " << k.detail;
      EXPECT_EQ(count_area(run.screen, true), 0) << engine << " detail " << k.detail;
      continue;
    }
    ASSERT_EQ(run.result.exit_code, 0) << engine << " detail " << k.detail << ": " << run.result.err;
    const auto want = expected_quad<maps::Form::Plane>(kind, k.value, -2.25f, 0.75f, -1.25f, 1.25f);
    std::string where;
    EXPECT_EQ(count_wrong(run.screen, want, &where), 0)
        << engine << " detail " << k.detail << ": first wrong dot at " << where;
  }
}

INSTANTIATE_TEST_SUITE_P(Engines, DetailPictures,
                         ::testing::Values(DetailCase{"11", 11}, DetailCase{"48", 48},
                                           DetailCase{"770", 770}, DetailCase{"771", 771},
                                           DetailCase{"32767", 32767}, DetailCase{"1", 1},
                                           DetailCase{"0", 0}, DetailCase{"-5", -5},
                                           DetailCase{"-32768", -32768}),
                         [](const auto& info) {
                           std::string n = info.param.detail;
                           if (n[0] == '-') n = "minus" + n.substr(1);
                           return n;
                         });

// --- keys -------------------------------------------------------------------

struct KeyCase {
  const char* keys;
  int columns;  // columns drawn before ESC stops the scan
};

class KeysBeforeColumns : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeysBeforeColumns, OneKeyTakenPerColumn) {
  const KeyCase& k = GetParam();
  const EngineRun run = run_engine("J-QUADCY", &kDefaultFile, k.keys);
  ASSERT_EQ(run.result.exit_code, 0) << run.result.err;
  expect_outside_untouched(run.screen);
  for (int x = 240; x <= 630; ++x) {
    int drawn = 0;
    for (int y = 35; y <= 325; ++y) drawn += run.screen.at(x, y) != kFill;
    ASSERT_EQ(drawn, x < 240 + k.columns ? 291 : 0) << "column " << x << " keys " << k.keys;
  }
}

INSTANTIATE_TEST_SUITE_P(Engines, KeysBeforeColumns,
                         ::testing::Values(KeyCase{"ESC", 0}, KeyCase{"a b c ESC", 3},
                                           KeyCase{"F1 ESC", 1}, KeyCase{"a", 391},
                                           KeyCase{"SPACE ENTER F10 x y ESC ESC", 5}));

// Ctrl-C is noticed at the key test before a column and ends the engine
// there, with the columns before it drawn.
TEST(EngineBreak, CtrlCEndsScanPartlyDrawn) {
  const EngineRun run = run_engine("M-QUADBD", &kDefaultFile, "a b CTRL-C");
  EXPECT_EQ(run.result.exit_code, 255) << run.result.err;
  expect_outside_untouched(run.screen);
  EXPECT_EQ(count_area(run.screen, true), 2 * 291);
}

// Started outside any machine (not by the front end or vpc): one line on
// standard error, exit code 1.
TEST(EngineStart, WithoutMachineReportsAndExits1) {
  e2e::Scratch scratch("nomachine");
  scratch.install("M-QUADBD.EXE");
  scratch.write("Fractal.dat", kDefaultFile);
  const e2e::RunResult r = e2e::run({scratch.path("M-QUADBD.EXE")}, scratch.dir());
  EXPECT_EQ(r.exit_code, 1);
  ASSERT_FALSE(r.err.empty());
  EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
}

// --- floating-point overflow ------------------------------------------------

// The first pixel, in scan order, of the default window whose pass 1 goes on
// (its squares add up to less than 4).
int first_inner_pixel() {
  const float dx = store((ext(5.0f) - ext(-5.0f)) / ext(390.0f));
  const float dy = store((ext(5.0f) - ext(-5.0f)) / ext(290.0f));
  int n = 0;
  for (int i = 240; i <= 630; ++i) {
    const float x = store(ext(i - 239) * ext(dx) + ext(-5.0f));
    for (int j = 35; j <= 325; ++j, ++n) {
      const float y = store(ext(j - 34) * ext(dy) + ext(-5.0f));
      const float x2 = store(ext(x) * ext(x)), y2 = store(ext(y) * ext(y));
      if (ext(x2) + ext(y2) < ext(4.0f)) return n;
    }
  }
  return -1;
}

struct OverflowCase {
  const char* what;
  const char* engine;
  std::string file;
};

class Overflow : public ::testing::TestWithParam<OverflowCase> {};

// Every pixel before the failing one is drawn; the failing one and all after
// it are not; the exit code is 132 with a report.
TEST_P(Overflow, StopsBeforeTheFailingPixel) {
  const OverflowCase& k = GetParam();
  const EngineRun run = run_engine(k.engine, &k.file);
  EXPECT_EQ(run.result.exit_code, 132) << k.what << ": " << run.result.err;
  EXPECT_NE(run.result.err.find("overflow"), std::string::npos) << run.result.err;
  expect_outside_untouched(run.screen);
  const int failing = first_inner_pixel();
  ASSERT_GT(failing, 291);  // a few whole columns come first
  int n = 0;
  for (int i = 240; i <= 630; ++i)
    for (int j = 35; j <= 325; ++j, ++n)
      ASSERT_EQ(run.screen.at(i, j) != kFill, n < failing) << k.what << " at " << i << "," << j;
}

INSTANTIATE_TEST_SUITE_P(
    Engines, Overflow,
    ::testing::Values(
        // The pivot enters ZX after pass 1; the square of pass 2 overflows.
        OverflowCase{"square overflows", "J-QUADBD", handover_file("-5", "5", "-5", "5", "48", "1E30")},
        // The update of the last pass (Detail 2: one pass) overflows its store.
        OverflowCase{"last update overflows", "J-LMBDCY", handover_file("-5", "5", "-5", "5", "2", "1E38")}),
    [](const auto& info) { return info.index == 0 ? std::string("Square") : std::string("LastUpdate"); });

// --- the floating-point handler itself --------------------------------------

TEST(FpuHandler, ExitCodesAndReports) {
  struct Case {
    const char* what;
    int code;
    const char* report;
  };
  for (const Case& k : {Case{"overflow", 132, "overflow"}, Case{"zerodivide", 131, "division by zero"},
                        Case{"invalid", 129, "invalid"}, Case{"underflow", 0, ""}}) {
    const e2e::RunResult r = e2e::run({e2e::bin("fpu_probe"), k.what}, e2e::bin_dir());
    EXPECT_EQ(r.exit_code, k.code) << k.what << ": " << r.err;
    EXPECT_NE(r.err.find(k.report), std::string::npos) << k.what << ": " << r.err;
    if (k.code == 0) {
      EXPECT_TRUE(r.err.empty()) << r.err;
    }
  }
}

}  // namespace

// The engines' fast scan (own functions under their guard, runs side by
// side) against the plain scan (the C library, one pixel after another), for
// every map and form: the same dots and the same exit code on the default
// window, on zooms, and where a stored value overflows part way through the
// picture. Each scan runs in a child process with the engines' floating-point
// environment, drawing into the shared in-process machine, so that an
// overflow ends only the child and the parent sees what it drew.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include "engines/engine.h"
#include "engines/side_by_side.h"
#include "platform/fpu.h"
#include "tests/support/test_machine.h"

namespace {

using maps::Form;
using maps::MapKind;

constexpr uint8_t kFill = 15;

struct Case {
  const char* name;
  handover::Values values;  // XStart XStop YStart YStop Detail XPivot YPivot
  int julia_code, plane_code;  // exit codes of the plain scan
};

const Case kCases[] = {
    {"Default", {-5, 5, -5, 5, 48, 0, 0}, 0, 0},
    {"Zoom", {-1.0f, 0.5f, -0.75f, 0.75f, 48, -0.12f, 0.74f}, 0, 0},
    {"DeepZoom", {-0.7454f, -0.7446f, 0.1123f, 0.1131f, 48, -0.745f, 0.1127f}, 0, 0},
    // The pivot enters the value after pass 1; pass 2's square overflows.
    {"OverflowPivot", {-5, 5, -5, 5, 48, 1e30f, 0}, 132, 0},
    // Columns from 247 on lie beyond 1.8e19: their squares overflow.
    {"OverflowPlane", {-5, 1e21f, -5, 5, 48, 0, 0}, 132, 132},
    // Rows from about 40 on lie beyond 1.8e19: the first failing pixel is
    // part way down column 240.
    {"OverflowMidColumn", {-5, 5, -5, 1e21f, 48, 0, 0}, 132, 132},
    // An update's store, or the square after it, overflows.
    {"OverflowUpdate", {-5, 5, -5, 5, 11, 1e38f, 0}, 132, 0},
    // Column 249 stands at x = 0 and runs side by side; the columns beside it
    // are too large for that, and further right they overflow.
    {"OverflowAfterSideBySide", {-5e18f, 1.9e20f, -5, 5, 48, 0, 0}, 132, 132},
};

struct Outcome {
  int status = -1;  // exit code, or -1 when the child did not exit
  std::vector<uint8_t> area;
};

// Fills page 0 with kFill, then draws in a child with `path`; the drawing
// area as the child left it.
Outcome draw_in_child(const engine::Config& config, const handover::Values& values,
                      engine::Path path) {
  vpc::Machine& m = test_machine::machine();
  std::memset(m.vram[0], kFill, sizeof m.vram[0]);
  const pid_t child = fork();
  if (child == 0) {
    const int null = open("/dev/null", O_WRONLY);
    if (null >= 0) dup2(null, 2);  // the child's floating-point report
    vpc::fpu_setup("fast_path_test");
    std::string error;
    _exit(engine::draw(config, values, &error, path));
  }
  Outcome out;
  int status = 0;
  if (child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status))
    out.status = WEXITSTATUS(status);
  for (int y = engine::kFirstRow; y <= engine::kLastRow; ++y)
    for (int x = engine::kFirstColumn; x <= engine::kLastColumn; ++x) out.area.push_back(m.vram[0][y][x]);
  return out;
}

struct Param {
  MapKind map;
  Form form;
  const char* map_name;
  const Case* c;
};

class FastPath : public ::testing::TestWithParam<Param> {};

TEST_P(FastPath, DrawsWhatThePlainPathDraws) {
  const Param& p = GetParam();
  const engine::Config config{p.map, p.form, colours::Kind::Cyclic, "fast_path_test"};
  const Outcome plain = draw_in_child(config, p.c->values, engine::Path::Plain);
  const Outcome fast = draw_in_child(config, p.c->values, engine::Path::Fast);
  ASSERT_EQ(plain.status, p.form == Form::Julia ? p.c->julia_code : p.c->plane_code)
      << "the case is not what it claims";
  EXPECT_EQ(fast.status, plain.status);
  size_t wrong = 0, first = 0, drawn = 0;
  for (size_t k = 0; k < plain.area.size(); ++k) {
    drawn += plain.area[k] != kFill;
    if (fast.area[k] != plain.area[k] && wrong++ == 0) first = k;
  }
  const int width = engine::kLastColumn - engine::kFirstColumn + 1;
  EXPECT_EQ(wrong, 0u) << "first at column " << engine::kFirstColumn + int(first) % width << ", row "
                       << engine::kFirstRow + int(first) / width;
  if (plain.status == 0) {
    EXPECT_EQ(drawn, plain.area.size());
  }
}

// Side-by-side runs that cut a repeating run short end where the plain run
// ends, at the largest pass count (Detail 770, 769 passes): a grid of columns
// through and around each set, with points inside (whose runs settle into
// cycles and are cut), on the edge and outside.
template <class Plain, class Fast, Form F>
void compare_columns(const maps::Pivot& c) {
  constexpr int kCount = 61, kPasses = 769;
  float rows[kCount];
  for (int j = 0; j < kCount; ++j) rows[j] = -1.5f + 0.05f * float(j);
  for (int i = 0; i <= 60; ++i) {
    const float x = -2.0f + 0.05f * float(i);
    int ends[kCount];
    side_by_side::run_column<Fast, F>(x, rows, kCount, c, kPasses, ends);
    for (int j = 0; j < kCount; ++j)
      ASSERT_EQ(ends[j], (maps::run<Plain, F>(x, rows[j], c, kPasses)))
          << "column x " << x << ", row y " << rows[j];
  }
}

TEST(SideBySide, CutRunsEndWhereThePlainRunsEnd) {
  const maps::Pivot julia{-0.12f, 0.74f}, none{0.0f, 0.0f};
  compare_columns<maps::Quad, maps::Quad, Form::Julia>(julia);
  compare_columns<maps::Quad, maps::Quad, Form::Plane>(none);
  compare_columns<maps::Lambda, maps::Lambda, Form::Julia>({0.85f, 0.6f});
  compare_columns<maps::Lambda, maps::Lambda, Form::Plane>(none);
  compare_columns<maps::Phoenix, maps::Phoenix, Form::Julia>({0.56667f, -0.5f});
  compare_columns<maps::Phoenix, maps::Phoenix, Form::Plane>(none);
  compare_columns<maps::CosSq, maps::CosSqGuarded<>, Form::Julia>(julia);
  compare_columns<maps::CosSq, maps::CosSqGuarded<>, Form::Plane>(none);
  compare_columns<maps::CoshSq, maps::CoshSqGuarded<>, Form::Julia>(julia);
  compare_columns<maps::CoshSq, maps::CoshSqGuarded<>, Form::Plane>(none);
}

std::vector<Param> params() {
  const struct {
    MapKind map;
    const char* name;
  } maps[] = {{MapKind::Quad, "Quad"},
              {MapKind::Lambda, "Lambda"},
              {MapKind::Phoenix, "Phoenix"},
              {MapKind::CosSq, "CosSq"},
              {MapKind::CoshSq, "CoshSq"}};
  std::vector<Param> out;
  for (const auto& m : maps)
    for (Form f : {Form::Julia, Form::Plane})
      for (const Case& c : kCases) out.push_back({m.map, f, m.name, &c});
  return out;
}

INSTANTIATE_TEST_SUITE_P(Engines, FastPath, ::testing::ValuesIn(params()), [](const auto& info) {
  return std::string(info.param.map_name) + (info.param.form == Form::Julia ? "Julia" : "Plane") +
         info.param.c->name;
});

}  // namespace

// Single-point runs of the five maps in both forms: exact orbits, the pass at
// which a run ends, and the boundary cases of the escape test.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engines/maps.h"

namespace {

using maps::Form;
using maps::MapKind;
using maps::Pivot;

// Runs single points through the maps and checks the stored orbit, the pass at which a run ends,
// and the rounding of a few sums. The map and form arrive as run-time values from the case tables,
// while the engine takes them as template arguments, so two layers of helpers choose the matching
// instance. The orbit helpers step the engine's start, goes_on and update by hand and record each
// z; the run helpers call maps::run and get only the pass number. The last two tests drive a State
// directly to reach roundings that the tables do not show.
struct Z {
  float x, y;
};

// The values z(0), z(1), ... of a run, as long as its passes go on (at most
// `passes` updates).
template <class Map, Form F>
std::vector<Z> orbit_of(float x, float y, Pivot c, int passes) {
  // Nothing is set here; start gives the state its first values and must come before any read of
  // it.
  typename Map::State s;
  // The word template is needed because Map is itself a template parameter; without it the
  // compiler would read the < as less-than.
  Map::template start<F>(s, x, y);
  std::vector<Z> out{{s.zx, s.zy}};
  // The test comes before each update, as in a run, so the value that ends a run is still recorded
  // as the last one. The result has passes + 1 values, or fewer if the run ended early.
  for (int k = 0; k < passes && maps::goes_on<F>(s); ++k) {
    Map::template update<F>(s, c);
    out.push_back({s.zx, s.zy});
  }
  return out;
}

template <Form F>
std::vector<Z> orbit_form(MapKind m, float x, float y, Pivot c, int passes) {
  switch (m) {
    case MapKind::Quad: return orbit_of<maps::Quad, F>(x, y, c, passes);
    case MapKind::Lambda: return orbit_of<maps::Lambda, F>(x, y, c, passes);
    case MapKind::Phoenix: return orbit_of<maps::Phoenix, F>(x, y, c, passes);
    case MapKind::CosSq: return orbit_of<maps::CosSq, F>(x, y, c, passes);
    case MapKind::CoshSq: return orbit_of<maps::CoshSq, F>(x, y, c, passes);
  }
  // Reached only for a kind outside the five; the empty orbit then fails the size check of the
  // calling test.
  return {};
}

// Turns the run-time form into a template argument; any form other than Julia is taken as Plane.
std::vector<Z> orbit(MapKind m, Form f, float x, float y, Pivot c, int passes) {
  return f == Form::Julia ? orbit_form<Form::Julia>(m, x, y, c, passes)
                          : orbit_form<Form::Plane>(m, x, y, c, passes);
}

template <Form F>
int run_form(MapKind m, float x, float y, Pivot c, int n) {
  switch (m) {
    case MapKind::Quad: return maps::run<maps::Quad, F>(x, y, c, n);
    case MapKind::Lambda: return maps::run<maps::Lambda, F>(x, y, c, n);
    case MapKind::Phoenix: return maps::run<maps::Phoenix, F>(x, y, c, n);
    case MapKind::CosSq: return maps::run<maps::CosSq, F>(x, y, c, n);
    case MapKind::CoshSq: return maps::run<maps::CoshSq, F>(x, y, c, n);
  }
  // No table expects -1, since the lowest pass number is 1, so an unhandled kind shows up as a
  // failure.
  return -1;
}

int run(MapKind m, Form f, float x, float y, Pivot c, int n) {
  return f == Form::Julia ? run_form<Form::Julia>(m, x, y, c, n)
                          : run_form<Form::Plane>(m, x, y, c, n);
}

// --- exact orbits -----------------------------------------------------------

struct OrbitCase {
  const char* what;
  MapKind map;
  Form form;
  float x, y;  // the pixel's plane point
  Pivot c;     // Julia constant
  // Must hold at least z(0), because the number of passes is taken as its size less one.
  std::vector<Z> expected;  // z(0), z(1), ...
};

class ExactOrbit : public ::testing::TestWithParam<OrbitCase> {};

TEST_P(ExactOrbit, MatchesEveryStoredValue) {
  const OrbitCase& k = GetParam();
  // Asks for just enough updates to fill the table. The check therefore shows that the run lasted
  // this long, not that it ended there; RunEnd covers the end.
  const auto got = orbit(k.map, k.form, k.x, k.y, k.c, int(k.expected.size()) - 1);
  // A run that escapes too early gives fewer values, and stopping here keeps the loop from reading
  // past the end of either vector.
  ASSERT_EQ(got.size(), k.expected.size()) << k.what;
  for (size_t n = 0; n < got.size(); ++n) {
    // Equality can be exact because the expected numbers are binary fractions that a float holds
    // without rounding.
    EXPECT_EQ(got[n].x, k.expected[n].x) << k.what << " z(" << n << ").x";
    EXPECT_EQ(got[n].y, k.expected[n].y) << k.what << " z(" << n << ").y";
  }
}

// In the plane form the pixel is the constant, so the pivot is left empty: the quadratic and
// Phoenix maps then start at 0 and the Lambda map at 0.5. Lambda at 8 gives 8 * 0.5 * 0.5 = 2,
// then 8 * 2 * (1 - 2) = -16. Phoenix adds q times the value before the current one: with p = -1
// and q = 0.5, z(2) = 0 and z(1) = -1 give z(3) = 0 - 1 - 0.5 = -1.5.
INSTANTIATE_TEST_SUITE_P(
    Maps, ExactOrbit,
    ::testing::Values(
        OrbitCase{"quad plane c=-2", MapKind::Quad, Form::Plane, -2, 0, {}, {{0, 0}, {-2, 0}, {2, 0}, {2, 0}, {2, 0}}},
        OrbitCase{"quad plane c=1", MapKind::Quad, Form::Plane, 1, 0, {}, {{0, 0}, {1, 0}, {2, 0}, {5, 0}}},
        OrbitCase{"quad plane c=i", MapKind::Quad, Form::Plane, 0, 1, {},
                  {{0, 0}, {0, 1}, {-1, 1}, {0, -1}, {-1, 1}, {0, -1}}},
        OrbitCase{"quad julia 1.5", MapKind::Quad, Form::Julia, 1.5f, 0, {0, 0}, {{1.5f, 0}, {2.25f, 0}}},
        OrbitCase{"lambda julia i, start i", MapKind::Lambda, Form::Julia, 0, 1, {0, 1}, {{0, 1}, {-1, 1}, {-3, -1}}},
        OrbitCase{"lambda julia 1, start 0.5", MapKind::Lambda, Form::Julia, 0.5f, 0, {1, 0},
                  {{0.5f, 0}, {0.25f, 0}, {0.1875f, 0}, {0.15234375f, 0}}},
        OrbitCase{"lambda plane 1+i", MapKind::Lambda, Form::Plane, 1, 1, {},
                  {{0.5f, 0}, {0.25f, 0.25f}, {0.125f, 0.375f}, {-0.03125f, 0.53125f},
                   {-0.314453125f, 0.814453125f}}},
        OrbitCase{"lambda plane 4i", MapKind::Lambda, Form::Plane, 0, 4, {}, {{0.5f, 0}, {0, 1}, {-4, 4}}},
        OrbitCase{"lambda plane 8", MapKind::Lambda, Form::Plane, 8, 0, {}, {{0.5f, 0}, {2, 0}, {-16, 0}}},
        OrbitCase{"lambda plane 4", MapKind::Lambda, Form::Plane, 4, 0, {}, {{0.5f, 0}, {1, 0}, {0, 0}, {0, 0}}},
        OrbitCase{"phoenix julia (0,0.5), start 0.5i", MapKind::Phoenix, Form::Julia, 0, 0.5f, {0, 0.5f},
                  {{0, 0.5f}, {-0.25f, 0}, {0.0625f, 0.25f}, {-0.18359375f, 0.03125f},
                   {0.0639801025390625f, 0.113525390625f}}},
        OrbitCase{"phoenix julia (0,1), start 0.5", MapKind::Phoenix, Form::Julia, 0.5f, 0, {0, 1},
                  {{0.5f, 0}, {0.25f, 0}, {0.5625f, 0}, {0.56640625f, 0}, {0.8833160400390625f, 0}}},
        OrbitCase{"phoenix plane p=-1 q=0.5", MapKind::Phoenix, Form::Plane, -1, 0.5f, {},
                  {{0, 0}, {-1, 0}, {0, 0}, {-1.5f, 0}, {1.25f, 0}, {-0.1875f, 0}, {-0.33984375f, 0}}},
        OrbitCase{"phoenix plane p=-2 q=0", MapKind::Phoenix, Form::Plane, -2, 0, {},
                  {{0, 0}, {-2, 0}, {2, 0}, {2, 0}, {2, 0}}},
        OrbitCase{"cos-square plane c=1 pass 1", MapKind::CosSq, Form::Plane, 1, 0, {}, {{0, 0}, {2, 0}}},
        OrbitCase{"cosh-square plane c=1 pass 1", MapKind::CoshSq, Form::Plane, 1, 0, {}, {{0, 0}, {2, 0}}}));

// --- orbits of the cosine maps (known to six decimals) ----------------------

struct ApproxCase {
  const char* what;
  MapKind map;
  Form form;
  float x, y;
  Pivot c;
  std::vector<Z> expected;
};

class ApproxOrbit : public ::testing::TestWithParam<ApproxCase> {};

TEST_P(ApproxOrbit, MatchesToSixDecimals) {
  const ApproxCase& k = GetParam();
  const auto got = orbit(k.map, k.form, k.x, k.y, k.c, int(k.expected.size()) - 1);
  ASSERT_EQ(got.size(), k.expected.size()) << k.what;
  for (size_t n = 0; n < got.size(); ++n) {
    // Near 15.154116 neighbouring floats are about 9.5e-7 apart, so this tolerance allows a single
    // float step there; for smaller values it allows more steps.
    EXPECT_NEAR(got[n].x, k.expected[n].x, 1e-6) << k.what << " z(" << n << ").x";
    EXPECT_NEAR(got[n].y, k.expected[n].y, 1e-6) << k.what << " z(" << n << ").y";
  }
}

// On the real axis the function is squared after it is taken, not its argument: for c = 1, z(1) =
// 1 + 1 = 2 and the cosine map goes on to cos(2) squared + 1 = 1.173178.
INSTANTIATE_TEST_SUITE_P(
    CosineMaps, ApproxOrbit,
    ::testing::Values(
        ApproxCase{"cos plane c=1", MapKind::CosSq, Form::Plane, 1, 0, {},
                   {{0, 0}, {2, 0}, {1.173178f, 0}, {1.149942f, 0}}},
        ApproxCase{"cosh plane c=1", MapKind::CoshSq, Form::Plane, 1, 0, {},
                   {{0, 0}, {2, 0}, {15.154116f, 0}}},
        ApproxCase{"cos plane c=0", MapKind::CosSq, Form::Plane, 0, 0, {},
                   {{0, 0}, {1, 0}, {0.291927f, 0}, {0.917172f, 0}}},
        ApproxCase{"cosh plane c=0", MapKind::CoshSq, Form::Plane, 0, 0, {}, {{0, 0}, {1, 0}, {2.381098f, 0}}},
        ApproxCase{"cos julia 0.5", MapKind::CosSq, Form::Julia, 0.5f, 0, {0, 0}, {{0.5f, 0}, {0.770151f, 0}}},
        ApproxCase{"cosh julia 0.5", MapKind::CoshSq, Form::Julia, 0.5f, 0, {0, 0}, {{0.5f, 0}, {1.271540f, 0}}},
        ApproxCase{"cos julia 0.5+0.5i", MapKind::CosSq, Form::Julia, 0.5f, 0.5f, {0, 0},
                   {{0.5f, 0.5f}, {0.916865f, -0.494449f}}},
        ApproxCase{"cosh julia 0.5+0.5i", MapKind::CoshSq, Form::Julia, 0.5f, 0.5f, {0, 0},
                   {{0.5f, 0.5f}, {0.916865f, -0.494449f}}}));

// --- the pass at which a run ends -------------------------------------------

struct EndCase {
  const char* what;
  MapKind map;
  Form form;
  float x, y;
  Pivot c;
  int n;          // pass bound
  // Counted from 1: the pass whose test stopped the run, or n + 1 when all n passes went through.
  // A bound of 0 or less gives 1.
  int expected;   // L
};

class RunEnd : public ::testing::TestWithParam<EndCase> {};

TEST_P(RunEnd, EndsAtExpectedPass) {
  const EndCase& k = GetParam();
  EXPECT_EQ(run(k.map, k.form, k.x, k.y, k.c, k.n), k.expected) << k.what;
}

// With this bound, an expected N + 1 = 48 marks a point that never escaped.
constexpr int N = 47;  // Detail 48

// The forms differ when the squared size is exactly 4: Julia ends there, the plane form goes on.
// So the quadratic map with c = -2 from 0 ends at pass 2 in the Julia form, as z(1) = -2, but
// lasts all passes in the plane form. For the plane c = 1 the orbit 0, 1, 2, 5 passes the test at
// 2 and ends at pass 4. Phoenix ignores q in its first update, because the value before z(0)
// counts as 0; p = 2.5 thus ends at pass 2 whatever q is.
INSTANTIATE_TEST_SUITE_P(
    Maps, RunEnd,
    ::testing::Values(
        // No pass at all when the bound is 0 or less.
        EndCase{"no pass, n=0", MapKind::Quad, Form::Julia, 9, 9, {}, 0, 1},
        EndCase{"no pass, n=-32769", MapKind::CosSq, Form::Plane, 0, 0, {}, -32769, 1},
        // Quadratic map.
        EndCase{"quad plane c=0", MapKind::Quad, Form::Plane, 0, 0, {}, N, N + 1},
        EndCase{"quad plane c=-2 on the bound", MapKind::Quad, Form::Plane, -2, 0, {}, N, N + 1},
        EndCase{"quad plane c=1", MapKind::Quad, Form::Plane, 1, 0, {}, N, 4},
        EndCase{"quad plane c=i", MapKind::Quad, Form::Plane, 0, 1, {}, N, N + 1},
        EndCase{"quad plane c=3 never at pass 1", MapKind::Quad, Form::Plane, 3, 0, {}, N, 2},
        EndCase{"quad julia 0.5+0.5i", MapKind::Quad, Form::Julia, 0.5f, 0.5f, {0, 0}, N, N + 1},
        EndCase{"quad julia 1", MapKind::Quad, Form::Julia, 1, 0, {0, 0}, N, N + 1},
        EndCase{"quad julia 1.5", MapKind::Quad, Form::Julia, 1.5f, 0, {0, 0}, N, 2},
        EndCase{"quad julia 2 on the bound", MapKind::Quad, Form::Julia, 2, 0, {0, 0}, N, 1},
        EndCase{"quad julia 2i on the bound", MapKind::Quad, Form::Julia, 0, 2, {0, 0}, N, 1},
        EndCase{"quad julia c=-2 start 0", MapKind::Quad, Form::Julia, 0, 0, {-2, 0}, N, 2},
        EndCase{"quad plane c=-2 bound 1", MapKind::Quad, Form::Plane, -2, 0, {}, 1, 2},
        // Lambda map.
        EndCase{"lambda julia i start i", MapKind::Lambda, Form::Julia, 0, 1, {0, 1}, N, 3},
        EndCase{"lambda julia pivot 0", MapKind::Lambda, Form::Julia, 1.9f, 0.5f, {0, 0}, N, N + 1},
        EndCase{"lambda julia 2 on the bound", MapKind::Lambda, Form::Julia, 2, 0, {0, 0}, N, 1},
        EndCase{"lambda julia 2i on the bound", MapKind::Lambda, Form::Julia, 0, 2, {0, 0}, N, 1},
        EndCase{"lambda plane 4i", MapKind::Lambda, Form::Plane, 0, 4, {}, N, 3},
        EndCase{"lambda plane 8 on the bound", MapKind::Lambda, Form::Plane, 8, 0, {}, N, 3},
        EndCase{"lambda plane 2", MapKind::Lambda, Form::Plane, 2, 0, {}, N, N + 1},
        EndCase{"lambda plane 4", MapKind::Lambda, Form::Plane, 4, 0, {}, N, N + 1},
        // Phoenix map.
        EndCase{"phoenix plane p=-2 on the bound", MapKind::Phoenix, Form::Plane, -2, 0, {}, N, N + 1},
        EndCase{"phoenix julia p=-2 start 0", MapKind::Phoenix, Form::Julia, 0, 0, {-2, 0}, N, 2},
        EndCase{"phoenix julia 2 on the bound", MapKind::Phoenix, Form::Julia, 2, 0, {0, 0}, N, 1},
        EndCase{"phoenix plane p=2.5, any q", MapKind::Phoenix, Form::Plane, 2.5f, -3, {}, N, 2},
        EndCase{"phoenix plane p=-3, any q", MapKind::Phoenix, Form::Plane, -3, 4, {}, N, 2},
        // Cosine-square maps.
        EndCase{"cos julia 2", MapKind::CosSq, Form::Julia, 2, 0, {0, 0}, N, 1},
        EndCase{"cos julia 2i", MapKind::CosSq, Form::Julia, 0, 2, {0, 0}, N, 1},
        EndCase{"cosh julia 2", MapKind::CoshSq, Form::Julia, 2, 0, {0, 0}, N, 1},
        EndCase{"cosh julia 2i", MapKind::CoshSq, Form::Julia, 0, 2, {0, 0}, N, 1},
        EndCase{"cos plane c=1 on the bound", MapKind::CosSq, Form::Plane, 1, 0, {}, N, N + 1},
        EndCase{"cosh plane c=1", MapKind::CoshSq, Form::Plane, 1, 0, {}, N, 3},
        EndCase{"cos julia c=1 start 0", MapKind::CosSq, Form::Julia, 0, 0, {1, 0}, N, 2},
        EndCase{"cosh julia c=1 start 0", MapKind::CoshSq, Form::Julia, 0, 0, {1, 0}, N, 2},
        EndCase{"cos plane c=0", MapKind::CosSq, Form::Plane, 0, 0, {}, N, N + 1},
        EndCase{"cosh plane c=0", MapKind::CoshSq, Form::Plane, 0, 0, {}, N, 3},
        // A huge pivot is never used when every run ends at pass 1.
        EndCase{"cos julia huge pivot", MapKind::CosSq, Form::Julia, 3, 0, {1e30f, 1e30f}, N, 1}));

// --- the order of evaluation ------------------------------------------------

// ZX*ZY is kept unrounded through the doubling in the Julia form of the
// quadratic map, but rounded to T first in the parameter-plane form: with
// ZX = ZY = 1 + 2^-23 the dropped 2^-46 is all that survives the cancellation.
TEST(QuadNumbers, JuliaKeepsProductUnroundedPlaneRoundsIt) {
  // The next float above 1. Its square, 1 + 2^-22 + 2^-46, needs 47 significant bits, while a
  // float has 24.
  const float one_up = 1.0f + std::ldexp(1.0f, -23);
  // Exactly minus twice the square after rounding to float, so only the part lost in rounding can
  // remain in the sum.
  const float cancel = -(2.0f + std::ldexp(1.0f, -21));

  maps::Quad::State j;
  maps::Quad::start<Form::Julia>(j, one_up, one_up);
  ASSERT_TRUE(maps::goes_on<Form::Julia>(j));
  maps::Quad::update<Form::Julia>(j, Pivot{0, cancel});
  // The doubling turns the kept 2^-46 into 2^-45.
  EXPECT_EQ(j.zy, std::ldexp(1.0f, -45));

  maps::Quad::State p;
  // Here the pixel supplies the constant, so cancel goes in as y and update later gets an empty
  // pivot.
  maps::Quad::start<Form::Plane>(p, 0, cancel);
  // Set after start, which puts z at 0 in this form and would overwrite values stored earlier.
  p.zx = one_up;
  p.zy = one_up;
  ASSERT_TRUE(maps::goes_on<Form::Plane>(p));
  maps::Quad::update<Form::Plane>(p, Pivot{});
  EXPECT_EQ(p.zy, 0.0f);
}

// The escape sum is compared unrounded: X2 = 4 - 2^-21 plus a Y2 of about
// 7 * 2^-24 is below 4 but would round to 4.0 in single precision.
TEST(EscapeTest, SumIsNotRoundedToSingle) {
  // The largest float below 2; its square, rounded to float, is 4 - 2^-21.
  const float zx = 2.0f - std::ldexp(1.0f, -23);
  // The square of this is about 7 * 2^-24, just short of the 8 * 2^-24 that is missing from 4.
  const float zy = float(std::sqrt(7.0) / 4096.0);
  maps::Quad::State s;
  // The Julia form is needed here: it stops at exactly 4, so a rounded sum would end the run. The
  // plane form goes on at 4 and could not show the difference.
  maps::Quad::start<Form::Julia>(s, zx, zy);
  ASSERT_TRUE(maps::goes_on<Form::Julia>(s));
  ASSERT_EQ(s.x2, 4.0f - std::ldexp(1.0f, -21));
  // The true sum is about 4 - 2^-24, and floats just below 4 are 2^-22 apart, so as a float it
  // becomes 4. This confirms that the inputs really separate the two ways of comparing.
  ASSERT_EQ(s.x2 + s.y2, 4.0f);  // what a rounded sum would see
}

}  // namespace

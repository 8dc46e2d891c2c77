// Our sine, cosine, sinh and cosh (engines/trig.h) against the C library's on
// a dense sample of the floats the cosine maps pass them (every argument is a
// float in [-2, 2]), and the guarded update of both cosine maps against the
// reference update: the same stored A, B, ZY and ZX, bit for bit.
// bench/trig_exhaustive checks the functions on every float of [-2, 2].
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engines/maps.h"
#include "engines/trig.h"

namespace {

using maps::Form;
using maps::Pivot;

uint32_t bits_of(float f) {
  uint32_t b;
  std::memcpy(&b, &f, sizeof b);
  return b;
}

float float_of(uint32_t b) {
  float f;
  std::memcpy(&f, &b, sizeof f);
  return f;
}

// The sample: every 509th float of [0, 2] and its negative, runs of
// consecutive floats where the reductions change (pi/4, pi/2, the table's
// steps k/4 and the midpoints between them, 2) and at both ends of the
// exponent range, the zeros and the smallest denormals.
std::vector<float> sample() {
  std::vector<float> xs;
  const uint32_t two = bits_of(2.0f);
  for (uint32_t b = 0; b <= two; b += 509) xs.push_back(float_of(b));
  std::vector<float> centres = {0.78539816f, 1.5707964f, 2.0f, 1.0e-30f, 1.0e-10f, 0.5f, 1.0f};
  for (int k = 1; k <= 8; ++k) {
    centres.push_back(float(k) / 4);
    centres.push_back((float(k) - 0.5f) / 4);
  }
  for (float c : centres) {
    const uint32_t b = bits_of(c);
    for (uint32_t d = b - 300; d <= b + 300; ++d)
      if (d <= two) xs.push_back(float_of(d));
  }
  for (uint32_t b = 0; b < 300; ++b) xs.push_back(float_of(b));
  const size_t positive = xs.size();
  for (size_t i = 0; i < positive; ++i) xs.push_back(-xs[i]);
  return xs;
}

TEST(OwnFunctions, WithinTwoUlpOfTheLibraryOnADenseSample) {
  const char* names[] = {"cos", "sin", "cosh", "sinh"};
  double worst[4] = {};
  float worst_at[4] = {};
  for (float x : sample()) {
    const trig::Four own = trig::own_four(x);
    const trig::Four lib = trig::library_four(x);
    const trig::ext o[] = {own.cos, own.sin, own.cosh, own.sinh};
    const trig::ext l[] = {lib.cos, lib.sin, lib.cosh, lib.sinh};
    for (int f = 0; f < 4; ++f) {
      const double d = trig::ulps(o[f], l[f]);
      if (d > worst[f]) {
        worst[f] = d;
        worst_at[f] = x;
      }
    }
  }
  for (int f = 0; f < 4; ++f)
    EXPECT_LE(worst[f], 2.0) << names[f] << " at " << std::hexfloat << worst_at[f];
}

// Zero arguments give exactly the library's values, the signs of the zeros
// of sine and sinh included (a zero product B keeps its sign through them).
TEST(OwnFunctions, ZerosKeepTheirSign) {
  for (float x : {0.0f, -0.0f}) {
    const trig::Four own = trig::own_four(x);
    const trig::Four lib = trig::library_four(x);
    EXPECT_EQ(own.cos, 1.0L);
    EXPECT_EQ(own.cosh, 1.0L);
    EXPECT_EQ(own.sin, 0.0L);
    EXPECT_EQ(own.sinh, 0.0L);
    EXPECT_EQ(std::signbit(own.sin), std::signbit(x));
    EXPECT_EQ(std::signbit(own.sinh), std::signbit(x));
    EXPECT_EQ(std::signbit(lib.sin), std::signbit(x));
    EXPECT_EQ(std::signbit(lib.sinh), std::signbit(x));
  }
}

// --- the guarded update -----------------------------------------------------

struct Stored {
  uint32_t a, b, zx, zy;
  bool operator==(const Stored&) const = default;
};

// One update of a cosine map from (zx, zy) with the constant c (the pivot in
// the Julia form, CX + i CY in the parameter-plane form).
template <class Map, Form F>
Stored one_update(float zx, float zy, Pivot c) {
  typename Map::State s{};
  s.zx = zx;
  s.zy = zy;
  s.cx = c.x;
  s.cy = c.y;
  Map::template update<F>(s, c);
  return {bits_of(s.a), bits_of(s.b), bits_of(s.zx), bits_of(s.zy)};
}

std::string where(float zx, float zy, Pivot c) {
  char text[160];
  std::snprintf(text, sizeof text, "at z = %a %+ai, c = %a %+ai", double(zx), double(zy),
                double(c.x), double(c.y));
  return text;
}

// Every state of a grid over [-2, 2]^2 (with both zeros on the axes) and a
// few constants: the guarded update stores what the reference stores. With
// the guard's margin widened to 2^-16 most updates take the reference again,
// and the result must still be the same.
template <class Plain, template <int> class Guarded, Form F>
void compare_updates() {
  const Pivot constants[] = {{0, 0}, {-0.12f, 0.74f}, {1.0f, -0.0f}, {-1.75f, 0.03125f}};
  std::vector<float> axis = {0.0f, -0.0f, 2.0f, -2.0f};
  for (int k = 0; k <= 160; ++k) axis.push_back(-2.0f + float(k) * 0.025f + 1.0e-5f * float(k % 7));
  for (Pivot c : constants)
    for (float zx : axis)
      for (float zy : axis) {
        const Stored want = one_update<Plain, F>(zx, zy, c);
        ASSERT_EQ((one_update<Guarded<maps::kGuardBits>, F>(zx, zy, c)), want) << where(zx, zy, c);
        ASSERT_EQ((one_update<Guarded<16>, F>(zx, zy, c)), want) << "wide margin " << where(zx, zy, c);
      }
}

TEST(GuardedUpdate, StoresTheReferenceValuesBitForBit) {
  compare_updates<maps::CosSq, maps::CosSqGuarded, Form::Julia>();
  compare_updates<maps::CosSq, maps::CosSqGuarded, Form::Plane>();
  compare_updates<maps::CoshSq, maps::CoshSqGuarded, Form::Julia>();
  compare_updates<maps::CoshSq, maps::CoshSqGuarded, Form::Plane>();
}

// The widened margin of the test above does send many updates back to the
// reference (so that path is compared too), the guard's own margin rarely.
TEST(GuardedUpdate, WideMarginFallsBackOften) {
  int wide = 0, narrow = 0, count = 0;
  for (int i = 0; i <= 400; ++i)
    for (int j = 0; j <= 400; ++j, ++count) {
      const float u = -2.0f + 0.01f * float(i), w = -2.0f + 0.01f * float(j);
      const trig::ext a = trig::own_four(u).cos * trig::own_four(w).cosh;
      wide += !maps::settled<16>(a);
      narrow += !maps::settled<maps::kGuardBits>(a);
    }
  EXPECT_GT(wide, count / 1000);
  EXPECT_LT(narrow, 10);
}

// A run of many passes under the guard ends at the same pass as under the
// reference, for points inside, near and outside the sets.
TEST(GuardedUpdate, RunsEndAtTheSamePass) {
  for (int i = 0; i <= 40; ++i)
    for (int j = 0; j <= 40; ++j) {
      const float x = -1.6f + 0.08f * float(i), y = -1.6f + 0.08f * float(j);
      const Pivot c{-0.12f, 0.74f};
      EXPECT_EQ((maps::run<maps::CosSqGuarded<>, Form::Plane>(x, y, c, 199)),
                (maps::run<maps::CosSq, Form::Plane>(x, y, c, 199)))
          << where(x, y, c);
      EXPECT_EQ((maps::run<maps::CoshSqGuarded<>, Form::Julia>(x, y, c, 199)),
                (maps::run<maps::CoshSq, Form::Julia>(x, y, c, 199)))
          << where(x, y, c);
    }
}

}  // namespace

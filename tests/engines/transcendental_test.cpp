// The cosine maps take the sine and cosine of one argument; the compiler
// turns such a pair into one sincosl call. This checks that sincosl gives the
// same extended-precision values as sinl and cosl, densely over the
// arguments the maps use (every argument is a float in [-2, 2]).
#include <gtest/gtest.h>

#include <cmath>

namespace {

// Called through volatile pointers, so that the reference values really come
// from sinl and cosl and are not merged into sincosl themselves.
long double (*volatile g_sinl)(long double) = sinl;
long double (*volatile g_cosl)(long double) = cosl;
void (*volatile g_sincosl)(long double, long double*, long double*) = sincosl;

// Distance between two long doubles in units in the last place of the
// smaller magnitude (0 when equal).
long double ulps(long double a, long double b) {
  if (a == b) return 0;
  const long double m = std::fmin(std::fabs(a), std::fabs(b));
  return std::fabs(a - b) / (std::nextafter(m, INFINITY) - m);
}

void check(float x, long double* worst, float* worst_at) {
  long double s = 0, c = 0;
  g_sincosl(x, &s, &c);
  const long double d = std::fmax(ulps(s, g_sinl(x)), ulps(c, g_cosl(x)));
  if (d > *worst) {
    *worst = d;
    *worst_at = x;
  }
}

TEST(Transcendental, SinCosTogetherMatchSinAndCosWithinOneUlp) {
  long double worst = 0;
  float worst_at = 0;
  // An even grid over [-2, 2] ...
  constexpr int kSteps = 1 << 20;
  for (int k = 0; k <= kSteps; ++k) check(-2.0f + 4.0f * float(k) / float(kSteps), &worst, &worst_at);
  // ... every float in a run at the edges and round 1 ...
  for (float start : {-2.0f, 1.0f, 2.0f}) {
    float x = start;
    for (int k = 0; k < 20000; ++k) {
      check(x, &worst, &worst_at);
      x = std::nextafter(x, 0.0f);
    }
  }
  // ... and small arguments of every exponent, denormals too.
  for (int e = 0; e >= -149; --e) {
    const float x = std::ldexp(1.0f, e) * (e > -126 ? 1.3f : 1.0f);
    check(x, &worst, &worst_at);
    check(-x, &worst, &worst_at);
  }
  EXPECT_LE(worst, 1.0L) << "at " << worst_at;
}

}  // namespace

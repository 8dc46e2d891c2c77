// The five iteration maps of the engines, each in its Julia form and its
// parameter-plane form: the start step, the escape test and the update of one
// pixel's run, and the pass loop that runs them.
//
// Every stored value is a float. Each assignment is evaluated in long double
// (the x87 extended format) from the stored float operands, in the order and
// grouping written, and rounded once when it is stored (store()). The escape
// sum X2 + Y2 is formed in long double and compared unrounded.
#pragma once

#include <cmath>
#include <cstdint>

#include "engines/trig.h"

namespace maps {

using ext = long double;

// Rounds an extended-precision result once to the stored single precision.
inline float store(ext value) { return static_cast<float>(value); }

enum class MapKind { Quad, Lambda, Phoenix, CosSq, CoshSq };
enum class Form { Julia, Plane };

// The map's constant in the Julia form (XPivot, YPivot); unused in the
// parameter-plane form, where the constant is the pixel's plane point.
struct Pivot {
  float x = 0.0f;
  float y = 0.0f;
};

constexpr ext kEscapeBound = 4.0f;

// The square of a stored float, rounded once to float. The product of two
// floats is exact in long double, so this is the correctly rounded float
// square; the compiler forms it with one SSE multiply.
inline float square(float v) { return store(ext(v) * ext(v)); }

// The same value formed on the x87 unit (the empty asm hides that the operand
// is a widened float): an exact long double product, rounded once by the
// store. It differs only in cost: an SSE multiply whose result underflows
// (squares below 2^-126, common where runs converge to 0) takes a slow
// microcode assist, the x87 store does not.
inline float square_on_x87(float v) {
  ext e = v;
  __asm__("" : "+t"(e));
  return store(e * e);
}

// The escape test made first in every pass: X2 := ZX*ZX and Y2 := ZY*ZY,
// each stored; true while the run goes on (Julia: sum below 4, parameter
// plane: sum at most 4). kOnX87 forms the same squares with square_on_x87.
template <Form F, bool kOnX87 = false, class State>
inline bool goes_on(State& s) {
  if constexpr (kOnX87) {
    s.x2 = square_on_x87(s.zx);
    s.y2 = square_on_x87(s.zy);
  } else {
    s.x2 = square(s.zx);
    s.y2 = square(s.zy);
  }
  const ext sum = ext(s.x2) + ext(s.y2);
  if constexpr (F == Form::Julia) {
    return sum < kEscapeBound;
  } else {
    return sum <= kEscapeBound;
  }
}

// The start step shared by every map: the Julia form starts at the pixel's
// plane point; the parameter-plane form starts at (plane_zx, 0) and takes the
// pixel's plane point as its constant (CX, CY).
template <Form F, class State>
inline void start_at_pixel(State& s, float col_x, float row_y, float plane_zx) {
  if constexpr (F == Form::Julia) {
    s.zx = col_x;
    s.zy = row_y;
  } else {
    s.zx = plane_zx;
    s.zy = 0.0f;
    s.cx = col_x;
    s.cy = row_y;
  }
}

// z -> z^2 + c.
struct Quad {
  struct State {
    float zx, zy, x2, y2, t, cx, cy;
  };
  template <Form F>
  static void start(State& s, float col_x, float row_y) {
    start_at_pixel<F>(s, col_x, row_y, 0.0f);
  }
  template <Form F>
  static void update(State& s, const Pivot& c) {
    if constexpr (F == Form::Julia) {
      // ZY first, from the old ZX and ZY, with ZX*ZY kept unrounded.
      s.zy = store((ext(s.zx) * ext(s.zy)) * ext(2.0f) + ext(c.y));
      s.zx = store((ext(s.x2) - ext(s.y2)) + ext(c.x));
    } else {
      // ZX*ZY is rounded to T first, then doubled as T + T.
      s.t = store(ext(s.zx) * ext(s.zy));
      s.zx = store((ext(s.x2) - ext(s.y2)) + ext(s.cx));
      s.zy = store((ext(s.t) + ext(s.t)) + ext(s.cy));
    }
  }
};

// z -> lambda * z * (1 - z); A - iB = z(1 - z).
struct Lambda {
  struct State {
    float zx, zy, x2, y2, a, b, cx, cy;
  };
  template <Form F>
  static void start(State& s, float col_x, float row_y) {
    start_at_pixel<F>(s, col_x, row_y, 0.5f);
  }
  template <Form F>
  static void update(State& s, const Pivot& c) {
    s.a = store((ext(s.y2) - ext(s.x2)) + ext(s.zx));
    s.b = store((ext(s.zx) * ext(s.zy)) * ext(2.0f) - ext(s.zy));
    if constexpr (F == Form::Julia) {
      s.zy = store(ext(c.y) * ext(s.a) - ext(c.x) * ext(s.b));
      s.zx = store(ext(c.x) * ext(s.a) + ext(c.y) * ext(s.b));
    } else {
      s.zx = store(ext(s.cx) * ext(s.a) + ext(s.cy) * ext(s.b));
      s.zy = store(ext(s.cy) * ext(s.a) - ext(s.cx) * ext(s.b));
    }
  }
};

// z(n+1) = z(n)^2 + p + q z(n-1), with (XO, YO) = z(n-1). Julia: p, q are the
// pivot; parameter plane: p = CX, q = CY.
struct Phoenix {
  struct State {
    float zx, zy, x2, y2, xo, yo, xn, yn, cx, cy;
  };
  template <Form F>
  static void start(State& s, float col_x, float row_y) {
    start_at_pixel<F>(s, col_x, row_y, 0.0f);
    s.xo = 0.0f;
    s.yo = 0.0f;
  }
  template <Form F>
  static void update(State& s, const Pivot& c) {
    if constexpr (F == Form::Julia) {
      s.xn = store(((ext(c.y) * ext(s.xo) + ext(s.x2)) - ext(s.y2)) + ext(c.x));
      s.yn = store((ext(s.zx) * ext(s.zy)) * ext(2.0f) + ext(c.y) * ext(s.yo));
    } else {
      s.xn = store(((ext(s.x2) - ext(s.y2)) + ext(s.cx)) + ext(s.cy) * ext(s.xo));
      s.yn = store((ext(s.zx) * ext(s.zy)) * ext(2.0f) + ext(s.cy) * ext(s.yo));
    }
    s.xo = s.zx;
    s.zx = s.xn;
    s.yo = s.zy;
    s.zy = s.yn;
  }
};

// The end of the cosine-square update, from the stored A and B:
// ZY := Im c - (A*B)*2, then ZX := (A*A - B*B) + Re c.
template <Form F, class State>
inline void cos_square_finish(State& s, const Pivot& c) {
  float re_c = c.x;
  float im_c = c.y;
  if constexpr (F == Form::Plane) {
    re_c = s.cx;
    im_c = s.cy;
  }
  s.zy = store(ext(im_c) - (ext(s.a) * ext(s.b)) * ext(2.0f));
  s.zx = store((ext(s.a) * ext(s.a) - ext(s.b) * ext(s.b)) + ext(re_c));
}

// The shared update of the two cosine-square maps, with the C library's
// functions (the reference): given the arguments of the circular (u) and
// hyperbolic (w) functions, cosh w, cos u, A := cos u * cosh w, sinh w,
// sin u, B := sin u * sinh w; then the finish above.
template <Form F, class State>
inline void cos_square_update(State& s, float u, float w, const Pivot& c) {
  const ext ch = trig::library_cosh(ext(w));
  ext si, co;
  trig::library_sincos(ext(u), &si, &co);
  s.a = store(co * ch);
  const ext sh = trig::library_sinh(ext(w));
  s.b = store(si * sh);
  cos_square_finish<F>(s, c);
}

// The guard's margin: 2^-59 relative.
constexpr int kGuardBits = 59;

// True when every long double within 2^-bits relative of p rounds to the
// same float as p (the two ends below are formed and rounded exactly as a
// stored product is: 1 +- 2^-bits is exact in long double).
template <int Bits>
inline bool settled(ext p) {
  static_assert(Bits >= 1 && Bits <= 63);
  constexpr ext kLow = 1.0L - 1.0L / ext(1ULL << Bits);
  constexpr ext kHigh = 1.0L + 1.0L / ext(1ULL << Bits);
  return store(p * kLow) == store(p * kHigh);
}

// The same update with our own functions (trig.h), in the same order, where
// that gives the C library's stored A and B for certain; otherwise the pass
// is done again by the reference above.
//
// Why the guard proves equality. Let co, ch (and si, sh) be our values and
// CO, CH the library's. On every float argument in [-2, 2] each of ours is
// within K units in the last place of the library's value (measured over all
// of them by bench/trig_exhaustive: K = 2). An ulp of a long double v is at
// most 2^-63 |v|, so CO * CH = co * ch * (1 + e1)(1 + e2) with
// |e1|, |e2| <= K 2^-63 (1 + tiny). Our product p = round64(co * ch) is
// co * ch * (1 + e3), |e3| <= 2^-64. So the library's exact product is
// p (1 + d) with |d| <= 2K 2^-63 + 2^-64 + tiny, which is below 2^-59 for
// every K up to 7. The reference stores float(round64(CO * CH)); both
// roundings are monotone, so that float lies between the floats stored from
// round64(p (1 - 2^-59)) and round64(p (1 + 2^-59)). When those two are the
// same float, it is the library's A, and ours, float(p), lies between them
// too. The same holds for B. A zero product needs a zero argument, where both
// sides give the same signed zero (tested). ZY and ZX are then formed from
// the same A and B by the same finish. Arguments outside [-2, 2] never come
// (the escape test let the pass go on), but would take the reference too.
template <int Bits, Form F, class State>
inline void cos_square_update_guarded(State& s, float u, float w, const Pivot& c) {
  if (u == 0.0f && w == 0.0f) {
    // The first pass of every run of the parameter plane: cos 0 = cosh 0 = 1
    // and sin and sinh of a signed zero are that zero, in the library as in
    // ours, so A = 1 and B is the product of the two zeros.
    s.a = store(ext(1.0f));
    s.b = store(ext(u) * ext(w));
    cos_square_finish<F>(s, c);
    return;
  }
  if (__builtin_fabsf(u) <= 2.0f && __builtin_fabsf(w) <= 2.0f) {
    // Each pair shares its reduction; the values then come in the map's
    // order: cosh w, cos u, A, sinh w, sin u, B.
    const trig::HyperbolicArg hy = trig::reduce_hyperbolic(w);
    const trig::CircularArg ci = trig::reduce_circular(u);
    const ext ch = trig::cosh_of(hy);
    const ext co = trig::cos_of(ci);
    const ext pa = co * ch;
    const ext sh = trig::sinh_of(hy);
    const ext si = trig::sin_of(ci);
    const ext pb = si * sh;
    if (settled<Bits>(pa) && settled<Bits>(pb)) {
      s.a = store(pa);
      s.b = store(pb);
      cos_square_finish<F>(s, c);
      return;
    }
  }
  cos_square_update<F>(s, u, w, c);
}

// The two cosine maps: z -> cos(z)^2 + c, and with kExchanged
// z -> cosh(conj z)^2 + c, the same update with the real and imaginary parts
// exchanged in the function arguments. Bits 0 takes the reference update (the
// C library's functions); any other Bits our own functions under the guard
// with the margin 2^-Bits: the same runs, pass for pass and value for value
// (a test widens the margin so that most passes take the reference).
template <bool kExchanged, int Bits>
struct Cosine {
  struct State {
    float zx, zy, x2, y2, a, b, cx, cy;
  };
  template <Form F>
  static void start(State& s, float col_x, float row_y) {
    start_at_pixel<F>(s, col_x, row_y, 0.0f);
  }
  template <Form F>
  static void update(State& s, const Pivot& c) {
    const float u = kExchanged ? s.zy : s.zx;
    const float w = kExchanged ? s.zx : s.zy;
    if constexpr (Bits == 0)
      cos_square_update<F>(s, u, w, c);
    else
      cos_square_update_guarded<Bits, F>(s, u, w, c);
  }
};
using CosSq = Cosine<false, 0>;
using CoshSq = Cosine<true, 0>;
template <int Bits = kGuardBits>
using CosSqGuarded = Cosine<false, Bits>;
template <int Bits = kGuardBits>
using CoshSqGuarded = Cosine<true, Bits>;

// One pixel's run: the start step, then passes L = 1..n, each the escape test
// and, while the run goes on, the update. Returns the L at which the run
// ended: the first failing pass, or n + 1 (1 when n <= 0).
template <class Map, Form F>
inline int run(float col_x, float row_y, const Pivot& c, int n) {
  typename Map::State s;
  Map::template start<F>(s, col_x, row_y);
  int pass = 1;
  while (pass <= n) {
    if (!goes_on<F>(s)) break;
    Map::template update<F>(s, c);
    ++pass;
  }
  return pass;
}

}  // namespace maps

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

// The escape test made first in every pass: X2 := ZX*ZX and Y2 := ZY*ZY,
// each stored; true while the run goes on (Julia: sum below 4, parameter
// plane: sum at most 4).
template <Form F, class State>
inline bool goes_on(State& s) {
  s.x2 = store(ext(s.zx) * ext(s.zx));
  s.y2 = store(ext(s.zy) * ext(s.zy));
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

// The four functions of the cosine maps, in extended precision.
inline ext ext_cos(ext v) { return cosl(v); }
inline ext ext_sin(ext v) { return sinl(v); }
inline ext ext_cosh(ext v) { return coshl(v); }
inline ext ext_sinh(ext v) { return sinhl(v); }

// The shared update of the two cosine-square maps: given the arguments of the
// circular (u) and hyperbolic (w) functions, A := cos u * cosh w and
// B := sin u * sinh w, then ZY := Im c - (A*B)*2 and ZX := (A*A - B*B) + Re c.
template <Form F, class State>
inline void cos_square_update(State& s, float u, float w, const Pivot& c) {
  float re_c = c.x;
  float im_c = c.y;
  if constexpr (F == Form::Plane) {
    re_c = s.cx;
    im_c = s.cy;
  }
  const ext ch = ext_cosh(ext(w));
  const ext co = ext_cos(ext(u));
  s.a = store(co * ch);
  const ext sh = ext_sinh(ext(w));
  const ext si = ext_sin(ext(u));
  s.b = store(si * sh);
  s.zy = store(ext(im_c) - (ext(s.a) * ext(s.b)) * ext(2.0f));
  s.zx = store((ext(s.a) * ext(s.a) - ext(s.b) * ext(s.b)) + ext(re_c));
}

// z -> cos(z)^2 + c.
struct CosSq {
  struct State {
    float zx, zy, x2, y2, a, b, cx, cy;
  };
  template <Form F>
  static void start(State& s, float col_x, float row_y) {
    start_at_pixel<F>(s, col_x, row_y, 0.0f);
  }
  template <Form F>
  static void update(State& s, const Pivot& c) {
    cos_square_update<F>(s, s.zx, s.zy, c);
  }
};

// z -> cosh(conj z)^2 + c: the cosine-square update with the real and
// imaginary parts exchanged in the function arguments.
struct CoshSq {
  using State = CosSq::State;
  template <Form F>
  static void start(State& s, float col_x, float row_y) {
    CosSq::start<F>(s, col_x, row_y);
  }
  template <Form F>
  static void update(State& s, const Pivot& c) {
    cos_square_update<F>(s, s.zy, s.zx, c);
  }
};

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

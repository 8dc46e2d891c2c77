// Our own extended-precision sine, cosine, hyperbolic sine and cosine for the
// cosine maps. Every argument they get is a stored float of magnitude at most
// 2, so they take a float in [-2, 2] and nothing else. They are fast, not
// exact: on every such float each value is within a few units in the last
// place of the C library's (bench/trig_exhaustive checks all of them), and
// the maps use them only through a guard that proves the stored products
// equal the library's (maps.h).
//
// Each pair of functions of one argument shares one reduction: reduce_* does
// the argument reduction and the polynomial kernels, the *_of functions put
// one value together from it.
#pragma once

#include <cmath>

namespace trig {

using ext = long double;

// The C library's functions, in extended precision: the reference. The sine
// and cosine of one argument come from one sincosl call, as the compiler
// pairs them when it optimises.
inline ext library_cosh(ext v) { return coshl(v); }
inline ext library_sinh(ext v) { return sinhl(v); }
inline void library_sincos(ext v, ext* s, ext* c) { sincosl(v, s, c); }

// A value as the sum of two long doubles, the tail far below the head's last
// place.
struct HeadTail {
  ext head, tail;
};

// The constants below are printed by bench/trig_constants.py (mpmath): the
// polynomials are near-minimax fits, each coefficient rounded to long double.

// pi/2 = kHalfPi1 + kHalfPi2 + about -5.3e-40.
inline constexpr ext kHalfPi1 = 0xC90FDAA22168C235P-63L;
inline constexpr ext kHalfPi2 = -0xECE675D1FC8F8CBBP-129L;
// sin h = h - h z S(z), z = h^2, |h| <= pi/4: error 2^-66.6 relative.
inline constexpr ext kSinPoly[] = {0xAAAAAAAAAAAAAAAAP-66L,  -0x888888888888800BP-70L,
                                   0xD00D00D00CC9BE81P-76L,  -0xB8EF1D2A304A32CFP-82L,
                                   0xD7322A0961939A31P-89L,  -0xB090BF84DE581EA5P-96L,
                                   0xD58BE97D6645E71DP-104L};
// cos h = 1 - z C(z), |h| <= pi/4: error 2^-70.1 relative.
inline constexpr ext kCosPoly[] = {0x8000000000000000P-64L,  -0xAAAAAAAAAAAAAAA5P-68L,
                                   0xB60B60B60B609C2BP-73L,  -0xD00D00D00CACE804P-79L,
                                   0x93F27DBB3F5B8C7BP-85L,  -0x8F76C698A29BF997P-92L,
                                   0xC9C9EA298FCD54BCP-100L, -0xD585018BA53B518BP-108L};
// sinh r = r + r z SH(z), |r| <= 1/8: error 2^-73.6 relative.
inline constexpr ext kSinhPoly[] = {0xAAAAAAAAAAAAAAABP-66L, 0x8888888888888439P-70L,
                                    0xD00D00D00F28B1DCP-76L, 0xB8EF1CCA2255F600P-82L,
                                    0xD73FF718C6E93690P-89L};
// cosh r = 1 + z CH(z), |r| <= 1/8: error 2^-72.8 relative.
inline constexpr ext kCoshPoly[] = {0x8000000000000000P-64L, 0xAAAAAAAAAAAA9CA7P-68L,
                                    0xB60B60B60EE18B39P-73L, 0xD00D00331BB297D2P-79L,
                                    0x93FDB369D6ACF3D3P-85L};
// sinh(k/4) and cosh(k/4) for k = 0 .. 8.
inline constexpr HeadTail kQuarterSinhCosh[9][2] = {
    {{0.0L, 0.0L}, {0x8000000000000000P-63L, 0.0L}},
    {{0x815666CE84080F33P-65L, 0xE99BE7F91D557E56P-131L},
     {0x8405582E530A2F6EP-63L, 0xDE90399C8713A384P-128L}},
    {{0x8566807F31DCB652P-64L, -0xA876A89E5199DDB6P-129L},
     {0x90560C3157468323P-63L, -0xFB8B61F3EFFE2EE6P-129L}},
    {{0xD283596E9E347F2FP-64L, -0xE185C207DA805528P-131L},
     {0xA5B82E8F2EB53C3DP-63L, 0xA2DE94BECA3229CAP-128L}},
    {{0x966CFE2275CC12D4P-63L, 0x92521FC193FF5731P-134L},
     {0xC583AA8ECFAA8261P-63L, 0xBD28100196A4F66BP-128L}},
    {{0xCD0BAF365D7F3005P-63L, -0xE17E7E5837611685P-128L},
     {0xF1B7DFA4B22FCE53P-63L, -0xE941EEFC57A7969AP-129L}},
    {{0x88461D55EB530366P-62L, -0xF9B65F551B699308P-128L},
     {0x968DE10F11011218P-62L, -0x87904D9BEAE0A4A0P-130L}},
    {{0xB29626235CDDD8CEP-62L, -0xD9EF577DC50742E4P-128L},
     {0xBDB542E25DEE1212P-62L, -0xA5E9B11F92928E8BP-128L}},
    {{0xE81E7B1DB70CFB7AP-62L, -0xB37FD369DFF68F11P-127L},
     {0xF0C7D06F96CDE14AP-62L, -0xD808E888B2F3F99FP-127L}},
};

// The largest float not above pi/4: arguments up to it need no reduction.
inline constexpr float kQuarterPi = 0.78539812f;

template <int N>
inline ext horner(const ext (&c)[N], ext z) {
  ext s = c[N - 1];
  for (int i = N - 2; i >= 0; --i) s = s * z + c[i];
  return s;
}

// sin and cos of a = |u| as sin r and cos r of the reduced argument
// r = hi + lo: r = a when a <= pi/4, else r = a - pi/2 (then sin a = cos r
// and cos a = -sin r).
struct CircularArg {
  ext sin_r, cos_r;
  bool swap;      // a was reduced by pi/2
  bool negative;  // u < 0 (or -0): sin u = -sin a
};

inline CircularArg reduce_circular(float u) {
  const float a = __builtin_fabsf(u);
  CircularArg out;
  out.negative = __builtin_signbit(u);
  out.swap = a > kQuarterPi;
  ext hi = a, lo = 0;
  if (out.swap) {
    // a and kHalfPi1 are multiples of 2^-63 below 2 and |a - kHalfPi1| < 1,
    // so t is exact; hi + lo = t - kHalfPi2 exactly (|t| > 4e-8 >> kHalfPi2).
    const ext t = ext(a) - kHalfPi1;
    hi = t - kHalfPi2;
    lo = (t - hi) - kHalfPi2;
  }
  const ext z = hi * hi;
  const ext ps = hi * z * horner(kSinPoly, z);  // hi - sin hi
  const ext pc = z * horner(kCosPoly, z);       // 1 - cos hi
  // sin(hi + lo) = sin hi + lo cos hi and cos(hi + lo) = cos hi - lo sin hi,
  // the rest being far below the last place.
  out.sin_r = hi - (ps - lo * (1 - pc));
  out.cos_r = 1 - (pc + lo * hi);
  return out;
}

inline ext cos_of(const CircularArg& r) { return r.swap ? -r.sin_r : r.cos_r; }

inline ext sin_of(const CircularArg& r) {
  const ext s = r.swap ? r.cos_r : r.sin_r;
  return r.negative ? -s : s;
}

// sinh and cosh of a = |w| from the table at k/4 nearest to a:
// sinh a = S cosh r + C sinh r, cosh a = C cosh r + S sinh r, r = a - k/4.
struct HyperbolicArg {
  const HeadTail* s;  // sinh(k/4)
  const HeadTail* c;  // cosh(k/4)
  ext r, cr, sr;      // r, cosh r - 1, sinh r - r
  bool negative;      // w < 0 (or -0): sinh w = -sinh a
};

inline HyperbolicArg reduce_hyperbolic(float w) {
  const float a = __builtin_fabsf(w);
  HyperbolicArg out;
  out.negative = __builtin_signbit(w);
  // 4a + 0.5 is exact in double; k is 0 .. 8 and |r| <= 1/8. a and k/4 are
  // within a factor 2 of each other when k > 0, so r is an exact float.
  const int k = int(double(a) * 4.0 + 0.5);
  out.s = &kQuarterSinhCosh[k][0];
  out.c = &kQuarterSinhCosh[k][1];
  out.r = a - float(k) * 0.25f;
  const ext z = out.r * out.r;  // exact: r has 24 bits
  out.cr = z * horner(kCoshPoly, z);
  out.sr = out.r * z * horner(kSinhPoly, z);
  return out;
}

inline ext cosh_of(const HyperbolicArg& h) {
  const ext s = h.s->head, c = h.c->head;
  return c + (s * h.r + (c * h.cr + s * h.sr + (h.c->tail + h.s->tail * h.r)));
}

inline ext sinh_of(const HyperbolicArg& h) {
  const ext s = h.s->head, c = h.c->head;
  const ext v = s + (c * h.r + (s * h.cr + c * h.sr + (h.s->tail + h.c->tail * h.r)));
  return h.negative ? -v : v;
}

// --- for the checks of these functions against the C library's ------------

// The four values of one argument.
struct Four {
  ext cos, sin, cosh, sinh;
};

inline Four own_four(float x) {
  const CircularArg ci = reduce_circular(x);
  const HyperbolicArg hy = reduce_hyperbolic(x);
  return {cos_of(ci), sin_of(ci), cosh_of(hy), sinh_of(hy)};
}

inline Four library_four(float x) {
  Four f;
  library_sincos(x, &f.sin, &f.cos);
  f.cosh = library_cosh(x);
  f.sinh = library_sinh(x);
  return f;
}

// How far v is from ref in units in the last place of ref (the spacing of
// long doubles at ref's magnitude): 0 when they are the same value with the
// same sign, infinity when ref is zero and v is not the same zero.
inline double ulps(ext v, ext ref) {
  if (v == ref && std::signbit(v) == std::signbit(ref)) return 0;
  if (ref == 0) return INFINITY;
  int e = 0;
  std::frexp(ref, &e);  // |ref| in [2^(e-1), 2^e): its ulp is 2^(e-64)
  return double(std::fabs(v - ref) / std::ldexp(1.0L, e - 64));
}

}  // namespace trig

// Side-by-side runs: the pixels of one column run a few at a time, each lane
// an independent chain of x87 operations, so that the processor overlaps
// them instead of waiting on one run's latencies. Each lane does exactly the
// scalar run of maps::run (the same start step, escape test and update, in
// the same order, on the same values; the escape test's squares, formed on
// either unit, are the same floats), so every pass count is the same; only
// the order in which the pixels' instructions are interleaved changes.
//
// That order is invisible when no pass of the column can raise a
// floating-point exception, which overflow_free() makes certain. Then every
// pixel of the column gets its run's colour, and the skeleton plots them
// with one LINE each, in row order, before it tests the keyboard for the next
// column: what the screen, the keyboard and the exit code show is the same as
// for the scalar scan. (For the same reason it does not matter that the x87
// unit would report an exception only at its next instruction.) A column
// that could overflow is left to the scalar scan, which plots each pixel
// before the next one's run starts and so stops with exactly the pixels
// before the failing one drawn, and the same exit code.
#pragma once

#include <cstdint>

#include "engines/maps.h"

namespace side_by_side {

// Lanes per column.
constexpr int kLanes = 6;

// Whether a map's lanes form the squares of the escape test on the x87 unit
// (maps::square_on_x87). Same values either way; the quadratic map, whose
// runs seldom underflow, is faster with the SSE multiply.
template <class Map>
constexpr bool kSquaresOnX87 = true;
template <>
constexpr bool kSquaresOnX87<maps::Quad> = false;

// When the start values and constants of every run in a column (the column
// x, every row's y and, in the Julia form, the pivot) are below this in
// magnitude, no stored value of any map can overflow, and so no pass can
// raise an exception. The first squares are of values at most M = 1e16 (or
// the fixed start 0.5). A pass updates only after its escape test went on,
// when |ZX|, |ZY| <= 2 and X2, Y2 <= 4 (and so the previous value of the
// phoenix map); from there with a bound M on the constants every stored
// value is at most 16 M + 28 in magnitude: the lambda map's A <= 6 and
// B <= 10 times M, the phoenix map's 3 M + 4, the quadratic map's M + 8, the
// cosine maps' M + 28 (A^2 - B^2 < 15, 2AB < 28). Its square stays below
// FLT_MAX while that is below 1.8e19, i.e. for M up to about 1.1e18; 1e16
// leaves a wide margin. Nothing in a pass divides, and with finite values
// and no overflow nothing is invalid. False for NaN too.
constexpr float kSafeMagnitude = 1e16f;

inline bool small(float v) { return __builtin_fabsf(v) < kSafeMagnitude; }

// True when no pass of a column at column_x can raise an exception, given
// that `rows_small` says every row's y is small.
template <maps::Form F>
inline bool overflow_free(float column_x, bool rows_small, const maps::Pivot& c) {
  if constexpr (F == maps::Form::Julia) {
    if (!small(c.x) || !small(c.y)) return false;
  }
  return rows_small && small(column_x);
}

// The part of a run's state that its later passes read, bit for bit: ZX and
// ZY, and the phoenix map's previous value XO, YO. Everything else in a
// State is a constant of the run (CX, CY) or is written in a pass before it
// is read (X2, Y2, T, A, B, XN, YN).
struct Key {
  uint32_t w[4] = {};
  bool operator==(const Key&) const = default;
};

inline uint32_t bits_of(float v) {
  uint32_t b;
  __builtin_memcpy(&b, &v, sizeof b);
  return b;
}

template <class State>
inline Key key_of(const State& s) {
  Key k;
  k.w[0] = bits_of(s.zx);
  k.w[1] = bits_of(s.zy);
  if constexpr (requires { s.xo; }) {
    k.w[2] = bits_of(s.xo);
    k.w[3] = bits_of(s.yo);
  }
  return k;
}

// The runs of `count` pixels of one column (rows[0 .. count-1] their plane
// y), side by side in kLanes lanes: a lane whose run ends takes the next row
// not started. ends[k] is the L at which row k's run ended, as maps::run
// gives it.
//
// A run whose state repeats itself is cut short: the passes are a function
// of that state alone (and of the run's constants), so once the state after
// some pass equals an earlier one, the passes between them repeat for ever,
// each of them having gone on; so does every pass up to the bound, and the
// run ends with L = n + 1, as the plain run would after all its passes.
// Repeats are found by Brent's method: each state is compared with one saved
// state, which moves forward after 1, 2, 4, 8, ... passes.
template <class Map, maps::Form F>
void run_column(float column_x, const float* rows, int count, const maps::Pivot& c, int n,
                int* ends) {
  typename Map::State s[kLanes];
  int pass[kLanes];
  int row[kLanes];
  Key saved[kLanes];
  int power[kLanes], steps[kLanes];
  int next = 0, active = 0;
  const auto start = [&](int k) {
    row[k] = next++;
    Map::template start<F>(s[k], column_x, rows[row[k]]);
    pass[k] = 1;
    saved[k] = key_of(s[k]);
    power[k] = 1;
    steps[k] = 0;
  };
  for (int k = 0; k < kLanes; ++k) {
    row[k] = -1;
    if (next < count) {
      start(k);
      ++active;
    }
  }
  while (active > 0) {
    for (int k = 0; k < kLanes; ++k) {
      if (row[k] < 0) continue;
      if (pass[k] <= n && maps::goes_on<F, kSquaresOnX87<Map>>(s[k])) {
        Map::template update<F>(s[k], c);
        ++pass[k];
        const Key now = key_of(s[k]);
        if (now == saved[k]) {
          pass[k] = n + 1;  // the run repeats itself: every pass goes on
        } else if (++steps[k] == power[k]) {
          saved[k] = now;
          power[k] *= 2;
          steps[k] = 0;
        }
        continue;
      }
      ends[row[k]] = pass[k];
      if (next < count) {
        start(k);
      } else {
        row[k] = -1;
        --active;
      }
    }
  }
}

}  // namespace side_by_side

// The exhaustive check of our sine, cosine, sinh and cosh (engines/trig.h)
// against the C library's: every float of [-2, 2], both zeros and the
// denormals included, split over several threads. Prints for each function
// the largest distance in units in the last place with its argument, how
// many values differ at all and by more than one unit, and whether the
// guard of the cosine maps (maps.h), which needs at most 7 units, holds.
// Exit status 0 when it holds on every float, 1 when not.
//
//   trig_exhaustive [THREADS] [STEP]
//
// STEP > 1 checks only every STEP-th float (a quick look); the default is 1.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#include "engines/trig.h"

namespace {

constexpr int kFunctions = 4;
const char* const kNames[kFunctions] = {"cos", "sin", "cosh", "sinh"};
// The largest distance for which the guard's proof holds.
constexpr double kGuardLimit = 7.0;

struct Tally {
  double worst[kFunctions] = {};
  float worst_at[kFunctions] = {};
  uint64_t differ[kFunctions] = {};
  uint64_t above_one[kFunctions] = {};
  uint64_t checked = 0;
};

float float_of(uint32_t bits) {
  float f;
  std::memcpy(&f, &bits, sizeof f);
  return f;
}

void check(float x, Tally* t) {
  const trig::Four own = trig::own_four(x);
  const trig::Four lib = trig::library_four(x);
  const trig::ext o[kFunctions] = {own.cos, own.sin, own.cosh, own.sinh};
  const trig::ext l[kFunctions] = {lib.cos, lib.sin, lib.cosh, lib.sinh};
  for (int f = 0; f < kFunctions; ++f) {
    const double d = trig::ulps(o[f], l[f]);
    if (d == 0) continue;
    ++t->differ[f];
    if (d > 1) ++t->above_one[f];
    if (d > t->worst[f]) {
      t->worst[f] = d;
      t->worst_at[f] = x;
    }
  }
  ++t->checked;
}

// The floats of [0, 2] have the bit patterns 0 .. 0x40000000; their negatives
// the same with the sign bit. Thread k takes every threads-th block.
void run(unsigned k, unsigned threads, uint32_t step, Tally* t) {
  constexpr uint32_t kLast = 0x40000000u;
  constexpr uint32_t kBlock = 1u << 16;
  for (uint32_t start = k * kBlock; start <= kLast; start += threads * kBlock) {
    const uint32_t end = std::min<uint64_t>(uint64_t(start) + kBlock - 1, kLast);
    for (uint64_t b = start; b <= end; b += step) {
      check(float_of(uint32_t(b)), t);
      check(float_of(uint32_t(b) | 0x80000000u), t);
    }
    if (k == 0 && (start / kBlock) % (threads * 512) == 0)
      std::fprintf(stderr, "  ... %.0f%%\n", 100.0 * double(start) / double(kLast));
  }
}

}  // namespace

int main(int argc, char** argv) {
  const unsigned threads = argc > 1 ? unsigned(std::atoi(argv[1])) : 6;
  const uint32_t step = argc > 2 ? uint32_t(std::atoi(argv[2])) : 1;
  if (threads < 1 || threads > 64 || step < 1) {
    std::fprintf(stderr, "usage: trig_exhaustive [THREADS 1-64] [STEP >= 1]\n");
    return 2;
  }
  std::vector<Tally> tallies(threads);
  std::vector<std::thread> workers;
  for (unsigned k = 0; k < threads; ++k) workers.emplace_back(run, k, threads, step, &tallies[k]);
  for (std::thread& w : workers) w.join();

  Tally all;
  for (const Tally& t : tallies) {
    all.checked += t.checked;
    for (int f = 0; f < kFunctions; ++f) {
      all.differ[f] += t.differ[f];
      all.above_one[f] += t.above_one[f];
      if (t.worst[f] > all.worst[f]) {
        all.worst[f] = t.worst[f];
        all.worst_at[f] = t.worst_at[f];
      }
    }
  }
  std::printf("floats checked: %llu (every %u-th of [-2, 2])\n", (unsigned long long)all.checked,
              unsigned(step));
  bool holds = true;
  for (int f = 0; f < kFunctions; ++f) {
    std::printf("%-5s max %.3f ulp at %.9g (%a); %llu differ, %llu by more than 1 ulp\n", kNames[f],
                all.worst[f], double(all.worst_at[f]), double(all.worst_at[f]),
                (unsigned long long)all.differ[f], (unsigned long long)all.above_one[f]);
    holds = holds && all.worst[f] <= kGuardLimit;
  }
  std::printf("guard bound (at most %.0f ulp): %s\n", kGuardLimit, holds ? "holds" : "BROKEN");
  return holds ? 0 : 1;
}

// Engine speed: one whole picture per map and form through the engine
// skeleton (key test per column, LINE per pixel into an in-process machine),
// on its fast path (Engine/) and on the plain one (Plain/), beside the same
// iteration written as a bare loop over the same view (Bare/), so the
// engine's overhead shows as the ratio of the two; and the four
// transcendental functions of the cosine maps alone, the C library's and
// ours. Counters give passes per second.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engines/engine.h"
#include "platform/machine.h"

namespace {

using maps::ext;
using maps::Form;
using maps::MapKind;
using maps::store;

constexpr int16_t kDetail = 768;
constexpr int kPasses = kDetail - 1;

struct View {
  const char* name;
  float xs, xe, ys, ye;
  // The constant of the Julia forms, or p and q of the phoenix map; the plane forms ignore it and
  // take the pixel instead.
  float xp, yp;
};

const View kViews[] = {
    {"default", -5, 5, -5, 5, 0, 0},
    {"zoom", -1.0f, 0.5f, -0.75f, 0.75f, -0.12f, 0.74f},
};

handover::Values values_of(const View& v) {
  handover::Values h;
  h.xstart = v.xs;
  h.xstop = v.xe;
  h.ystart = v.ys;
  h.ystop = v.ye;
  h.detail = kDetail;
  h.xpivot = v.xp;
  h.ypivot = v.yp;
  return h;
}

// --- bare loops: the iteration of each map written out, no skeleton ---------

// The plane point of every pixel, column by column, as the engine maps it.
template <class Pixel>
int64_t for_each_pixel(const View& v, Pixel pixel) {
  // The steps divide by 390 and 290 but the indices start at 1, so the picture begins one step
  // inside the start edge and ends one step past the stop edge: in the default view dx is 10/390
  // and x runs from about -4.974 to 5.026.
  const float dx = store((ext(v.xe) - ext(v.xs)) / ext(390.0f));
  const float dy = store((ext(v.ye) - ext(v.ys)) / ext(290.0f));
  float rows[292];
  for (int j = 1; j <= 291; ++j) rows[j] = store(ext(j) * ext(dy) + ext(v.ys));
  int64_t passes = 0;
  for (int i = 240; i <= 630; ++i) {
    const float x = store(ext(i - 239) * ext(dx) + ext(v.xs));
    for (int j = 1; j <= 291; ++j) passes += pixel(x, rows[j]);
  }
  return passes;
}

// Each returns the number of passes made (L - 1 passes went on, plus the
// failing one).
int quad_julia(float x, float y, float px, float py) {
  float zx = x, zy = y;
  int l = 1;
  for (; l <= kPasses; ++l) {
    const float x2 = store(ext(zx) * ext(zx)), y2 = store(ext(zy) * ext(zy));
    // The negated comparison also ends the run when the sum is NaN, which a plain >= 4 would let
    // go on.
    if (!(ext(x2) + ext(y2) < 4.0L)) return l;
    // zy goes first because it reads the old zx; zx then needs just the saved squares.
    zy = store(ext(zx) * ext(zy) * 2.0L + ext(py));
    zx = store(ext(x2) - ext(y2) + ext(px));
  }
  return kPasses;
}

int quad_plane(float cx, float cy, float, float) {
  float zx = 0, zy = 0;
  int l = 1;
  for (; l <= kPasses; ++l) {
    const float x2 = store(ext(zx) * ext(zx)), y2 = store(ext(zy) * ext(zy));
    // Unlike in quad_julia, a sum of exactly 4 goes on here: with c = -2, z goes 0, -2, 2, 2 and
    // so on, and the point makes all 767 passes.
    if (!(ext(x2) + ext(y2) <= 4.0L)) return l;
    // The product is taken before zx changes, and rounded to float before it is doubled, where
    // quad_julia rounds once after the sum.
    const float t = store(ext(zx) * ext(zy));
    zx = store(ext(x2) - ext(y2) + ext(cx));
    zy = store(ext(t) + ext(t) + ext(cy));
  }
  return kPasses;
}

int lambda_julia(float x, float y, float px, float py) {
  float zx = x, zy = y;
  for (int l = 1; l <= kPasses; ++l) {
    const float x2 = store(ext(zx) * ext(zx)), y2 = store(ext(zy) * ext(zy));
    if (!(ext(x2) + ext(y2) < 4.0L)) return l;
    // a is the real part of z - z*z and b its imaginary part negated, so the two lines after them
    // give the constant times z(1 - z). Both come from the old z, so zy and zx could be set in
    // either order.
    const float a = store(ext(y2) - ext(x2) + ext(zx));
    const float b = store(ext(zx) * ext(zy) * 2.0L - ext(zy));
    zy = store(ext(py) * ext(a) - ext(px) * ext(b));
    zx = store(ext(px) * ext(a) + ext(py) * ext(b));
  }
  return kPasses;
}

int lambda_plane(float cx, float cy, float, float) {
  // Starts at 0.5, where the derivative of z(1 - z) is zero; 0 would map to itself and no point
  // would ever escape. The first pass has a = 0.25 and b = 0, so z becomes c/4.
  float zx = 0.5f, zy = 0;
  for (int l = 1; l <= kPasses; ++l) {
    const float x2 = store(ext(zx) * ext(zx)), y2 = store(ext(zy) * ext(zy));
    if (!(ext(x2) + ext(y2) <= 4.0L)) return l;
    const float a = store(ext(y2) - ext(x2) + ext(zx));
    const float b = store(ext(zx) * ext(zy) * 2.0L - ext(zy));
    zx = store(ext(cx) * ext(a) + ext(cy) * ext(b));
    zy = store(ext(cy) * ext(a) - ext(cx) * ext(b));
  }
  return kPasses;
}

int phoenix_julia(float x, float y, float p, float q) {
  float zx = x, zy = y, xo = 0, yo = 0;
  for (int l = 1; l <= kPasses; ++l) {
    const float x2 = store(ext(zx) * ext(zx)), y2 = store(ext(zy) * ext(zy));
    if (!(ext(x2) + ext(y2) < 4.0L)) return l;
    // The new z is z*z + p + q times the z before it, with p and q real. xn and yn hold it until
    // both are done, since they read the old values.
    const float xn = store(ext(q) * ext(xo) + ext(x2) - ext(y2) + ext(p));
    const float yn = store(ext(zx) * ext(zy) * 2.0L + ext(q) * ext(yo));
    xo = zx;
    zx = xn;
    yo = zy;
    zy = yn;
  }
  return kPasses;
}

int phoenix_plane(float cx, float cy, float, float) {
  float zx = 0, zy = 0, xo = 0, yo = 0;
  for (int l = 1; l <= kPasses; ++l) {
    const float x2 = store(ext(zx) * ext(zx)), y2 = store(ext(zy) * ext(zy));
    if (!(ext(x2) + ext(y2) <= 4.0L)) return l;
    const float xn = store(ext(x2) - ext(y2) + ext(cx) + ext(cy) * ext(xo));
    const float yn = store(ext(zx) * ext(zy) * 2.0L + ext(cy) * ext(yo));
    xo = zx;
    zx = xn;
    yo = zy;
    zy = yn;
  }
  return kPasses;
}

template <bool kConjugateCosh, bool kJulia>
int cos_square(float x, float y, float px, float py) {
  // Plane forms start at 0 with the pixel as constant, Julia forms at the pixel with the pivot as
  // constant. From 0, a = 1 and b = 0, so the first pass gives 1 + c.
  float zx = kJulia ? x : 0.0f, zy = kJulia ? y : 0.0f;
  const float re = kJulia ? px : x, im = kJulia ? py : y;
  for (int l = 1; l <= kPasses; ++l) {
    const float x2 = store(ext(zx) * ext(zx)), y2 = store(ext(zy) * ext(zy));
    const ext sum = ext(x2) + ext(y2);
    if (kJulia ? !(sum < 4.0L) : !(sum <= 4.0L)) return l;
    // With u = x and w = y, cos z is a - ib; swapped, a - ib is the conjugate of cosh z. Its
    // square has the parts a*a - b*b and -2ab, hence the minus sign in zy.
    const float u = kConjugateCosh ? zy : zx, w = kConjugateCosh ? zx : zy;
    const float a = store(cosl(u) * coshl(w));
    const float b = store(sinl(u) * sinhl(w));
    zy = store(ext(im) - ext(a) * ext(b) * 2.0L);
    zx = store(ext(a) * ext(a) - ext(b) * ext(b) + ext(re));
  }
  return kPasses;
}

using BareFn = int (*)(float, float, float, float);

BareFn bare_of(MapKind m, Form f) {
  const bool j = f == Form::Julia;
  switch (m) {
    case MapKind::Quad: return j ? quad_julia : quad_plane;
    case MapKind::Lambda: return j ? lambda_julia : lambda_plane;
    case MapKind::Phoenix: return j ? phoenix_julia : phoenix_plane;
    case MapKind::CosSq: return j ? cos_square<false, true> : cos_square<false, false>;
    case MapKind::CoshSq: return j ? cos_square<true, true> : cos_square<true, false>;
  }
  // bare_picture calls the result unchecked, so a new MapKind needs its own case above.
  return nullptr;
}

int64_t bare_picture(MapKind m, Form f, const View& v) {
  const BareFn fn = bare_of(m, f);
  return for_each_pixel(v, [&](float x, float y) { return fn(x, y, v.xp, v.yp); });
}

void BM_Bare(benchmark::State& state, MapKind m, Form f, View v) {
  int64_t passes = 0;
  for (auto _ : state) {
    passes = bare_picture(m, f, v);
    benchmark::DoNotOptimize(passes);
  }
  // Each round makes the same passes, so one round's count times the rounds is the total, which
  // kIsRate divides by the time.
  state.counters["passes/s"] =
      benchmark::Counter(double(passes) * double(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_Engine(benchmark::State& state, MapKind m, Form f, View v, engine::Path path) {
  // engine::draw needs a machine; one is made on first use and shared by the engine benchmarks.
  static vpc::Machine* machine = vpc::create_machine();
  benchmark::DoNotOptimize(machine);
  const engine::Config config{m, f, colours::Kind::Banded, "bench"};
  const handover::Values values = values_of(v);
  // Counted by the bare loop before timing starts, as draw returns no count. The same count on
  // both sides makes the ratio of the rates the ratio of the times.
  const int64_t passes = bare_picture(m, f, v);
  std::string error;
  for (auto _ : state) {
    if (engine::draw(config, values, &error, path) != 0) state.SkipWithError(error.c_str());
  }
  state.counters["passes/s"] =
      benchmark::Counter(double(passes) * double(state.iterations()), benchmark::Counter::kIsRate);
}

// --- the transcendental functions alone -------------------------------------

// The arguments of the cosine maps: floats spread over [-2, 2].
std::vector<float> function_arguments() {
  std::vector<float> args;
  // Both ends are hit: k = 0 gives -2 and k = 4095 gives exactly 2.
  for (int k = 0; k < 4096; ++k) args.push_back(-2.0f + 4.0f * float(k) / 4095.0f);
  return args;
}

// All four functions of one pass: the C library's, as the reference takes
// them, and ours.
template <trig::Four (*Fn)(float)>
void BM_Functions(benchmark::State& state) {
  const std::vector<float> args = function_arguments();
  ext sink = 0;
  for (auto _ : state) {
    for (float a : args) {
      const trig::Four f = Fn(a);
      sink += f.sin + f.cos + f.cosh + f.sinh;
    }
    benchmark::DoNotOptimize(sink);
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(args.size()));
}
BENCHMARK_TEMPLATE(BM_Functions, trig::library_four);
BENCHMARK_TEMPLATE(BM_Functions, trig::own_four);

const char* map_name(MapKind m) {
  switch (m) {
    case MapKind::Quad: return "QUAD";
    case MapKind::Lambda: return "LMBD";
    case MapKind::Phoenix: return "PHNX";
    case MapKind::CosSq: return "COSQ";
    case MapKind::CoshSq: return "CSHQ";
  }
  return "?";
}

int register_pictures() {
  // 5 maps, 2 forms, 2 views and 3 runners make 60 benchmarks, with names such as
  // Engine/J-QUAD/default.
  for (MapKind m : {MapKind::Quad, MapKind::Lambda, MapKind::Phoenix, MapKind::CosSq, MapKind::CoshSq})
    for (Form f : {Form::Julia, Form::Plane})
      for (const View& v : kViews) {
        const std::string name = std::string(f == Form::Julia ? "J-" : "M-") + map_name(m) + "/" + v.name;
        benchmark::RegisterBenchmark(("Engine/" + name).c_str(), BM_Engine, m, f, v, engine::Path::Fast)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("Plain/" + name).c_str(), BM_Engine, m, f, v, engine::Path::Plain)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("Bare/" + name).c_str(), BM_Bare, m, f, v)
            ->Unit(benchmark::kMillisecond);
      }
  return 0;
}
// Initialised before main runs, so the pictures are registered by the time BENCHMARK_MAIN runs the
// benchmarks.
const int registered = register_pictures();

}  // namespace

BENCHMARK_MAIN();

// The engine skeleton (see engine.h).
#include "engines/engine.h"

#include <cstdio>
#include <string>

#include "engines/keyvideo.h"
#include "engines/side_by_side.h"
#include "platform/dos_file.h"
#include "platform/fpu.h"
#include "platform/program.h"

namespace engine {

namespace {

using maps::ext;
using maps::store;

constexpr int16_t kEsc = 27;

// The scan of one map and form: for each column, the key test, the column x,
// then every row's run and its dot. With kSideBySide the runs of a column
// whose passes cannot raise an exception go side by side (side_by_side.h),
// and its dots are plotted afterwards in the same order; any other column
// runs and plots pixel by pixel, as the plain scan does everywhere.
template <class Map, maps::Form F, bool kSideBySide>
void scan(const handover::Values& v, const colours::ColourTable& table, int passes, float dx,
          const float* row_table) {
  const maps::Pivot pivot{F == maps::Form::Julia ? v.xpivot : 0.0f,
                          F == maps::Form::Julia ? v.ypivot : 0.0f};
  bool rows_small = true;
  for (int k = 1; k <= kRows; ++k) rows_small = rows_small && side_by_side::small(row_table[k]);
  int ends[kRows];
  for (int16_t i = kFirstColumn; i <= kLastColumn; ++i) {
    if (keyvideo::INKEY() == kEsc) return;
    const int32_t offset = int32_t(i) - 239;
    const float column_x = store(ext(offset) * ext(dx) + ext(v.xstart));
    const int16_t i1 = int16_t(i + 1);
    if (kSideBySide && side_by_side::overflow_free<F>(column_x, rows_small, pivot)) {
      side_by_side::run_column<Map, F>(column_x, row_table + 1, kRows, pivot, passes, ends);
      vpc::fpu_wait();
      for (int16_t j = kFirstRow; j <= kLastRow; ++j) {
        const int16_t j1 = int16_t(j + 1);
        keyvideo::LINE(i, j, i1, j1, table.entry[ends[j - kFirstRow]]);
      }
      continue;
    }
    for (int16_t j = kFirstRow; j <= kLastRow; ++j) {
      const int pass = maps::run<Map, F>(column_x, row_table[j - 34], pivot, passes);
      // A failed store raises its exception only at the next x87 instruction:
      // deliver it before this pixel is plotted.
      vpc::fpu_wait();
      const int16_t colour = table.entry[pass];
      const int16_t j1 = int16_t(j + 1);
      keyvideo::LINE(i, j, i1, j1, colour);
    }
  }
}

// The plain scan runs the reference maps pixel by pixel; the fast one runs
// the guarded cosine maps and goes side by side. Both give the same screen.
template <class Plain, class Fast>
void scan_map(Path path, maps::Form form, const handover::Values& v,
              const colours::ColourTable& table, int passes, float dx, const float* row_table) {
  using maps::Form;
  if (path == Path::Plain) {
    if (form == Form::Julia)
      scan<Plain, Form::Julia, false>(v, table, passes, dx, row_table);
    else
      scan<Plain, Form::Plane, false>(v, table, passes, dx, row_table);
  } else {
    if (form == Form::Julia)
      scan<Fast, Form::Julia, true>(v, table, passes, dx, row_table);
    else
      scan<Fast, Form::Plane, true>(v, table, passes, dx, row_table);
  }
}

// Reads the whole file through the DOS file service.
bool read_file(const char* name, std::string* text, std::string* error) {
  vpc::DosHandle handle = 0;
  int rc = vpc::dos_open(name, vpc::DosAccess::Read, &handle);
  if (rc != vpc::kDosOk) {
    *error = std::string("cannot open ") + name + " (DOS error " + std::to_string(rc) + ")";
    return false;
  }
  char buffer[4096];
  for (;;) {
    uint32_t done = 0;
    rc = vpc::dos_read(handle, buffer, sizeof buffer, &done);
    if (rc != vpc::kDosOk) {
      vpc::dos_close(handle);
      *error = std::string("cannot read ") + name + " (DOS error " + std::to_string(rc) + ")";
      return false;
    }
    if (done == 0) break;
    text->append(buffer, done);
  }
  vpc::dos_close(handle);
  return true;
}

void report(const Config& config, const std::string& error) {
  std::fprintf(stderr, "%s: %s\n", config.name, error.c_str());
}

}  // namespace

int draw(const Config& config, const handover::Values& values, std::string* error, Path path) {
  const int16_t detail = colours::clamp_detail(values.detail);
  if (!colours::detail_supported(config.table, detail)) {
    *error = "Detail " + std::to_string(detail) + " is too small for a banded colour table";
    return 1;
  }
  colours::ColourTable table;
  colours::build(config.table, detail, &table);
  // Detail - 1 passes; every Detail of 0 or less (-32768 included) gives none.
  const int passes = detail > 0 ? detail - 1 : 0;

  const float dx = store((ext(values.xstop) - ext(values.xstart)) / ext(390.0f));
  const float dy = store((ext(values.ystop) - ext(values.ystart)) / ext(290.0f));
  float row_table[kRows + 1] = {};
  for (int16_t j = 1; j <= kRows; ++j) row_table[j] = store(ext(j) * ext(dy) + ext(values.ystart));

  using namespace maps;
  switch (config.map) {
    case MapKind::Quad:
      scan_map<Quad, Quad>(path, config.form, values, table, passes, dx, row_table);
      break;
    case MapKind::Lambda:
      scan_map<Lambda, Lambda>(path, config.form, values, table, passes, dx, row_table);
      break;
    case MapKind::Phoenix:
      scan_map<Phoenix, Phoenix>(path, config.form, values, table, passes, dx, row_table);
      break;
    case MapKind::CosSq:
      scan_map<CosSq, CosSqGuarded<>>(path, config.form, values, table, passes, dx, row_table);
      break;
    case MapKind::CoshSq:
      scan_map<CoshSq, CoshSqGuarded<>>(path, config.form, values, table, passes, dx, row_table);
      break;
  }
  return 0;
}

int run_program(const Config& config) {
  vpc::start_program(vpc::ProgramRole::Engine, config.name);
  vpc::fpu_setup(config.name);

  std::string text, error;
  if (!read_file("fractal.dat", &text, &error)) {
    report(config, error);
    return 1;
  }
  handover::Values values;
  if (!handover::parse(text, value_count(config.form), &values, &error)) {
    report(config, "fractal.dat: " + error);
    return 1;
  }
  const int rc = draw(config, values, &error);
  if (rc != 0) report(config, error);
  return rc;
}

}  // namespace engine

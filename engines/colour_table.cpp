// The banded and cyclic colour tables (see colour_table.h).
#include "engines/colour_table.h"

namespace colours {

int16_t clamp_detail(int16_t detail) { return detail > kEntries ? int16_t(kEntries) : detail; }

bool detail_supported(Kind kind, int16_t detail) {
  return kind == Kind::Cyclic || detail <= 0 || detail >= 11;
}

// Does not clamp: a detail above 770 would write past the table, so it must go through
// clamp_detail first.
void build(Kind kind, int16_t detail, ColourTable* table) {
  if (kind == Kind::Banded) {
    if (detail <= 0) return;
    const int16_t step = int16_t(detail / 11);
    for (int16_t i = 1; i <= detail; ++i) {
      int16_t e = int16_t(int32_t(i) / int32_t(step));
      // Detail 21 gives step 1, so without this cap entries would run up to 21; 768 gives step 69
      // and reaches 11 at i = 759.
      if (e > 11) e = 11;
      table->entry[i] = e;
    }
  } else {
    int16_t c = 1;
    for (int16_t i = 1; i <= detail; ++i) {
      table->entry[i] = int16_t(c - 1);
      c = int16_t(c + 1);
      if (c == 13) c = 1;
    }
  }
}

}  // namespace colours

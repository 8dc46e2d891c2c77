// The engines' colour tables: the palette index of a pixel whose run ended at
// pass L, for L = 1 .. Detail (at most 770 entries).
#pragma once

#include <cstdint>

namespace colours {

constexpr int kEntries = 770;

enum class Kind { Banded, Cyclic };

struct ColourTable {
  int16_t entry[kEntries + 1] = {};  // entry[1] .. entry[770]; entry[0] unused
};

// Detail after the clamp to 770.
int16_t clamp_detail(int16_t detail);

// True when a table of this kind can be built for the (clamped) Detail: the
// banded rule divides by Detail div 11, so Detail 1 to 10 is refused there.
bool detail_supported(Kind kind, int16_t detail);

// Sets entries 1 .. detail (none when detail <= 0); the others stay 0.
// Banded: entry i = min(11, i div (detail div 11)). Cyclic: (i - 1) mod 12.
// Requires detail_supported(kind, detail).
void build(Kind kind, int16_t detail, ColourTable* table);

}  // namespace colours

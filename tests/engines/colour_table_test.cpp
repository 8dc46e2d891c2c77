// The banded and cyclic colour tables and the Detail clamp.
#include <gtest/gtest.h>

#include "engines/colour_table.h"

namespace {

using colours::Kind;

TEST(ColourTable, ClampsAbove770Only) {
  EXPECT_EQ(colours::clamp_detail(771), 770);
  EXPECT_EQ(colours::clamp_detail(32767), 770);
  EXPECT_EQ(colours::clamp_detail(770), 770);
  EXPECT_EQ(colours::clamp_detail(48), 48);
  EXPECT_EQ(colours::clamp_detail(-32768), -32768);
}

struct EntryCase {
  Kind kind;
  int16_t detail;
  int index;
  int16_t expected;
};

class Entries : public ::testing::TestWithParam<EntryCase> {};

TEST_P(Entries, HoldsExpectedColour) {
  const EntryCase& k = GetParam();
  colours::ColourTable t;
  colours::build(k.kind, k.detail, &t);
  EXPECT_EQ(t.entry[k.index], k.expected)
      << (k.kind == Kind::Banded ? "banded" : "cyclic") << " detail " << k.detail << " entry " << k.index;
}

INSTANTIATE_TEST_SUITE_P(
    Tables, Entries,
    ::testing::Values(
        // Banded, Detail 48 (step 4): 1..3 -> 0, 4..7 -> 1, 40..43 -> 10, 44.. -> 11.
        EntryCase{Kind::Banded, 48, 1, 0}, EntryCase{Kind::Banded, 48, 3, 0},
        EntryCase{Kind::Banded, 48, 4, 1}, EntryCase{Kind::Banded, 48, 7, 1},
        EntryCase{Kind::Banded, 48, 43, 10}, EntryCase{Kind::Banded, 48, 44, 11},
        EntryCase{Kind::Banded, 48, 48, 11}, EntryCase{Kind::Banded, 48, 49, 0},
        // Banded, Detail 11: step 1, entry i = min(11, i).
        EntryCase{Kind::Banded, 11, 1, 1}, EntryCase{Kind::Banded, 11, 10, 10},
        EntryCase{Kind::Banded, 11, 11, 11},
        // Banded, Detail 770: step 70.
        EntryCase{Kind::Banded, 770, 69, 0}, EntryCase{Kind::Banded, 770, 70, 1},
        EntryCase{Kind::Banded, 770, 769, 10}, EntryCase{Kind::Banded, 770, 770, 11},
        // Banded, Detail 21: step 1, capped at 11.
        EntryCase{Kind::Banded, 21, 12, 11}, EntryCase{Kind::Banded, 21, 21, 11},
        // Cyclic: (i - 1) mod 12.
        EntryCase{Kind::Cyclic, 48, 1, 0}, EntryCase{Kind::Cyclic, 48, 12, 11},
        EntryCase{Kind::Cyclic, 48, 13, 0}, EntryCase{Kind::Cyclic, 48, 48, 11},
        EntryCase{Kind::Cyclic, 770, 770, 1}, EntryCase{Kind::Cyclic, 770, 769, 0},
        EntryCase{Kind::Cyclic, 1, 1, 0}, EntryCase{Kind::Cyclic, 5, 5, 4},
        EntryCase{Kind::Cyclic, 5, 6, 0}));

// Detail 0 and below sets no entry in either table.
TEST(ColourTable, NonPositiveDetailSetsNothing) {
  for (Kind kind : {Kind::Banded, Kind::Cyclic}) {
    for (int16_t detail : {int16_t(0), int16_t(-5), int16_t(-32767), int16_t(-32768)}) {
      colours::ColourTable t;
      ASSERT_TRUE(colours::detail_supported(kind, detail));
      colours::build(kind, detail, &t);
      for (int i = 0; i <= colours::kEntries; ++i) ASSERT_EQ(t.entry[i], 0) << detail << " " << i;
    }
  }
}

// The banded rule divides by Detail div 11, so only Detail 1 to 10 of a
// banded table is refused.
TEST(ColourTable, BandedRefusesDetailOneToTen) {
  for (int16_t d = -2; d <= 12; ++d) {
    EXPECT_EQ(colours::detail_supported(Kind::Banded, d), d <= 0 || d >= 11) << d;
    EXPECT_TRUE(colours::detail_supported(Kind::Cyclic, d)) << d;
  }
}

}  // namespace

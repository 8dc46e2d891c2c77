// The front end's 48-bit real: its storing rule and its fixed text.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "frontend/picture_state.h"
#include "platform/machine.h"

namespace {

using picture_state::FixedRealText;
using picture_state::ToExtended;
using picture_state::ToReal;

// The 1.0L keeps the result a long double. The storing cases need its extra bits: 1 + 2^-40 -
// 2^-60 spans 61 bits, and a 53-bit double would round it to 1 + 2^-40, which is stored
// differently.
long double Pow2(int n) { return std::ldexp(1.0L, n); }

struct TextCase {
  const char* name;
  long double value;
  const char* text;
};

TEST(FixedRealText, EdgeCaseTable) {
  // The fixed form rounds at 8 decimals but holds no more than 18 significant digits. 2^70 is
  // 1180591620717411303424, so its last four digits come out as zeros. A positive number has a
  // blank where the minus sign would stand.
  const TextCase cases[] = {
      {"zero", 0.0L, " 0.00000000"},
      {"five", 5.0L, " 5.00000000"},
      {"minus five", -5.0L, "-5.00000000"},
      {"half", 0.5L, " 0.50000000"},
      {"minus eighth", -0.125L, "-0.12500000"},
      {"two thirds", 2.0L / 3.0L, " 0.66666667"},
      {"small with many digits", 0.001234567891L, " 0.00123457"},
      {"rounds up into the last decimal", 0.000000006L, " 0.00000001"},
      {"rounds away entirely", 0.000000001L, " 0.00000000"},
      {"negative that rounds to zero keeps its sign", -0.000000001L, "-0.00000000"},
      {"carry into a new integer digit", 9.999999996L, " 10.00000000"},
      {"three integer digits", 123.5L, " 123.50000000"},
      {"2^70: zeros after 18 significant digits", Pow2(70),
       " 1180591620717411300000.00000000"},
      {"2^120: scientific form", Pow2(120), "  1.32922799578491587E+0036"},
      {"-2^120: scientific form", -Pow2(120), "-1.32922799578491587E+0036"},
      {"detail of the default window", -5.0L, "-5.00000000"},
  };
  for (const TextCase& c : cases) {
    EXPECT_EQ(FixedRealText(ToReal(c.value)), c.text) << c.name;
  }
}

TEST(FixedRealText, CarryOutOfFirstDigitAtEveryMagnitude) {
  // 99.999999996 and 0.0999999999 carry all the way into a new leading digit.
  EXPECT_EQ(FixedRealText(ToReal(99.999999996L)), " 100.00000000");
  EXPECT_EQ(FixedRealText(ToReal(0.0999999999L)), " 0.10000000");
  // 5E-9 is stored a little below 5E-9, so it rounds away to zero.
  EXPECT_EQ(FixedRealText(ToReal(-0.000000005L)), "-0.00000000");
  EXPECT_EQ(FixedRealText(ToReal(-0.0000000051L)), "-0.00000001");
}

TEST(FixedRealText, BoundaryBetweenFixedAndScientificForms) {
  // The largest power of two below 10^36 is written in full; 10^36 is not.
  EXPECT_EQ(FixedRealText(ToReal(Pow2(119))), " 664613997892457936000000000000000000.00000000");
  EXPECT_EQ(FixedRealText(ToReal(Pow2(126))), "  8.50705917302346159E+0037");
  // The extremes of the format.
  EXPECT_EQ(FixedRealText(ToReal(picture_state::LargestReal())),
            "  1.70141183460314489E+0038");
  // 2^-128 is about 2.9E-39, far below the last decimal, so only the sign survives in the text.
  EXPECT_EQ(FixedRealText(ToReal(picture_state::SmallestReal())), " 0.00000000");
  EXPECT_EQ(FixedRealText(ToReal(-picture_state::SmallestReal())), "-0.00000000");
}

// Across the whole range: the shape of the text and its value read back.
TEST(FixedRealText, ShapeAndValueAcrossTheRange) {
  // These exponents span the format: 2^-129 is stored as zero and 2^127 overflows. Even 1.9999999
  // stays below 2 when rounded to 40 bits, so exponent 126 is still in range.
  for (int exp2 = -128; exp2 <= 126; ++exp2) {
    for (long double mantissa : {1.0L, 1.3L, 1.7320508075688L, 1.9999999L}) {
      for (int sign : {1, -1}) {
        // The value goes through the 48-bit form first, so the checks below measure the error of
        // the text alone and not that of storing.
        const long double stored = ToExtended(ToReal(sign * std::ldexp(mantissa, exp2)));
        const std::string text = FixedRealText(ToReal(stored));
        SCOPED_TRACE(text);
        // The shortest text is a sign, one digit, the point and eight decimals.
        ASSERT_GE(text.size(), 11u);
        EXPECT_EQ(text[0], sign > 0 ? ' ' : '-');
        const long double back = std::strtold(text.c_str(), nullptr);
        // Exponent 119 falls on both sides of this limit: 1.3 gives about 8.6E35, in fixed form,
        // and 1.7320508 gives about 1.15E36, in scientific form.
        if (std::fabs(stored) < 1e36L) {
          const size_t point = text.find('.');
          ASSERT_NE(point, std::string::npos);
          EXPECT_EQ(text.size() - point - 1, 8u);
          // The search starts behind the sign, so a second blank before the digits would fail
          // here.
          EXPECT_EQ(text.find_first_not_of("0123456789", 1), point);
          // Eight decimals, after a rounding to 18 significant digits.
          EXPECT_LE(std::fabs(back - stored), 0.5e-8L + std::fabs(stored) * 1e-17L);
        } else {
          // The scientific form puts two blanks before a positive number but only the minus sign
          // before a negative one.
          EXPECT_EQ(text.size(), sign > 0 ? 27u : 26u);
          EXPECT_LE(std::fabs(back - stored), std::fabs(stored) * 1e-17L);
        }
      }
    }
  }
}

// A stored real has 40 significant bits, so next to 1 the last one kept is 2^-39 and the first one
// dropped is 2^-40. That bit alone decides: 1 + 2^-40 goes up although nothing follows it, where
// rounding to even would give 1.
TEST(RealStoring, RoundsByTheFirstDroppedBitOnly) {
  struct Case {
    const char* name;
    long double in;
    long double stored;
  };
  const long double one = 1.0L;
  // Rounding comes before the test for too small a value: 2^-128 - 2^-169 has 41 one bits and
  // carries up to 2^-128, while 2^-129 itself becomes zero.
  const Case cases[] = {
      {"exact value stays", one + Pow2(-39), one + Pow2(-39)},
      {"a tie rounds the magnitude up, not to even", one + Pow2(-40), one + Pow2(-39)},
      {"negative tie rounds away from zero", -(one + Pow2(-40)), -(one + Pow2(-39))},
      {"first dropped bit 0 truncates", one + Pow2(-40) - Pow2(-60), one},
      {"just above a tie rounds up", one + Pow2(-40) + Pow2(-62), one + Pow2(-39)},
      {"round up carries into the exponent", 2.0L - Pow2(-40), 2.0L},
      {"tenth keeps 40 bits", 0.1L, std::ldexp(std::round(std::ldexp(0.1L, 43)), -43)},
      {"smallest magnitude stays", Pow2(-128), Pow2(-128)},
      {"below the smallest is zero", Pow2(-129), 0.0L},
      {"far below is zero", -Pow2(-140), 0.0L},
      {"rounds up to the smallest", Pow2(-128) - Pow2(-169), Pow2(-128)},
      {"largest stays", picture_state::LargestReal(), picture_state::LargestReal()},
  };
  for (const Case& c : cases) {
    // The comparison is exact, but it takes 0 and -0 as equal, so it doesn't show the sign of a
    // zero result.
    EXPECT_EQ(ToExtended(ToReal(c.in)), c.stored) << c.name;
  }
}

TEST(RealStoringDeathTest, OverflowIsRunTimeError205) {
  // The largest real is 2^127 - 2^87. Adding 2^86, half its last bit, makes a tie that rounds up
  // to 2^127.
  const long double too_large[] = {
      Pow2(127),
      -Pow2(127),
      // Rounds up past the largest magnitude.
      picture_state::LargestReal() + Pow2(86),
      1e300L,
  };
  // Each value needs a child process of its own, because the error ends the program. The empty
  // pattern accepts whatever is on stderr, so the exit code decides.
  for (long double value : too_large) {
    // The error report goes to the text screen of a machine.
    EXPECT_EXIT(
        {
          vpc::create_machine();
          ToReal(value);
        },
        testing::ExitedWithCode(205), "")
        << static_cast<double>(value);
  }
}

TEST(RealStoringDeathTest, InvalidOperationIsRunTimeError207) {
  // Ordered comparisons with a NaN are false, so a check for too large a magnitude needn't catch
  // it. The exit code must be 207 and not the 205 of an overflow.
  EXPECT_EXIT(
      {
        vpc::create_machine();
        ToReal(std::nanl(""));
      },
      testing::ExitedWithCode(207), "");
}

}  // namespace

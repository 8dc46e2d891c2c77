// The scientific real text and the text of "Fractal.dat".
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "frontend/handover.h"
#include "frontend/picture_state.h"
#include "tests/support/handover_file.h"

namespace {

using picture_state::ToReal;

// Checks the hand-over text from its parts upward: single reals in scientific form first, then the
// whole file text built from a picture state. Most values pass through ToReal, so the expected
// digits include the rounding of a 48-bit real; the carry test passes its values directly because
// it depends on digits finer than that.
struct TextCase {
  const char* what;
  long double value;
  const char* text;
};

// Each value is first stored as a 48-bit real, as the front end keeps it.
TEST(ScientificRealText, EdgeCases) {
  const TextCase cases[] = {
      {"zero", 0.0L, " 0.00000000000000E+0000"},
      {"minus five", -5.0L, "-5.00000000000000E+0000"},
      {"three quarters", 0.75L, " 7.50000000000000E-0001"},
      {"nearest to 0.1", 0.1L, " 1.00000000000023E-0001"},
      {"nearest to 1/3", 1.0L / 3.0L, " 3.33333333333485E-0001"},
      {"2^100, digit 15 rounds up", std::ldexp(1.0L, 100), " 1.26765060022823E+0030"},
      {"2^-100", std::ldexp(1.0L, -100), " 7.88860905221012E-0031"},
      {"five", 5.0L, " 5.00000000000000E+0000"},
      {"minus 0.1", -0.1L, "-1.00000000000023E-0001"},
      {"one", 1.0L, " 1.00000000000000E+0000"},
      {"ten: exponent from an exact power", 10.0L, " 1.00000000000000E+0001"},
      {"smallest real", std::ldexp(1.0L, -128), " 2.93873587705572E-0039"},
  };
  for (const TextCase& c : cases) {
    // Storing 0.1 as a 48-bit real moves it slightly, which is why its expected text ends in 23
    // and not in zeros.
    std::string text = handover::ScientificRealText(ToReal(c.value));
    EXPECT_EQ(text, c.text) << c.what;
    // The width is fixed: sign or blank, one digit, the point, 14 decimals, E, the exponent's sign
    // and four digits make 23.
    EXPECT_EQ(text.size(), 23u) << c.what;
  }
}

// A carry out of the first digit gives 1.000... and a larger exponent.
TEST(ScientificRealText, CarryOutOfFirstDigit) {
  // Fifteen digits are kept and digit 16 is 6, so rounding up turns all the nines over and the
  // exponent goes from 0 to 1.
  EXPECT_EQ(handover::ScientificRealText(9.999999999999996L), " 1.00000000000000E+0001");
  EXPECT_EQ(handover::ScientificRealText(-0.0099999999999999996L), "-1.00000000000000E-0002");
  // Digit 16 below 5 is simply dropped.
  EXPECT_EQ(handover::ScientificRealText(1.2345678901234549L), " 1.23456789012345E+0000");
}

TEST(ScientificRealText, LargestRealHasFourExponentDigits) {
  std::string text = handover::ScientificRealText(ToReal(picture_state::LargestReal()));
  EXPECT_EQ(text, " 1.70141183460314E+0038");
}

// The pivots are not set here, so the comparison with the start values' file also depends on their
// initial values.
picture_state::PictureState StartState() {
  picture_state::PictureState state;
  state.Detail = 48;
  state.XStart = ToReal(-5.0L);
  state.XStop = ToReal(5.0L);
  state.YStart = ToReal(-5.0L);
  state.YStop = ToReal(5.0L);
  return state;
}

TEST(HandoverText, StartValuesGiveThe154ByteFile) {
  const std::string& expected = handover_file::kStartValues;
  std::string text = handover::HandoverText(StartState());
  EXPECT_EQ(text, expected);
  // Six reals of 23 characters plus CR LF make 150 bytes, and "48" with its CR LF adds 4.
  EXPECT_EQ(text.size(), 154u);
}

// Lines in the order XStart, XStop, YStart, YStop, Detail, XPivot, YPivot:
// every field in a different place, so a swap shows.
TEST(HandoverText, FieldOrderAndDetailAsPlainInteger) {
  picture_state::PictureState state;
  state.XStart = ToReal(1.0L);
  state.XStop = ToReal(2.0L);
  state.XPivot = ToReal(3.0L);
  state.YStart = ToReal(4.0L);
  state.YStop = ToReal(5.0L);
  state.YPivot = ToReal(6.0L);
  struct DetailCase {
    int16_t detail;
    const char* line;
  };
  // Detail has neither a leading blank nor padding, unlike the reals; -32768 is the lowest
  // int16_t.
  const DetailCase details[] = {{48, "48"}, {-5, "-5"}, {0, "0"}, {-32768, "-32768"}, {770, "770"}};
  for (const DetailCase& d : details) {
    state.Detail = d.detail;
    // The values are numbered with XPivot as 3 and YPivot as 6, so the lines must read 1, 2, 4, 5,
    // Detail, 3, 6.
    std::string expected = std::string(" 1.00000000000000E+0000\r\n") +
                           " 2.00000000000000E+0000\r\n" + " 4.00000000000000E+0000\r\n" +
                           " 5.00000000000000E+0000\r\n" + d.line + "\r\n" +
                           " 3.00000000000000E+0000\r\n" + " 6.00000000000000E+0000\r\n";
    EXPECT_EQ(handover::HandoverText(state), expected) << d.detail;
  }
}

}  // namespace

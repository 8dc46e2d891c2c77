// Typed texts as plane coordinates: what converts, what does not, the clamp
// to -5 ... 5 and the rounding to the picture's real type.
#include <gtest/gtest.h>

#include <string>

#include "frontend/picture_state.h"
#include "frontend/size_command.h"

namespace {

using picture_state::ToExtended;
using picture_state::ToReal;
using size_command::ParseCoordinate;

TEST(ParseCoordinate, TextsAndTheValuesTheyGive) {
  struct Case {
    std::string text;
    long double value;
  };
  const Case cases[] = {
      // Numbers in range, with the forms of the number syntax.
      {" 3", 3.0L},
      {"   -0.5", -0.5L},
      {"+2", 2.0L},
      {"2.5E-1", 0.25L},
      {"-1.25e+0", -1.25L},
      {".5", 0.5L},
      {"-.25", -0.25L},
      {"5.", 5.0L},
      {"-5", -5.0L},
      // Clamped to the bounds, however large.
      {"7", 5.0L},
      {"-12", -5.0L},
      {"5.0000000001", 5.0L},
      {"1E30", 5.0L},
      {"-1e39", -5.0L},
      {"1E4932", 5.0L},
      // Not numbers: 0.
      {"", 0.0L},
      {" ", 0.0L},
      {"1.5 ", 0.0L},
      {"abc", 0.0L},
      {"1,5", 0.0L},
      {"--3", 0.0L},
      {" CANCEL", 0.0L},
      {"1E", 0.0L},
      {"E5", 0.0L},
      {".", 0.0L},
      {"+", 0.0L},
      {std::string(" \0H", 3), 0.0L},  // an extended key: zero, then its scan code
      {"\t3", 0.0L},                    // only blanks are skipped
      // Beyond the extended range: does not convert, so 0 and not the bound.
      {"1E5000", 0.0L},
      {"-1E5000", 0.0L},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ToExtended(ParseCoordinate(c.text)), c.value) << '"' << c.text << '"';
  }
}

// The converted value is stored in the 40-bit real, not kept in a wider type.
TEST(ParseCoordinate, ValueIsRoundedToTheRealType) {
  for (const char* text : {"0.1", "-3.14159265358979", "4.99999999999"}) {
    long double wide = std::stold(text);
    picture_state::Real r = ParseCoordinate(text);
    EXPECT_EQ(ToExtended(r), ToExtended(ToReal(wide))) << text;
    EXPECT_NE(ToExtended(r), wide) << text;
  }
}

}  // namespace

// Reading the hand-over file: the front end's own file, the free-form rules
// and the tokens that do not read.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engines/handover.h"
#include "tests/support/handover_file.h"

namespace {

// Checks handover::parse on texts held in memory. One test reads the default text, and two
// parameterised suites run tables of texts that must either give the listed values or be refused
// with a message. The count passed with each text says how many values are wanted: 5 for the plane
// form, 7 when the two pivot values follow. Each test starts from a fresh Values, so no case
// depends on another.
const std::string& kDefaultFile = handover_file::kStartValues;

TEST(HandOver, ReadsTheFrontEndsDefaultFile) {
  // Pins the length of the shared text first, so a changed default stops the test here, before its
  // values are compared.
  ASSERT_EQ(kDefaultFile.size(), 154u);
  handover::Values v;
  std::string error;
  ASSERT_TRUE(handover::parse(kDefaultFile, 7, &v, &error)) << error;
  EXPECT_EQ(v.xstart, -5.0f);
  EXPECT_EQ(v.xstop, 5.0f);
  EXPECT_EQ(v.ystart, -5.0f);
  EXPECT_EQ(v.ystop, 5.0f);
  EXPECT_EQ(v.detail, 48);
  EXPECT_EQ(v.xpivot, 0.0f);
  EXPECT_EQ(v.ypivot, 0.0f);
}

struct FileCase {
  const char* what;
  std::string text;
  int count;
  handover::Values expected;
};

class GoodFile : public ::testing::TestWithParam<FileCase> {};

TEST_P(GoodFile, ReadsValues) {
  const FileCase& k = GetParam();
  handover::Values v;
  std::string error;
  ASSERT_TRUE(handover::parse(k.text, k.count, &v, &error)) << k.what << ": " << error;
  // The comparison is exact, without tolerance, but a zero matches a zero of either sign: -1E-60
  // may give 0 or -0.
  EXPECT_EQ(v.xstart, k.expected.xstart) << k.what;
  EXPECT_EQ(v.xstop, k.expected.xstop) << k.what;
  EXPECT_EQ(v.ystart, k.expected.ystart) << k.what;
  EXPECT_EQ(v.ystop, k.expected.ystop) << k.what;
  EXPECT_EQ(v.detail, k.expected.detail) << k.what;
  EXPECT_EQ(v.xpivot, k.expected.xpivot) << k.what;
  EXPECT_EQ(v.ypivot, k.expected.ypivot) << k.what;
}

// With p and q left at 0, a five-line case also demands that both pivots are 0 after the parse.
handover::Values vals(float a, float b, float c, float d, int16_t detail, float p = 0, float q = 0) {
  handover::Values v;
  v.xstart = a;
  v.xstop = b;
  v.ystart = c;
  v.ystop = d;
  v.detail = detail;
  v.xpivot = p;
  v.ypivot = q;
  return v;
}

// A blank line is skipped, but a line starting with a comma or slash uses up its turn and leaves
// 0: the lines "1", ",2", "3", "  /4", "11" give 1, 0, 3, 0 and 11. 1E-40 is below the smallest
// normal float, yet must come back as a denormal, not as 0.
INSTANTIATE_TEST_SUITE_P(
    Rules, GoodFile,
    ::testing::Values(
        FileCase{"rest of a line ignored", "1 junk\r\n2\tmore\r\n3,4\r\n4/x\r\n48 words\r\n0.5 x\r\n0.25\r\n", 7,
                 vals(1, 2, 3, 4, 48, 0.5f, 0.25f)},
        FileCase{"blank line shifts values", "\r\n1\r\n   \r\n2\r\n3\r\n4\r\n5\r\n", 5, vals(1, 2, 3, 4, 5)},
        FileCase{"comma or slash gives no value", "1\r\n,2\r\n3\r\n  /4\r\n11\r\n", 5, vals(1, 0, 3, 0, 11)},
        FileCase{"comma for Detail keeps 0", "1\r\n2\r\n3\r\n4\r\n,\r\n", 5, vals(1, 2, 3, 4, 0)},
        FileCase{"LF endings, no final newline", "1\n2\n3\n4\n-5", 5, vals(1, 2, 3, 4, -5)},
        FileCase{"plane form never reads lines 6 and 7", "1\r\n2\r\n3\r\n4\r\n48\r\nnonsense\r\n", 5,
                 vals(1, 2, 3, 4, 48)},
        FileCase{"number forms", "+1.5\r\n.5\r\n5.\r\n-2E1\r\n+48\r\n1e-1\r\n7.50000000000000E-0001\r\n", 7,
                 vals(1.5f, 0.5f, 5.0f, -20.0f, 48, 0.1f, 0.75f)},
        FileCase{"Detail extremes", "0\r\n0\r\n0\r\n0\r\n-32768\r\n", 5, vals(0, 0, 0, 0, -32768)},
        FileCase{"Detail 32767", "0\r\n0\r\n0\r\n0\r\n32767\r\n", 5, vals(0, 0, 0, 0, 32767)},
        FileCase{"tiny reals underflow to zero", "1E-50\r\n-1E-60\r\n1E-40\r\n0\r\n1\r\n", 5,
                 vals(0, -0.0f, 1e-40f, 0, 1)},
        FileCase{"15-digit texts round to the nearest single",
                 " 1.00000000000023E-0001\r\n 3.33333333333485E-0001\r\n 1.26765060022823E+0030\r\n"
                 " 7.88860905221012E-0031\r\n48\r\n",
                 5, vals(0.1f, 1.0f / 3.0f, 0x1p100f, 0x1p-100f, 48)}));

struct BadCase {
  const char* what;
  std::string text;
  int count;
};

class BadFile : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadFile, IsRefused) {
  const BadCase& k = GetParam();
  handover::Values v;
  std::string error;
  // Refusal needs both signs, a false return and a non-empty message; what v holds afterwards is
  // not checked.
  EXPECT_FALSE(handover::parse(k.text, k.count, &v, &error)) << k.what;
  EXPECT_FALSE(error.empty()) << k.what;
}

// The blank-line case has six lines but four values, so it falls short of 5. The Detail cases lie
// one step outside the 16-bit range. 1E39 exceeds the largest float, about 3.4E38, and must be
// refused instead of becoming infinity.
INSTANTIATE_TEST_SUITE_P(
    Rules, BadFile,
    ::testing::Values(BadCase{"empty file", "", 5},
                      BadCase{"five lines to a Julia form", "1\r\n2\r\n3\r\n4\r\n48\r\n", 7},
                      BadCase{"blank lines do not count", "1\r\n2\r\n3\r\n4\r\n\r\n  \r\n", 5},
                      BadCase{"word for a real", "abc\r\n2\r\n3\r\n4\r\n48\r\n", 5},
                      BadCase{"junk glued to a real", "1\r\n2x\r\n3\r\n4\r\n48\r\n", 5},
                      BadCase{"point in Detail", "1\r\n2\r\n3\r\n4\r\n48.0\r\n", 5},
                      BadCase{"Detail too large", "1\r\n2\r\n3\r\n4\r\n32768\r\n", 5},
                      BadCase{"Detail too small", "1\r\n2\r\n3\r\n4\r\n-32769\r\n", 5},
                      BadCase{"sign alone", "-\r\n2\r\n3\r\n4\r\n48\r\n", 5},
                      BadCase{"exponent without digits", "1E+\r\n2\r\n3\r\n4\r\n48\r\n", 5},
                      BadCase{"real beyond single precision", "1E39\r\n2\r\n3\r\n4\r\n48\r\n", 5},
                      BadCase{"infinity is no number", "inf\r\n2\r\n3\r\n4\r\n48\r\n", 5},
                      BadCase{"bad pivot", "1\r\n2\r\n3\r\n4\r\n48\r\n0\r\nnan\r\n", 7}));

}  // namespace

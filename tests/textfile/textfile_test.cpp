// The run time's text files: how lines and numbers are read (CR, LF, code 26,
// the physical end), the number syntax of reals and integers, writing with
// CR LF, and the fatal errors of failed opens, bad numbers and full disks.
#include "platform/textfile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/machine.h"
#include "tests/support/e2e.h"
#include "tests/support/in_scratch.h"
#include "tests/support/test_machine.h"

namespace {

using textfile::TextFile;

// The machine the run-time error report is written to.
using test_machine::machine_ptr;

// Each test runs inside its own empty scratch folder as the current directory.
class TextFileTest : public ::testing::Test {
 protected:
  TextFileTest() : scratch_("textfile"), cwd_(scratch_.dir()) {}
  void SetUp() override {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    ASSERT_NE(machine_ptr(), nullptr);
    machine_ptr()->disk_full = 0;
  }

  // Opens a file holding `content` for reading.
  void open_with(TextFile& f, const std::string& content) {
    scratch_.write("IN.TXT", content);
    textfile::open_read(f, "in.txt", "Test");
  }

  e2e::Scratch scratch_;
  in_scratch::CurrentDir cwd_;
};

TEST_F(TextFileTest, LinesEndAtCrAndSkipOneLfAfterIt) {
  struct Case {
    const char* what;
    std::string content;
    std::vector<std::string> lines;  // read one after the other
  };
  const Case cases[] = {
      {"CR LF lines", "ab\r\ncd\r\n", {"ab", "cd", "", ""}},
      {"CR alone ends a line", "ab\rcd\r", {"ab", "cd", ""}},
      {"LF alone does not", "ab\ncd\r\nef", {"ab\ncd", "ef", ""}},
      {"only one LF after the CR", "ab\r\n\ncd\r\n", {"ab", "\ncd", ""}},
      {"code 26 ends the file for good", "ab\x1A" "cd\r\nef\r\n", {"ab", "", ""}},
      {"no line end before the physical end", "last", {"last", ""}},
      {"empty file", "", {"", ""}},
      // The CR is the last byte of the first buffer, its LF the first of the next.
      {"line end across a refill", std::string(127, 'a') + "\r\nb\r\n", {std::string(127, 'a'), "b", ""}},
  };
  for (const Case& c : cases) {
    TextFile f;
    open_with(f, c.content);
    for (size_t i = 0; i < c.lines.size(); ++i) EXPECT_EQ(textfile::read_line(f), c.lines[i]) << c.what << " line " << i;
    textfile::close(f);
  }
}

// A line keeps 255 characters, the rest of it up to its CR is passed over;
// the long line also crosses several buffer refills.
TEST_F(TextFileTest, LongLineIsCutAt255AndTheRestSkipped) {
  TextFile f;
  open_with(f, std::string(300, 'x') + "\r\nnext\r\n");
  EXPECT_EQ(textfile::read_line(f), std::string(255, 'x'));
  EXPECT_EQ(textfile::read_line(f), "next");
  textfile::close(f);
}

// Characters are handed out unchanged, line ends and code 26 included; past
// the physical end every read gives 26.
TEST_F(TextFileTest, CharactersAreTakenUnchangedAnd26PastTheEnd) {
  std::string content;
  for (int i = 0; i < 300; ++i) content.push_back(static_cast<char>(i % 256));
  TextFile f;
  open_with(f, content);
  for (int i = 0; i < 300; ++i) ASSERT_EQ(textfile::read_char(f), i % 256) << i;
  EXPECT_EQ(textfile::read_char(f), 26);
  EXPECT_EQ(textfile::read_char(f), 26);
  textfile::close(f);
}

TEST_F(TextFileTest, NumbersSkipBlanksAndBlankLines) {
  TextFile f;
  open_with(f, "  63 word\r\n\r\n\r\n\t$3F\r\n-1\r\n1.5E+0002\r\n");
  EXPECT_EQ(textfile::read_integer(f), 63);
  textfile::skip_line(f);
  EXPECT_EQ(textfile::read_integer(f), 63);  // from after the blank lines
  textfile::skip_line(f);
  EXPECT_EQ(textfile::read_integer(f), -1);
  textfile::skip_line(f);
  EXPECT_EQ(textfile::read_real(f), 150.0L);
  textfile::skip_line(f);
  // At the end: 0 without an error, again and again.
  EXPECT_EQ(textfile::read_integer(f), 0);
  EXPECT_EQ(textfile::read_real(f), 0.0L);
  textfile::close(f);
}

// LF alone does not end a line, so the rest of an LF-only file is one line.
TEST_F(TextFileTest, NumberThenRestOfLineWithLfEndings) {
  TextFile f;
  open_with(f, "1\n2\n3\n");
  EXPECT_EQ(textfile::read_integer(f), 1);
  textfile::skip_line(f);
  EXPECT_EQ(textfile::read_integer(f), 0);
  textfile::close(f);
}

TEST_F(TextFileTest, Code26EndsNumbersAndIsNeverPassed) {
  TextFile f;
  open_with(f, "5\r\n\x1A" "7\r\n8\r\n");
  EXPECT_EQ(textfile::read_integer(f), 5);
  textfile::skip_line(f);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(textfile::read_integer(f), 0);
    textfile::skip_line(f);
  }
  textfile::close(f);
}

// Only the first 32 characters of a number's text count (palette files);
// picture files keep them all.
TEST_F(TextFileTest, NumberTextKeepsItsFirst32CharactersOrAll) {
  TextFile f;
  open_with(f, std::string(32, '0') + "99 1 " + std::string(40, '7') + "E2\r\n");
  EXPECT_EQ(textfile::read_number_text(f), std::string(32, '0'));
  EXPECT_EQ(textfile::read_number_text(f), "1");
  EXPECT_EQ(textfile::read_number_text(f, textfile::kWholeNumberText), std::string(40, '7') + "E2");
  textfile::close(f);
}

// A file opened checked ends nothing: a bad number reads as 0 and is kept
// as error 106; the reading goes on.
TEST_F(TextFileTest, CheckedFileKeepsTheFirstFailure) {
  scratch_.write("IN.TXT", "7\r\n12A\r\n8\r\nx\r\n");
  TextFile f;
  ASSERT_EQ(textfile::open_read_checked(f, "in.txt"), 0);
  EXPECT_EQ(textfile::read_integer(f), 7);
  EXPECT_EQ(f.error, 0);
  EXPECT_EQ(textfile::read_integer(f), 0);
  EXPECT_EQ(f.error, textfile::kInvalidNumericFormat);
  EXPECT_EQ(textfile::read_integer(f), 8);
  EXPECT_EQ(textfile::read_real(f), 0.0L);
  textfile::close(f);
  EXPECT_EQ(f.error, textfile::kInvalidNumericFormat);
  TextFile missing;
  EXPECT_EQ(textfile::open_read_checked(missing, "missing.txt"), 2);
}

// Reals in a file take an exponent of any size: beyond the extended range
// they are infinite, below it 0, for the storing rule to judge.
TEST(FileReal, AnyExponentGivesTheTextsValue) {
  struct Case {
    std::string text;
    bool converts;
    long double value;
  };
  const Case cases[] = {
      {"1.5" + std::string(40, '0') + "E2", true, 150.0L},
      {"1E-5000", true, 0.0L},
      {"-1E-99999999999999999999", true, -0.0L},
      {"1E5000", true, HUGE_VALL},
      {"-1E99999999999999999999", true, -HUGE_VALL},
      {"0E99999", true, 0.0L},
      {"1" + std::string(4950, '0'), true, HUGE_VALL},
      {"5.", true, 5.0L},
      {".5", true, 0.5L},
      {"1E", false, 0},
      {"1,5", false, 0},
      {" 1", false, 0},  // a number text holds no blank
      {"inf", false, 0},
  };
  for (const Case& c : cases) {
    long double value = 7;
    EXPECT_EQ(textfile::file_text_to_real(c.text, &value), c.converts) << c.text.substr(0, 40);
    EXPECT_EQ(value, c.value) << c.text.substr(0, 40);
    EXPECT_EQ(std::signbit(value), std::signbit(c.value)) << c.text.substr(0, 40);
  }
}

TEST_F(TextFileTest, BadNumberInAFileIsError106) {
  const char* bad[] = {"6.5", "12A", "+", "2147483648", "$"};
  for (const char* text : bad) {
    EXPECT_EXIT(
        {
          TextFile f;
          open_with(f, std::string(text) + "\r\n");
          textfile::read_integer(f);
          std::exit(0);
        },
        testing::ExitedWithCode(106), "") << text;
  }
  EXPECT_EXIT(
      {
        TextFile f;
        open_with(f, "1.5X\r\n");
        textfile::read_real(f);
        std::exit(0);
      },
      testing::ExitedWithCode(106), "");
}

TEST_F(TextFileTest, IntegerSyntax) {
  struct Case {
    const char* text;
    bool converts;
    int32_t value;
  };
  const Case cases[] = {
      {"0", true, 0},
      {"63", true, 63},
      {"+63", true, 63},
      {"  -1", true, -1},
      {"2147483647", true, 2147483647},
      {"-2147483647", true, -2147483647},
      {"2147483648", false, 0},
      {"-2147483648", false, 0},
      {"99999999999999999999", false, 0},
      {"$3F", true, 63},
      {"$3f", true, 63},
      {"-$10", true, -16},
      {"$FFFFFFFF", true, -1},
      {"$80000000", true, INT32_MIN},
      {"$000000001", true, 1},  // leading zeros are not significant
      {"$100000000", false, 0},
      {"$", false, 0},
      {"-", false, 0},
      {"", false, 0},
      {"12A", false, 0},
      {"6.5", false, 0},
      {"5 ", false, 0},
      {"$G", false, 0},
      {"0x10", false, 0},
  };
  for (const Case& c : cases) {
    int32_t value = 12345;
    EXPECT_EQ(textfile::text_to_integer(c.text, &value), c.converts) << c.text;
    EXPECT_EQ(value, c.value) << c.text;
  }
}

TEST_F(TextFileTest, RealSyntax) {
  struct Case {
    const char* text;
    bool converts;
    long double value;
  };
  const Case cases[] = {
      {"5", true, 5.0L},
      {"5.", true, 5.0L},
      {".5", true, 0.5L},
      {"-5.25", true, -5.25L},
      {"  +2", true, 2.0L},
      {"1e3", true, 1000.0L},
      {"1E-0002", true, 0.01L},
      {"-1.00000000000000E+0000", true, -1.0L},
      {" 0.00000000000000E+0000", true, 0.0L},
      {"1E4932", true, 1e4932L},
      {"1E4998", false, 0},  // beyond the extended range
      {"1E4999", false, 0},
      {"9E4932", false, 0},  // beyond the extended range
      {"1E-4998", true, 0.0L},
      {".", false, 0},
      {"", false, 0},
      {"-", false, 0},
      {"1.2.3", false, 0},
      {"1E", false, 0},
      {"1E+", false, 0},
      {"1 ", false, 0},
      {"inf", false, 0},
      {"nan", false, 0},
      {"0x1p3", false, 0},
      {"$10", false, 0},
  };
  for (const Case& c : cases) {
    long double value = 7;
    EXPECT_EQ(textfile::text_to_real(c.text, &value), c.converts) << c.text;
    if (c.converts) {
      if (c.value == 0) {
        EXPECT_LT(std::fabs(value), 1e-4000L) << c.text;
      } else {
        EXPECT_LT(std::fabs(value / c.value - 1), 1e-18L) << c.text;
      }
    } else {
      EXPECT_EQ(value, 0) << c.text;
    }
  }
}

TEST_F(TextFileTest, WritingAddsCrLfAndSurvivesManyRefills) {
  TextFile f;
  textfile::create(f, "out.txt", "Test");
  textfile::write_line(f, "first");
  textfile::write_text(f, "a");
  textfile::write_char(f, '\0');
  textfile::write_line(f, "");
  std::string bulk;
  for (int i = 0; i < 1000; ++i) bulk.push_back(static_cast<char>(i % 256));
  textfile::write_text(f, bulk);
  textfile::close(f);
  EXPECT_EQ(scratch_.read("OUT.TXT"), std::string("first\r\na") + '\0' + "\r\n" + bulk);
}

TEST_F(TextFileTest, CreateTruncatesAnExistingFile) {
  scratch_.write("OUT.TXT", std::string(500, 'z'));
  TextFile f;
  textfile::create(f, "OUT.TXT", "Test");
  textfile::write_line(f, "x");
  textfile::close(f);
  EXPECT_EQ(scratch_.read("OUT.TXT"), "x\r\n");
}

// A refused open or create ends the program with the DOS error number.
TEST_F(TextFileTest, RefusedOpenOrCreateEndsWithTheDosError) {
  EXPECT_EXIT(
      {
        TextFile f;
        textfile::open_read(f, "missing.txt", "Test");
        std::exit(0);
      },
      testing::ExitedWithCode(2), "");
  scratch_.write("RO.TXT", "x");
  ASSERT_EQ(chmod(scratch_.path("RO.TXT").c_str(), 0444), 0);
  EXPECT_EXIT(
      {
        TextFile f;
        textfile::create(f, "ro.txt", "Test");
        std::exit(0);
      },
      testing::ExitedWithCode(5), "");
  // A read-only file still opens for reading.
  TextFile f;
  textfile::open_read(f, "ro.txt", "Test");
  EXPECT_EQ(textfile::read_line(f), "x");
  textfile::close(f);
}

// On a full disk the write takes nothing: the first buffer written out, or
// the close that writes out the rest, ends the program with error 101.
TEST_F(TextFileTest, FullDiskIsError101) {
  vpc::Machine* m = machine_ptr();
  for (size_t size : {size_t{3}, size_t{1000}}) {
    EXPECT_EXIT(
        {
          m->disk_full = 1;
          TextFile f;
          textfile::create(f, "full.txt", "Test");
          textfile::write_text(f, std::string(size, 'a'));
          textfile::close(f);
          std::exit(0);
        },
        testing::ExitedWithCode(101), "") << size;
  }
  m->disk_full = 0;
}

}  // namespace

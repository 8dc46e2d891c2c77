// Reading the hand-over file's values (see handover.h).
#include "engines/handover.h"

#include <charconv>
#include <cmath>
#include <vector>

namespace handover {

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }
// The carriage return counts as blank because split_lines cuts at the line feed only and leaves
// the CR on the line. Otherwise a line holding just CR would not be passed over and would be read
// as a token.
bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\r'; }
// A comma or slash ends a value with no blank before it, so "12,5" gives the token "12".
bool ends_value(char c) { return is_blank(c) || c == ',' || c == '/'; }

// The file's lines, without their CR LF (or LF) endings.
std::vector<std::string> split_lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t begin = 0;
  // Text that ends in a line feed adds no empty last line, as begin then equals the size; "a\n\nb"
  // gives "a", "" and "b".
  while (begin < text.size()) {
    size_t end = text.find('\n', begin);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(begin, end - begin));
    begin = end + 1;
  }
  return lines;
}

}  // namespace

bool parse_real(const std::string& token, float* value) {
  size_t i = 0;
  bool negative = false;
  // The sign is taken off here because std::from_chars accepts no leading plus. It is applied
  // again at the end, so "-1E-60" gives negative zero.
  if (i < token.size() && (token[i] == '+' || token[i] == '-')) {
    negative = token[i] == '-';
    ++i;
  }
  const size_t number_start = i;
  // Decimal exponent of the first significant digit, to tell underflow from
  // overflow when the value falls outside the single-precision range.
  long magnitude = 0;
  bool significant = false;
  int digits = 0;
  int integer_digits = 0;
  for (; i < token.size() && is_digit(token[i]); ++i, ++digits, ++integer_digits) {
    if (!significant && token[i] != '0') {
      significant = true;
      magnitude = integer_digits;  // fixed up below once the count is known
    }
  }
  // Turns the index of the first nonzero digit into its power of ten: "0012" has index 2 of 4
  // digits, so 4 - 1 - 2 = 1, as in 1.2E1.
  if (significant) magnitude = integer_digits - 1 - magnitude;
  if (i < token.size() && token[i] == '.') {
    ++i;
    for (int place = 1; i < token.size() && is_digit(token[i]); ++i, ++digits, ++place) {
      if (!significant && token[i] != '0') {
        significant = true;
        // Digits after the point count down from -1: in "0.005" the 5 stands at place 3, giving
        // -3.
        magnitude = -place;
      }
    }
  }
  // Digits on either side of the point are enough, so "5." and ".5" pass, while ".", "inf" and an
  // empty token fail.
  if (digits == 0) return false;
  if (i < token.size() && (token[i] == 'E' || token[i] == 'e')) {
    ++i;
    bool exp_negative = false;
    if (i < token.size() && (token[i] == '+' || token[i] == '-')) {
      exp_negative = token[i] == '-';
      ++i;
    }
    if (i >= token.size() || !is_digit(token[i])) return false;
    long exponent = 0;
    for (; i < token.size() && is_digit(token[i]); ++i) {
      // The exponent stops growing at 9999999 at most, so a long digit string cannot overflow it;
      // the remaining digits are still consumed for the end-of-token check.
      if (exponent < 1000000) exponent = exponent * 10 + (token[i] - '0');
    }
    magnitude += exp_negative ? -exponent : exponent;
  }
  if (i != token.size()) return false;

  float result = 0.0f;
  const char* first = token.data() + number_start;
  const char* last = token.data() + token.size();
  const auto [ptr, ec] = std::from_chars(first, last, result, std::chars_format::general);
  // from_chars reports the same error for too large and too small and leaves result unset, so
  // magnitude decides: "1E39" has 39 and fails, "1E-60" has -60 and becomes zero.
  if (ec == std::errc::result_out_of_range) {
    if (magnitude >= 0) return false;  // beyond the largest single
    result = 0.0f;                     // nearer to zero than to the least denormal
  } else if (ec != std::errc() || ptr != last) {
    return false;
  }
  *value = negative ? -result : result;
  return true;
}

bool parse_detail(const std::string& token, int16_t* value) {
  size_t i = 0;
  bool negative = false;
  if (i < token.size() && (token[i] == '+' || token[i] == '-')) {
    negative = token[i] == '-';
    ++i;
  }
  if (i >= token.size()) return false;
  long magnitude = 0;
  for (; i < token.size(); ++i) {
    if (!is_digit(token[i])) return false;
    // Growth stops at 1000009 at most, which the range check still rejects, so a long number
    // cannot wrap round into range.
    if (magnitude <= 100000) magnitude = magnitude * 10 + (token[i] - '0');
  }
  const long v = negative ? -magnitude : magnitude;
  // Tested after the sign is applied, because -32768 is accepted but 32768 is not.
  if (v < -32768 || v > 32767) return false;
  *value = int16_t(v);
  return true;
}

bool parse(const std::string& text, int count, Values* values, std::string* error) {
  static const char* const kNames[7] = {"XStart", "XStop", "YStart", "YStop",
                                        "Detail", "XPivot", "YPivot"};
  // Runs parallel to kNames; the null entry marks Detail, the one value that goes to parse_detail.
  // Both tables hold seven entries, so count must not exceed 7.
  float* const reals[7] = {&values->xstart, &values->xstop, &values->ystart, &values->ystop,
                           nullptr,         &values->xpivot, &values->ypivot};
  const std::vector<std::string> lines = split_lines(text);
  size_t line = 0;
  for (int k = 0; k < count; ++k) {
    // Find where the value begins, passing over blank lines.
    size_t pos = 0;
    for (;;) {
      if (line >= lines.size()) {
        *error = std::string("file ends before ") + kNames[k] + " (value " + std::to_string(k + 1) +
                 " of " + std::to_string(count) + ")";
        return false;
      }
      const std::string& s = lines[line];
      pos = 0;
      while (pos < s.size() && is_blank(s[pos])) ++pos;
      if (pos < s.size()) break;
      ++line;
    }
    const std::string& s = lines[line];
    // Advancing before the token is parsed also makes line the 1-based number that the error
    // message quotes.
    ++line;  // the next value begins on the following line
    // Nothing is written here, so the field is 0 only if the caller passed a fresh Values.
    if (s[pos] == ',' || s[pos] == '/') continue;  // no value: it stays 0
    size_t end = pos;
    while (end < s.size() && !ends_value(s[end])) ++end;
    const std::string token = s.substr(pos, end - pos);
    const bool ok = reals[k] != nullptr ? parse_real(token, reals[k])
                                        : parse_detail(token, &values->detail);
    if (!ok) {
      *error = std::string("bad ") + kNames[k] + " \"" + token + "\" on line " +
               std::to_string(line);
      return false;
    }
  }
  return true;
}

}  // namespace handover

// The hand-over file "Fractal.dat" and the scientific real text.
#include "frontend/handover.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/file_replace.h"

namespace handover {

namespace {

constexpr uint64_t kTen17 = 100000000000000000ULL;  // smallest 18-digit integer
constexpr uint64_t kTen18 = 1000000000000000000ULL;
constexpr uint64_t kTen14 = 100000000000000ULL;     // smallest 15-digit integer
constexpr uint64_t kTen15 = 1000000000000000ULL;

// 10^n (n >= 0) as the extended value nearest to it. The library's decimal
// reader rounds correctly, so every power comes out with a single rounding
// (and exactly up to 10^27).
long double PowerOfTen(int n) {
  static long double table[64];
  static bool filled = false;
  if (!filled) {
    for (int i = 0; i < 64; ++i) {
      std::string text = "1e" + std::to_string(i);
      table[i] = std::strtold(text.c_str(), nullptr);
    }
    filled = true;
  }
  if (n < 64) return table[n];
  std::string text = "1e" + std::to_string(n);
  return std::strtold(text.c_str(), nullptr);
}

// magnitude * 10^k in extended precision (a division for negative k).
long double ScaleByPowerOfTen(long double magnitude, int k) {
  if (k >= 0) {
    if (k > 4900) return magnitude * PowerOfTen(k / 2) * PowerOfTen(k - k / 2);
    return magnitude * PowerOfTen(k);
  }
  return magnitude / PowerOfTen(-k);
}

std::string Digits(uint64_t value, int width) {
  std::string text(static_cast<size_t>(width), '0');
  for (int i = width - 1; i >= 0 && value > 0; --i) {
    text[static_cast<size_t>(i)] = static_cast<char>('0' + value % 10);
    value /= 10;
  }
  return text;
}

}  // namespace

std::string ScientificRealText(long double value) {
  if (value == 0.0L || !std::isfinite(value)) return " 0.00000000000000E+0000";
  bool negative = value < 0.0L;
  long double magnitude = negative ? -value : value;

  // Scale so that the integer part has 18 digits; the estimate of the
  // exponent from the logarithm may be one off either way.
  int e = static_cast<int>(std::floor(std::log10(magnitude)));
  long double scaled = ScaleByPowerOfTen(magnitude, 17 - e);
  if (scaled >= static_cast<long double>(kTen18)) {
    ++e;
    scaled = ScaleByPowerOfTen(magnitude, 17 - e);
  } else if (scaled < static_cast<long double>(kTen17)) {
    --e;
    scaled = ScaleByPowerOfTen(magnitude, 17 - e);
  }
  uint64_t digits18 = static_cast<uint64_t>(std::nearbyint(scaled));
  if (digits18 >= kTen18) {  // 99...9.5 rounded up to a 19th digit
    digits18 /= 10;
    ++e;
  }

  // Round to 15 digits, half up on digit 16; digits 17 and 18 are dropped.
  uint64_t digits15 = digits18 / 1000;
  if ((digits18 / 100) % 10 >= 5) {
    ++digits15;
    if (digits15 == kTen15) {
      digits15 = kTen14;
      ++e;
    }
  }

  std::string mantissa = Digits(digits15, 15);
  std::string text;
  text += negative ? '-' : ' ';
  text += mantissa[0];
  text += '.';
  text += mantissa.substr(1);
  text += 'E';
  text += e < 0 ? '-' : '+';
  text += Digits(static_cast<uint64_t>(e < 0 ? -e : e), 4);
  return text;
}

std::string ScientificRealText(picture_state::Real value) {
  return ScientificRealText(picture_state::ToExtended(value));
}

std::string HandoverText(const picture_state::PictureState& state) {
  const std::string end = "\r\n";
  std::string text;
  text += ScientificRealText(state.XStart) + end;
  text += ScientificRealText(state.XStop) + end;
  text += ScientificRealText(state.YStart) + end;
  text += ScientificRealText(state.YStop) + end;
  text += std::to_string(state.Detail) + end;
  text += ScientificRealText(state.XPivot) + end;
  text += ScientificRealText(state.YPivot) + end;
  return text;
}

int WriteHandoverFile(const picture_state::PictureState& state) {
  vpc::FileReplacement file;
  int error = vpc::replace_begin("Fractal.dat", &file);
  if (error != vpc::kDosOk) return error;
  const std::string text = HandoverText(state);
  vpc::replace_write(&file, text.data(), static_cast<uint32_t>(text.size()));
  error = vpc::replace_finish(&file);
  if (error != vpc::kDosOk) return error;
  vpc::FileReplacement* files[] = {&file};
  return vpc::replace_commit(files, 1);
}

}  // namespace handover

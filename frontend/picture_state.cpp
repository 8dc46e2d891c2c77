// The picture state, the 48-bit real with its storing rule and fixed text,
// the date stamp, the palette and the info panel.
#include "frontend/picture_state.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "frontend/graphics_start.h"
#include "frontend/mouse.h"
#include "platform/clock.h"
#include "platform/graphics.h"
#include "platform/runtime.h"
#include "platform/textout.h"

namespace picture_state {

// Keeps the one global picture record, narrows plane coordinates to a 40-bit real format and shows
// the record as palette and text panel. Numbers are stored through StoreReal, directly or by way
// of ToReal, and ToExtended takes them out again for arithmetic. The setters here change only the
// record, so ApplyPalette or DrawInfoPanel must follow before the screen shows the change.
PictureState Picture;

namespace {

// Tied to LargestReal, whose 2^-39 is the last of 40 bits counted from the leading 1; change both
// together.
constexpr int kSignificantBits = 40;

}  // namespace

// Exponent codes 1 to 255 with bias 129 give powers -128 to 126, hence the two limits.
long double SmallestReal() { return std::ldexp(1.0L, -128); }

long double LargestReal() {
  return std::ldexp(2.0L - std::ldexp(1.0L, -39), 126);
}

// The result is cleared first, so each early return leaves 0. A magnitude too small to hold counts
// as success, not as failure.
bool StoreReal(long double x, Real* out) {
  *out = Real{};
  if (std::isnan(x)) return false;
  if (x == 0.0L) return true;
  bool negative = x < 0.0L;
  long double magnitude = negative ? -x : x;
  if (std::isinf(magnitude)) return false;
  int exponent = 0;
  // magnitude = fraction * 2^exponent with fraction in [0.5, 1).
  long double fraction = std::frexp(magnitude, &exponent);
  // Scale the significand to an integer of 40 bits plus the fraction below.
  long double scaled = std::ldexp(fraction, kSignificantBits);
  // For 0.1 the fraction is 0.8 and the exponent -3: scaled is 879609302220.8, kept becomes
  // 879609302221, and the result is that times 2^-43.
  long double kept = std::floor(scaled);
  // The first dropped bit alone decides: 1 rounds up, 0 truncates.
  if (scaled - kept >= 0.5L) kept += 1.0L;
  long double rounded = std::ldexp(kept, exponent - kSignificantBits);
  // Both limits are tested after rounding, so a value just under the smallest magnitude that
  // rounds up to it is kept.
  if (rounded < SmallestReal()) return true;
  if (rounded > LargestReal()) return false;
  // Exact, since a double has 53 significant bits and a wider exponent range.
  out->Value = static_cast<double>(negative ? -rounded : rounded);
  return true;
}

Real ToReal(long double x) {
  Real r;
  // StoreReal returns false for a NaN as well as for overflow, so the NaN must be caught first to
  // get its own error number.
  if (std::isnan(x)) runtime::run_error(207, "ToReal");  // invalid operation
  if (!StoreReal(x, &r)) runtime::run_error(205, "ToReal");
  return r;
}

long double ToExtended(Real r) { return r.Value; }

std::string FixedRealText(Real v) {
  std::string text = v.Value >= 0.0 ? " " : "";
  bool negative = v.Value < 0.0;
  std::string digits;  // d1..d18
  int e = 0;
  if (v.Value != 0.0) {
    // The real's exact value has few enough bits for printf to round it
    // correctly to 18 significant digits (ties to even).
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.17e", std::fabs(v.Value));
    const char* p = buffer;
    for (; *p != 'e'; ++p) {
      if (*p != '.') digits.push_back(*p);
    }
    e = std::atoi(p + 1);
  }
  // This form has its own sign position, so a positive value starts with two blanks.
  if (!digits.empty() && e >= 36) {
    char exponent[16];
    std::snprintf(exponent, sizeof exponent, "E%c%04d", e < 0 ? '-' : '+', e < 0 ? -e : e);
    text += negative ? "-" : " ";
    text += digits.substr(0, 1) + "." + digits.substr(1) + exponent;
    return text;
  }
  // Keep the first k = e + 9 digits; the next one rounds them half up.
  std::string kept;
  if (!digits.empty()) {
    // That is e + 1 digits before the point and eight after it; a negative k keeps none and the
    // value prints as zeros.
    int k = e + 9;
    if (k >= 18) {
      kept = digits;
    } else if (k >= 0) {
      kept = digits.substr(0, static_cast<size_t>(k));
      if (digits[static_cast<size_t>(k)] >= '5') {
        // 9.999999996 keeps nine 9s and drops a 6: the carry runs out of d1, and with e now 1 the
        // text is 10.00000000. With k = 0, 6e-9 becomes 0.00000001 the same way.
        int i = k - 1;
        while (i >= 0 && kept[static_cast<size_t>(i)] == '9') {
          kept[static_cast<size_t>(i)] = '0';
          --i;
        }
        if (i >= 0) {
          ++kept[static_cast<size_t>(i)];
        } else {
          // Carry out of d1: the single digit 1, one decade up.
          kept.assign(1, '1');
          ++e;
        }
      }
    }
  }
  auto digit_at = [&](int position) -> char {  // 0-based position from d1
    if (position < 0 || position >= static_cast<int>(kept.size())) return '0';
    return kept[static_cast<size_t>(position)];
  };
  if (negative) text += "-";
  if (e < 0) {
    text += "0.";
    // For 0.05, e is -2, so one zero comes before the digit 5.
    int zeros = std::min(-e - 1, 8);
    text.append(static_cast<size_t>(zeros), '0');
    for (int i = 0; i < 8 - zeros; ++i) text += digit_at(i);
  } else {
    for (int i = 0; i <= e; ++i) text += digit_at(i);
    text += ".";
    for (int i = 0; i < 8; ++i) text += digit_at(e + 1 + i);
  }
  return text;
}

std::string CutText(const std::string& text) {
  return text.size() > 255 ? text.substr(0, 255) : text;
}

std::string TodayText() {
  vpc::DosDate date = vpc::dos_get_date();
  return std::to_string(date.month) + "/" + std::to_string(date.day) + "/" +
         std::to_string(date.year);
}

// SaveCommand stamps before it writes the header, and puts the old date back if the save fails.
void StampDate() { Picture.DateText = TodayText(); }

void SetStartValues() {
  Picture.FileName = "NONE";
  Picture.PaletteName = "DEFAULT";
  // SaveCommand refuses to save while the type has this value.
  Picture.TypeName = "NONE";
  Picture.Detail = 48;
  Picture.XStart = ToReal(-5.0L);
  Picture.XStop = ToReal(5.0L);
  Picture.XPivot = ToReal(0.0L);
  Picture.YStart = ToReal(-5.0L);
  Picture.YStop = ToReal(5.0L);
  Picture.YPivot = ToReal(0.0L);
}

void SetDefaultPalette() {
  for (int i = 0; i <= 11; ++i) Picture.Palette.Entries[i] = static_cast<int8_t>(i);
  Picture.Palette.Entries[12] = 2;
  Picture.Palette.Entries[13] = 56;
  // PaletteRed, PaletteGreen and PaletteBlue each give 85 for 56, a dark grey.
  Picture.Palette.Entries[14] = 7;
  Picture.Palette.Entries[15] = 63;
}

void ApplyPalette() {
  Picture.Palette.Size = 16;
  gfx::set_all_palette(Picture.Palette.Entries);
}

void DrawInfoPanel() {
  const PictureState& p = Picture;
  // Order matters: line i goes to text row 13 + i, and SIZE writes its fields straight into rows
  // 18 to 23.
  const std::string lines[11][2] = {
      {"File ----- ", p.FileName},
      {"Date ----- ", p.DateText},
      {"Type ----- ", p.TypeName},
      {"Color ---- ", p.PaletteName},
      {"Detail --- ", std::to_string(p.Detail)},
      {"X start -- ", FixedRealText(p.XStart)},
      {"X stop --- ", FixedRealText(p.XStop)},
      {"Y start -- ", FixedRealText(p.YStart)},
      {"Y stop --- ", FixedRealText(p.YStop)},
      {"X pivot -- ", FixedRealText(p.XPivot)},
      {"Y pivot -- ", FixedRealText(p.YPivot)},
  };
  mouse::HideMouse();
  screen_setup::ClearArea(15, 165, 190, 325);
  textout::text_colour(12);
  for (int i = 0; i < 11; ++i) {
    textout::goto_xy(3, 13 + i);
    textout::write(lines[i][0]);
    textout::write(lines[i][1]);
    textout::writeln();
  }
  mouse::ShowMouse();
}

}  // namespace picture_state

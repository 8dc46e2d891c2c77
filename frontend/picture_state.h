// The picture state: the one record of everything the front end knows about
// the current picture, the 48-bit real its plane coordinates are kept in, the
// date stamp, the default palette and how a palette reaches the screen, the
// info panel at the lower left, and the fixed real text used wherever a real
// is written for people to read.
#pragma once

#include <cstdint>
#include <string>

namespace picture_state {

// A 48-bit real: sign, 8-bit exponent (bias 129, 0 means zero) and 40
// significant bits. Held in a double that always carries a value the 48-bit
// format can represent; arithmetic is done on `long double` (80-bit extended)
// and the result goes back through `ToReal`, which applies the storing rule.
struct Real {
  double Value = 0.0;
};

// Smallest and largest magnitudes a Real holds: 2^-128 and (2 - 2^-39) * 2^126.
long double SmallestReal();
long double LargestReal();

// Storing rule: rounds |x| to 40 significant bits by the first dropped bit
// (1 rounds the magnitude up, 0 truncates); below the smallest magnitude the
// result is 0; above the largest the program ends with run-time error 205
// (floating-point overflow). A NaN, the result of an invalid operation, ends
// it with run-time error 207.
Real ToReal(long double x);
// The same rule without ending the program: false (and 0 in *out) for a NaN
// or a value above the largest magnitude.
bool StoreReal(long double x, Real* out);
// The exact value of a real in extended precision.
long double ToExtended(Real r);

// Fixed real text: a blank for v >= 0, then the value with eight decimals,
// or for magnitudes of 10^36 and more the scientific form with 18 digits.
std::string FixedRealText(Real v);

// A text field holds at most 255 characters; longer texts are cut.
std::string CutText(const std::string& text);

struct PaletteRecord {
  uint8_t Size = 0;        // entries the set-all-palette call takes (16)
  int8_t Entries[16] = {}; // EGA palette register values; negative: keep
};

struct PictureState {
  std::string FileName;
  std::string PaletteName;
  std::string TypeName;
  std::string DateText;
  int16_t Detail = 0;
  Real XStart;
  Real XStop;
  Real XPivot;
  Real YStart;
  Real YStop;
  Real YPivot;
  PaletteRecord Palette;
};

// The one picture state of the run.
extern PictureState Picture;

// Today's date as M/D/YYYY without leading zeros.
std::string TodayText();
// DateText := today's date.
void StampDate();
// Start values: "NONE", "DEFAULT", "NONE", detail 48, window -5..5 on both
// axes, pivot 0, 0. Leaves DateText and Palette alone.
void SetStartValues();
// Puts the default palette into Picture.Palette (not onto the screen).
void SetDefaultPalette();
// Shows Picture.Palette on the screen; negative entries keep their colour.
void ApplyPalette();
// Redraws the info panel from the picture state.
void DrawInfoPanel();

}  // namespace picture_state

// The hand-over file "Fractal.dat" that MAKE writes for an engine, and the
// 23-character scientific real text used there and in picture-file headers.
#pragma once

#include <string>

#include "frontend/picture_state.h"

namespace handover {

// The scientific real text of an extended value: sign position, one digit,
// ".", fourteen digits, "E", exponent sign, four exponent digits. The value
// is rounded to 15 significant digits, half up, from its first 18 digits.
std::string ScientificRealText(long double value);
// The same for a 48-bit real (widened exactly; zero always gives
// " 0.00000000000000E+0000").
std::string ScientificRealText(picture_state::Real value);

// The seven lines of "Fractal.dat" for a picture state, each ended by CR LF:
// XStart, XStop, YStart, YStop, Detail, XPivot, YPivot.
std::string HandoverText(const picture_state::PictureState& state);

// Writes the hand-over text as "Fractal.dat" in the current directory; an
// old file is replaced only by the complete new one. 0, or the DOS error of
// the step that failed (the old file is then as it was).
int WriteHandoverFile(const picture_state::PictureState& state);

}  // namespace handover

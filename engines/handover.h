// The hand-over file "Fractal.dat" as the engines read it: free-form values,
// one per line, XStart, XStop, YStart, YStop, Detail and (Julia form only)
// XPivot, YPivot.
#pragma once

#include <cstdint>
#include <string>

namespace handover {

// What the engine holds; every value is 0 until it is read.
struct Values {
  float xstart = 0.0f, xstop = 0.0f, ystart = 0.0f, ystop = 0.0f;
  int16_t detail = 0;
  float xpivot = 0.0f, ypivot = 0.0f;
};

// Reads the first `count` values (5 or 7) from the file's text by the
// reading rules: each value starts on the line after the previous one's;
// blank lines are passed over; the rest of a value's line is ignored; a comma
// or slash where a value should begin gives no value (it stays 0). False,
// with a reason in *error, for a file too short or a token that does not read
// as the value's kind.
bool parse(const std::string& text, int count, Values* values, std::string* error);

// Token rules, exposed for testing. A real: optional sign, digits with an
// optional point, optional exponent (E, optional sign, digits), within the
// single-precision range (tiny values underflow to zero or a denormal).
bool parse_real(const std::string& token, float* value);
// Detail: optional sign and decimal digits, -32768 to 32767.
bool parse_detail(const std::string& token, int16_t* value);

}  // namespace handover

// The engines' key and video module: two key routines on the DOS standard
// input services and nine video routines on the BIOS video services. Every
// argument is a 16-bit integer passed by reference; colours use their low
// byte only; nothing is clipped or checked.
#pragma once

#include <cstdint>

namespace keyvideo {

// Takes one waiting key without waiting: -1 when none, the character code
// (1..255), or 256 * the second code of an extended key.
int16_t INKEY();
// Waits for a key, then takes it as INKEY does.
int16_t GETKEY();

// Video mode whose number is the low byte of MODE.
void SETMODE(const int16_t& mode);
// Sets the current point (CURX, CURY); draws nothing.
void MOVETO(const int16_t& x, const int16_t& y);
// Line from (X1, Y1) toward (X2, Y2), the end point excluded; DLINE draws
// every other dot of it.
void LINE(const int16_t& x1, const int16_t& y1, const int16_t& x2, const int16_t& y2,
          const int16_t& colour);
void DLINE(const int16_t& x1, const int16_t& y1, const int16_t& x2, const int16_t& y2,
           const int16_t& colour);
// LINE / DLINE from (X, Y) toward the current point, which then becomes (X, Y).
void LINETO(const int16_t& x, const int16_t& y, const int16_t& colour);
void DLINTO(const int16_t& x, const int16_t& y, const int16_t& colour);
// One dot on page 0.
void PSET(const int16_t& x, const int16_t& y, const int16_t& colour);
// VALUE := the colour of the dot on page 0, widened as a signed byte; the
// same value is the result.
int16_t POINT(const int16_t& x, const int16_t& y, int16_t& value);
// BIOS set colour palette: high byte the palette identifier, low byte the
// colour or palette number.
void SETPAL(const int16_t& v);

}  // namespace keyvideo

// SIZE: chooses the window of the plane and the pivot point, in one of four
// modes offered through the file picker by marker files: KEYBOARD (type the
// six numbers), PIVOT (aim at the pivot), ZOOM-IN (aim at two corners with a
// rubber box) and ZOOM-OUT (the start-up window).
#pragma once

#include <cstdint>
#include <string>

#include "frontend/picture_state.h"

namespace size_command {

// A point of the plane with the pointer pixel at which it was taken.
struct PlanePoint {
  picture_state::Real x;
  picture_state::Real y;
  int16_t px = 0;
  int16_t py = 0;
};

void SizeCommand();

// The four empty marker files KEYBOARD.LUM, PIVOT.LUM, ZOOM-IN.LUM and
// ZOOM-OUT.LUM that make the picker offer the modes; created and deleted in
// that order.
void CreateSizeMarkers();
void DeleteSizeMarkers();

// Keyboard entry of one number in the field after text cell (column, row):
// a sign position and ten characters. Returns the text typed before the key
// that ended it, or "CANCEL" on ESC.
std::string ReadNumberField(int16_t column, int16_t row);

// A typed text as a plane coordinate: 0 when it does not convert, else the
// value clamped to -5 ... 5 and stored as a real.
picture_state::Real ParseCoordinate(const std::string& text);

// Aim cursor, pointer confined to the drawing area and put at its centre,
// pointer shown, text colour 15.
void EnterAimMode();

// One poll: the left button's presses since the last poll go into
// mouse::Event.Count; returns the plane point under the pointer now.
PlanePoint MouseToWorld();

}  // namespace size_command

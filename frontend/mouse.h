// The front end's thin layer over the mouse driver: the status and event
// records, one operation per driver function, and the two pointer shapes.
#pragma once

#include <cstdint>

namespace mouse {

struct MouseStatus {
  uint8_t Present;
  uint16_t ButtonCount;
};

// Buttons held, presses (or releases) counted, and a position.
struct MouseEvent {
  int16_t Buttons;
  int16_t Count;
  int16_t X;
  int16_t Y;
};

// The record shared by the main loop, the file picker and the aiming of SIZE.
extern MouseEvent Event;

void ResetMouse(MouseStatus& status);
void ShowMouse();
void HideMouse();
void ReadMouse(MouseEvent& event);
void MoveMouse(int16_t x, int16_t y);
void ReadButtonPress(int16_t button, MouseEvent& event);
void ReadButtonRelease(int16_t button, MouseEvent& event);
void SetMouseXRange(int16_t a, int16_t b);
void SetMouseYRange(int16_t a, int16_t b);
void SetMouseCursor(int16_t hot_x, int16_t hot_y, const uint16_t masks[32]);
void UseHandCursor();
void UseAimCursor();
int16_t MinOf(int16_t a, int16_t b);
int16_t MaxOf(int16_t a, int16_t b);

}  // namespace mouse

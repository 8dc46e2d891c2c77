// The front end's layer over the mouse driver: one operation per driver
// function through one shared call block, the shared event record and the
// hand and aim pointer shapes.
#include "frontend/mouse.h"

#include "platform/mouse_driver.h"

namespace mouse {
namespace {

// The driver call block: function number and data words of the call in
// progress (and the mask block for function 9).
vpc::MouseRegs Regs{};

void Call(int16_t function) {
  Regs.ax = function;
  vpc::mouse_driver_call(Regs);
}

// 16 screen-mask rows, then 16 cursor-mask rows; bit 15 is the leftmost pixel.
const uint16_t HandCursor[32] = {
    0xE1FF, 0xE1FF, 0xE1FF, 0xE1FF, 0xE1FF, 0xE000, 0xE000, 0xE000,
    0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000,
    0x1E00, 0x1200, 0x1200, 0x1200, 0x1200, 0x13FF, 0x1249, 0x1249,
    0xF249, 0x9001, 0x9001, 0x9001, 0x8001, 0x8001, 0x8001, 0xFFFF,
};

const uint16_t AimCursor[32] = {
    0xFC3F, 0xFC3F, 0xFC3F, 0xC003, 0xC003, 0xC003, 0xFC3F, 0xFC3F,
    0xFC3F, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF,
    0x0000, 0x0180, 0x0180, 0x0180, 0x1FF8, 0x0180, 0x0180, 0x0180,
    0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000,
};

// Buttons, count and a position from the answer of function 5 or 6.
void TakeButtonData(MouseEvent& event) {
  event.Buttons = Regs.ax;
  event.Count = Regs.bx;
  event.X = Regs.cx;
  event.Y = Regs.dx;
}

}  // namespace

MouseEvent Event{};

void ResetMouse(MouseStatus& status) {
  Call(0);
  status.Present = Regs.ax != 0 ? 1 : 0;
  status.ButtonCount = static_cast<uint16_t>(Regs.bx);
}

void ShowMouse() { Call(1); }

void HideMouse() { Call(2); }

void ReadMouse(MouseEvent& event) {
  Call(3);
  event.Buttons = Regs.bx;
  event.X = Regs.cx;
  event.Y = Regs.dx;
}

void MoveMouse(int16_t x, int16_t y) {
  Regs.cx = x;
  Regs.dx = y;
  Call(4);
}

void ReadButtonPress(int16_t button, MouseEvent& event) {
  Regs.bx = button;
  Call(5);
  TakeButtonData(event);
}

void ReadButtonRelease(int16_t button, MouseEvent& event) {
  Regs.bx = button;
  Call(6);
  TakeButtonData(event);
}

void SetMouseXRange(int16_t a, int16_t b) {
  Regs.cx = MinOf(a, b);
  Regs.dx = MaxOf(a, b);
  Call(7);
}

void SetMouseYRange(int16_t a, int16_t b) {
  Regs.cx = MinOf(a, b);
  Regs.dx = MaxOf(a, b);
  Call(8);
}

void SetMouseCursor(int16_t hot_x, int16_t hot_y, const uint16_t masks[32]) {
  Regs.bx = hot_x;
  Regs.cx = hot_y;
  Regs.masks = masks;
  Call(9);
  Regs.masks = nullptr;
}

void UseHandCursor() { SetMouseCursor(5, 0, HandCursor); }

void UseAimCursor() { SetMouseCursor(7, 4, AimCursor); }

int16_t MinOf(int16_t a, int16_t b) { return a < b ? a : b; }

int16_t MaxOf(int16_t a, int16_t b) { return a > b ? a : b; }

}  // namespace mouse

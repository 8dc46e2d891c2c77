// The mouse driver, interrupt 33h functions 0 to 9, over the machine block.
// Registers as the driver sees them: function number in ax.
#pragma once

#include <cstdint>

#include "platform/machine.h"

namespace vpc {

struct MouseRegs {
  int16_t ax, bx, cx, dx;
  const uint16_t* masks;  // function 9: 32 words, screen masks then cursor masks
};

// Calls the driver. Function 0 reset: ax := -1 when installed (0 under
// --no-mouse), bx := number of buttons. 1 show, 2 hide, 3 position and
// buttons (bx buttons, cx x, dx y), 4 set position (cx, dx), 5 press data
// (bx button in; ax buttons, bx count, cx, dx last press), 6 release data,
// 7 x range (cx min, dx max), 8 y range, 9 graphics cursor (bx, cx hot spot).
// Unknown functions do nothing.
void mouse_driver_call(MouseRegs& regs);

// For the back ends and the script: the pointer moved to (x, y) (kept within
// the range), a button went down or up (counted as a press or release).
void mouse_move_to(int x, int y);
void mouse_button(int button, bool down);

// Function 0's reset of the driver state (the caller holds the machine lock):
// pointer hidden (-1), counts 0, pointer at the centre, full 640 x 350 range,
// the default arrow with hot spot (0, 0). The buttons held stay as they are.
void mouse_reset_state(MouseDriverState& s);

}  // namespace vpc

// EGA hardware reached directly: the graphics controller's ports and plane
// reads of display memory at segment A000h (page 0 at offset 0, page 1 at
// offset 8000h; 80 bytes per row of 640 pixels, bit 7 the leftmost pixel).
#pragma once

#include <cstdint>

namespace vpc {

void port_out(uint16_t port, uint8_t value);  // 3CEh index, 3CFh data (registers 4 and 5)
uint8_t port_in(uint16_t port);
// One byte of display memory as the CPU reads it in read mode 0: the bits of
// the plane chosen by the read map select register.
uint8_t display_memory_read(uint32_t offset);

}  // namespace vpc

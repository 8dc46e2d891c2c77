// Test program: plots a fixed pattern of dots with the BIOS write-dot
// service, so that a dump of the screen can be checked against it.
#include "platform/program.h"
#include "platform/video_bios.h"

int main() {
  vpc::start_program(vpc::ProgramRole::Tool, "DOT_PATTERN");
  for (int x = 0; x < 640; x += 7)
    for (int y = 0; y < 350; y += 5) vpc::bios_write_dot(0, static_cast<int16_t>(x), static_cast<int16_t>(y),
                                                        static_cast<uint8_t>((x / 7 + y / 5) % 16));
  // Off-screen dots and page 1 leave the shown page alone.
  vpc::bios_write_dot(0, -1, 0, 15);
  vpc::bios_write_dot(0, 640, 349, 15);
  vpc::bios_write_dot(1, 1, 1, 15);
  return 0;
}

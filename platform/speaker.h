// The PC speaker, driven through the interval timer: a square tone on and off.
#pragma once

#include <cstdint>

namespace vpc {

void speaker_sound(uint32_t frequency_hz);
void speaker_off();

}  // namespace vpc

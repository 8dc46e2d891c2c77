// Graphics start and shutdown, the exit procedure that restores text mode,
// and the two drawing primitives other modules share.
#pragma once

#include <cstdint>

namespace screen_setup {

void RegisterLinkedDriver();
void StartGraphics();
void ShutDownGraphics();
void ClearArea(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
void DrawSunkenFrame(int16_t x1, int16_t y1, int16_t x2, int16_t y2);

}  // namespace screen_setup

// Palettes: CYCLE rotates the picture colours, COLOR loads a palette file. Not built yet: the commands do nothing.
#include "frontend/palette.h"

namespace palette {

void CyclePaletteCommand() {}
void LoadPaletteCommand() {}

}  // namespace palette

// Palettes: CYCLE rotates the picture colours, COLOR loads a palette file.
#pragma once

namespace palette {

void CyclePaletteCommand();
void LoadPaletteCommand();

}  // namespace palette

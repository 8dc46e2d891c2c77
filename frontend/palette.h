// Palettes: COLOR loads the sixteen palette values from a .PAL file (one
// integer a line, decimal or "$" hexadecimal, its low 8 bits as a signed
// EGA palette register value); CYCLE rotates the picture colours 1 to 11.
#pragma once

namespace palette {

// Menu command 6: rotates Palette entries 1 to 11 one step every 250 ms
// until a key is pressed; entries 0 and 12 to 15 get their default values.
void CyclePaletteCommand();
// Menu command 7: picks a .PAL file and applies the sixteen values it holds.
void LoadPaletteCommand();

}  // namespace palette

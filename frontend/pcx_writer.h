// The PCX writer: stores a rectangle of the 16-colour screen as a 4-plane,
// run-length-encoded PCX image (header version 2) with a 16-entry colour map
// taken from EGA palette register values. The picture is read plane by plane
// straight from display memory through the EGA graphics controller.
#pragma once

#include <cstdint>
#include <string>

#include "platform/textfile.h"

namespace pcx_writer {

// The module's output file and its copy of the palette string (character k
// holds the EGA palette register value of colour index k as its code).
extern textfile::TextFile PcxFile;
extern std::string PcxPalette;

// Writes the rectangle (x, y, w, h) of page 0 as a new file that is to
// replace the named one: rows y to y + h, byte columns x div 8 to (x + w)
// div 8 of each plane, a declared width of w + 1 pixels. The name is used as
// it is. On success (0) the image is complete and closed under a temporary
// name, and the caller puts it in place with textfile::commit_replacing (or
// drops it with textfile::close); otherwise the DOS error of the failed
// create, write or close, and nothing is left behind.
int ExportPcx(int16_t x, int16_t y, int16_t w, int16_t h, const std::string& file_name,
              const std::string& palette);

// Starts the new file that is to replace the named one; the DOS error of a
// refused create, else 0.
int OpenPcxFile(const std::string& file_name);
// The 128 header bytes (y plays no part in them).
void WritePcxHeader(int16_t x, int16_t y, int16_t w, int16_t h);
// The encoded rows, top row first.
void WritePcxImage(int16_t x, int16_t y, int16_t w, int16_t h);

// Index to port 3CEh, then the value to port 3CFh.
void SetGraphicsControllerRegister(uint8_t index, uint8_t value);

// Value mod 256 and value div 256 of a 16-bit value.
uint8_t LowByte(int16_t value);
uint8_t HighByte(int16_t value);

// One colour map component (0, 85, 170 or 255) of an EGA palette register
// value; bits 6 and 7 are ignored.
uint8_t PaletteRed(uint8_t v);
uint8_t PaletteGreen(uint8_t v);
uint8_t PaletteBlue(uint8_t v);

}  // namespace pcx_writer

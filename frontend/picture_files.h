// Picture files (.QLP): SAVE writes the drawing area with the picture's names,
// date and parameters; LOAD reads them back. Ten text lines (FileName,
// TypeName, DateText, XStart, XStop, XPivot, YStart, YStop, YPivot, Detail),
// each ended by CR LF, then the 391 x 291 pixel bytes of the drawing area, row
// by row from the top. The palette is not stored.
#pragma once

#include <cstdint>
#include <vector>

#include "frontend/picture_state.h"
#include "platform/textfile.h"

namespace picture_files {

// Menu command 2: picks a .QLP file and shows the picture it holds.
void LoadCommand();
// Menu command 3: picks a name and stores the current picture under it.
void SaveCommand();

// Lines 1 to 10 from the picture state.
void WritePictureHeader(textfile::TextFile& file);
// The drawing area of page 0, one byte per pixel.
void WritePicturePixels(textfile::TextFile& file);
// Lines 1 to 10 into `state`: three text lines and seven numbers, each
// number's whole text (missing ones read as empty texts and 0). False when a
// real is too large for the state; a bad number is kept in the file's error
// when it was opened checked.
bool ReadPictureHeader(textfile::TextFile& file, picture_state::PictureState& state);
// The drawing area's pixel bytes as the file holds them; past the end of
// the file each pixel gets the value 26.
void ReadPicturePixels(textfile::TextFile& file, std::vector<uint8_t>& pixels);
// Those bytes into the drawing area of page 0, row by row from the top.
void PaintPicturePixels(const std::vector<uint8_t>& pixels);

}  // namespace picture_files

// Picture files (.QLP): SAVE writes the drawing area with the picture's names,
// date and parameters; LOAD reads them back. Ten text lines (FileName,
// TypeName, DateText, XStart, XStop, XPivot, YStart, YStop, YPivot, Detail),
// each ended by CR LF, then the 391 x 291 pixel bytes of the drawing area, row
// by row from the top. The palette is not stored.
#pragma once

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
// Lines 1 to 10 into the picture state: three text lines and seven numbers
// (missing ones read as empty texts and 0; a bad number ends the program
// with error 106).
void ReadPictureHeader(textfile::TextFile& file);
// The pixel bytes into the drawing area of page 0; past the end of the file
// each pixel gets the value 26.
void ReadPicturePixels(textfile::TextFile& file);

}  // namespace picture_files

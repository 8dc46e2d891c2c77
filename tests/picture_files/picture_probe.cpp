// Test program for LOAD and SAVE: run under vpc, it runs one command and
// writes the picture state into PROBE.OUT and the drawing area into
// AREA.BIN (391 x 291 palette indices, top row first).
//   save: sets a picture state with awkward values and a known pattern in
//         the drawing area, then runs SAVE (the script works the picker).
//   load: sets the start values, a non-default palette and an area of
//         colour 5, then runs LOAD.
#include <cstdio>
#include <fstream>
#include <string>

#include "frontend/picture_files.h"
#include "frontend/picture_state.h"
#include "platform/graphics.h"
#include "platform/machine.h"
#include "tests/support/command_probe.h"

namespace {

using picture_state::Picture;
using picture_state::ToReal;

std::string Hex(picture_state::Real r) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%a", r.Value);
  return buf;
}

void WriteState() {
  std::ofstream out("PROBE.OUT", std::ios::binary);
  out << "file=" << Picture.FileName << "\n";
  out << "type=" << Picture.TypeName << "\n";
  out << "date=" << Picture.DateText << "\n";
  out << "palettename=" << Picture.PaletteName << "\n";
  out << "detail=" << Picture.Detail << "\n";
  out << "xstart=" << Hex(Picture.XStart) << "\n";
  out << "xstop=" << Hex(Picture.XStop) << "\n";
  out << "xpivot=" << Hex(Picture.XPivot) << "\n";
  out << "ystart=" << Hex(Picture.YStart) << "\n";
  out << "ystop=" << Hex(Picture.YStop) << "\n";
  out << "ypivot=" << Hex(Picture.YPivot) << "\n";
  out << "palette=";
  for (int i = 0; i < 16; ++i) out << (i ? "," : "") << int(Picture.Palette.Entries[i]);
  out << "\n";
  out << "registers=";
  for (int i = 0; i < 16; ++i) out << (i ? "," : "") << int(vpc::machine()->palette[i]);
  out << "\n";
  std::ofstream area("AREA.BIN", std::ios::binary);
  for (int y = 35; y <= 325; ++y)
    for (int x = 240; x <= 630; ++x) area.put(static_cast<char>(gfx::get_pixel(x, y)));
}

}  // namespace

int main(int argc, char** argv) {
  command_probe::Start("PICPROBE");
  std::string action = argc > 1 ? argv[1] : "load";
  gfx::clear_device();
  picture_state::StampDate();
  picture_state::SetStartValues();
  picture_state::SetDefaultPalette();
  picture_state::ApplyPalette();
  if (action == "save") {
    Picture.FileName = "OLDNAME";
    Picture.TypeName = "J-QUADBD";
    Picture.DateText = "12/25/1991";
    Picture.XStart = ToReal(-1.0L / 3.0L);
    Picture.XStop = ToReal(1.2345678901234567e37L);
    Picture.XPivot = picture_state::ToReal(picture_state::SmallestReal());
    Picture.YStart = ToReal(-picture_state::LargestReal());
    Picture.YStop = ToReal(0.1L);
    Picture.YPivot = ToReal(-7.25e-20L);
    Picture.Detail = -32768;
    for (int y = 35; y <= 325; ++y)
      for (int x = 240; x <= 630; ++x) gfx::put_pixel(x, y, (x * 7 + y * 3 + x * y) % 16);
    picture_files::SaveCommand();
  } else {
    static const int8_t kOther[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    for (int i = 0; i < 16; ++i) Picture.Palette.Entries[i] = kOther[i];
    picture_state::ApplyPalette();
    for (int y = 35; y <= 325; ++y)
      for (int x = 240; x <= 630; ++x) gfx::put_pixel(x, y, 5);
    picture_files::LoadCommand();
  }
  WriteState();
  return 0;
}

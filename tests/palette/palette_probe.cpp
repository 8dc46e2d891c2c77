// Test program for COLOR and CYCLE: run under vpc, it applies a starting
// palette, runs the command (CYCLE as many times as asked), then writes the
// Palette entries, the palette registers of the machine, PaletteName and the
// keys still waiting into PROBE.OUT.
//   color            start from the default palette, run COLOR
//   cycle N [odd]    run CYCLE N times, from the default palette or from
//                    entries 20 to 35 ("odd")
#include <fstream>
#include <string>

#include "frontend/palette.h"
#include "frontend/picture_state.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "platform/machine.h"
#include "tests/support/command_probe.h"

int main(int argc, char** argv) {
  command_probe::Start("PALPROBE");
  std::string action = argc > 1 ? argv[1] : "color";
  gfx::clear_device();
  picture_state::SetStartValues();
  picture_state::SetDefaultPalette();
  picture_state::PaletteRecord& palette = picture_state::Picture.Palette;
  if (argc > 3 && std::string(argv[3]) == "odd") {
    for (int i = 0; i < 16; ++i) palette.Entries[i] = static_cast<int8_t>(20 + i);
  }
  picture_state::ApplyPalette();
  if (action == "color") {
    palette::LoadPaletteCommand();
  } else {
    int runs = argc > 2 ? std::stoi(argv[2]) : 1;
    for (int i = 0; i < runs; ++i) palette::CyclePaletteCommand();
  }
  std::ofstream out("PROBE.OUT");
  out << "name=" << picture_state::Picture.PaletteName << "\n";
  out << "entries=";
  for (int i = 0; i < 16; ++i) out << (i ? "," : "") << int(palette.Entries[i]);
  out << "\nregisters=";
  for (int i = 0; i < 16; ++i) out << (i ? "," : "") << int(vpc::machine()->palette[i]);
  out << "\nwaiting=";
  for (bool first = true; vpc::bios_key_waiting(); first = false) {
    uint16_t key = vpc::bios_read_key();
    out << (first ? "" : ",") << (key & 0xFF) << "/" << (key >> 8);
  }
  out << "\n";
  return 0;
}

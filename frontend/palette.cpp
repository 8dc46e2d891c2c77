// Palettes: COLOR loads the sixteen palette values from a .PAL file, CYCLE
// rotates the picture colours 1 to 11 four times a second until a key is
// pressed. Both change the palette only, never a pixel.
#include "frontend/palette.h"

#include <cstdint>
#include <string>
#include <vector>

#include "frontend/file_picker.h"
#include "frontend/messages.h"
#include "frontend/picture_state.h"
#include "platform/clock.h"
#include "platform/keyboard.h"
#include "platform/textfile.h"

namespace palette {

namespace {

constexpr int kCycled = 11;  // picture colours 1 to 11 rotate

// Takes the key that ended CYCLE and drops it. Of a two-code key (a zero and
// a scan code) only the zero is taken: the scan code must stay waiting as the
// next code the front end reads, ahead of any key typed after it. The keys
// still waiting are taken out and put back behind it, so their order holds.
void DropOneCode() {
  uint16_t key = vpc::bios_read_key();
  if ((key & 0xFF) != 0) return;
  std::vector<uint16_t> behind;
  while (vpc::bios_key_waiting()) behind.push_back(vpc::bios_read_key());
  vpc::push_key(static_cast<uint8_t>(key >> 8), 0);
  for (uint16_t k : behind) vpc::push_key(static_cast<uint8_t>(k & 0xFF), static_cast<uint8_t>(k >> 8));
}

}  // namespace

void LoadPaletteCommand() {
  picture_state::PictureState& state = picture_state::Picture;
  const std::string previous = state.PaletteName;
  file_picker::PickFile(35, 5, "*.PAL", state.PaletteName);
  const std::string name = state.PaletteName;
  state.PaletteName = previous;
  if (name == "CANCEL") return;
  if (!file_picker::FileExists(name + ".PAL")) {
    messages::ShowMessage("ERROR:", name + ".PAL not found.", 2000);
    return;
  }
  // All sixteen values are read and checked before the palette changes.
  textfile::TextFile file;
  if (textfile::open_read_checked(file, name + ".PAL") != 0) {
    messages::ShowMessage("ERROR:", name + ".PAL not loaded.", 2000);
    return;
  }
  int8_t entries[16] = {};
  for (int8_t& entry : entries) {
    // The low 8 bits as a signed value: 200 gives -56, 256 gives 0.
    int32_t value = textfile::read_integer(file);
    entry = static_cast<int8_t>(static_cast<uint8_t>(static_cast<uint32_t>(value) & 0xFFu));
    textfile::skip_line(file);
  }
  textfile::close(file);
  if (file.error != 0) {
    const bool damaged = file.error == textfile::kInvalidNumericFormat;
    messages::ShowMessage("ERROR:", name + (damaged ? ".PAL is damaged." : ".PAL not loaded."), 2000);
    return;
  }
  for (int k = 0; k < 16; ++k) state.Palette.Entries[k] = entries[k];
  state.PaletteName = name;
  picture_state::ApplyPalette();
  picture_state::DrawInfoPanel();
}

void CyclePaletteCommand() {
  picture_state::PaletteRecord& palette = picture_state::Picture.Palette;
  messages::ShowMessage("NOTE:", "Press ANY KEY to stop.", 2000);
  int8_t saved[kCycled + 1] = {};
  for (int i = 1; i <= kCycled; ++i) saved[i] = palette.Entries[i];
  palette.Entries[0] = 0;
  palette.Entries[12] = 2;
  palette.Entries[13] = 56;
  palette.Entries[14] = 7;
  palette.Entries[15] = 63;
  int16_t j = 0;
  do {
    if (j == kCycled) j = 0;
    for (int i = 1; i <= kCycled; ++i) {
      int k = i + j;
      if (k > kCycled) k -= kCycled;
      palette.Entries[i] = saved[k];
    }
    ++j;
    picture_state::ApplyPalette();
    vpc::delay_ms(250);
  } while (!vpc::bios_key_waiting());
  DropOneCode();
}

}  // namespace palette

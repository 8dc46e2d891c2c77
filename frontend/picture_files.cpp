// Picture files: SAVE stores the drawing area and the picture state's names,
// date and parameters in a .QLP file; LOAD reads such a file back into the
// picture state and the drawing area.
#include "frontend/picture_files.h"

#include <string>
#include <vector>

#include "frontend/file_picker.h"
#include "frontend/handover.h"
#include "frontend/messages.h"
#include "frontend/picture_state.h"
#include "platform/graphics.h"

namespace picture_files {

namespace {

// The drawing area.
constexpr int kLeft = 240, kRight = 630, kTop = 35, kBottom = 325;
constexpr size_t kAreaPixels = size_t{kRight - kLeft + 1} * (kBottom - kTop + 1);

// A real of lines 4 to 9: its whole text, stored by the real's own rounding
// rule (below the smallest magnitude it is 0). False for a real too large.
bool ReadRealField(textfile::TextFile& file, picture_state::Real* field) {
  bool stored = picture_state::StoreReal(textfile::read_real(file, textfile::kWholeNumberText), field);
  textfile::skip_line(file);
  return stored;
}

}  // namespace

void WritePictureHeader(textfile::TextFile& file) {
  const picture_state::PictureState& state = picture_state::Picture;
  textfile::write_line(file, state.FileName);
  textfile::write_line(file, state.TypeName);
  textfile::write_line(file, state.DateText);
  textfile::write_line(file, handover::ScientificRealText(state.XStart));
  textfile::write_line(file, handover::ScientificRealText(state.XStop));
  textfile::write_line(file, handover::ScientificRealText(state.XPivot));
  textfile::write_line(file, handover::ScientificRealText(state.YStart));
  textfile::write_line(file, handover::ScientificRealText(state.YStop));
  textfile::write_line(file, handover::ScientificRealText(state.YPivot));
  textfile::write_line(file, std::to_string(state.Detail));
}

void WritePicturePixels(textfile::TextFile& file) {
  for (int y = kTop; y <= kBottom; ++y) {
    for (int x = kLeft; x <= kRight; ++x) {
      textfile::write_char(file, static_cast<char>(gfx::get_pixel(x, y) & 0xFF));
    }
  }
}

bool ReadPictureHeader(textfile::TextFile& file, picture_state::PictureState& state) {
  state.FileName = textfile::read_line(file);
  state.TypeName = textfile::read_line(file);
  state.DateText = textfile::read_line(file);
  bool fits = true;
  for (picture_state::Real* field : {&state.XStart, &state.XStop, &state.XPivot, &state.YStart,
                                     &state.YStop, &state.YPivot}) {
    fits = ReadRealField(file, field) && fits;
  }
  // Detail keeps the low 16 bits of the 32-bit value (70000 gives 4464).
  int32_t detail = textfile::read_integer(file, textfile::kWholeNumberText);
  textfile::skip_line(file);
  state.Detail = static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint32_t>(detail) & 0xFFFFu));
  return fits;
}

void ReadPicturePixels(textfile::TextFile& file, std::vector<uint8_t>& pixels) {
  pixels.resize(kAreaPixels);
  for (uint8_t& pixel : pixels) pixel = static_cast<uint8_t>(textfile::read_char(file));
}

void PaintPicturePixels(const std::vector<uint8_t>& pixels) {
  size_t i = 0;
  for (int y = kTop; y <= kBottom; ++y) {
    for (int x = kLeft; x <= kRight; ++x) gfx::put_pixel(x, y, i < pixels.size() ? pixels[i++] : 26);
  }
}

void SaveCommand() {
  picture_state::PictureState& state = picture_state::Picture;
  const std::string previous = state.FileName;
  if (state.TypeName == "NONE") {
    messages::ShowMessage("ERROR:", "First build a fractal.", 2000);
    return;
  }
  file_picker::PickFile(35, 5, "*.QLP", state.FileName);
  // An empty name (ESC in the name field) is a cancel too.
  if (state.FileName == "CANCEL" || state.FileName.empty()) {
    state.FileName = previous;
    return;
  }
  messages::DrawDiskIcon();
  const std::string previous_date = state.DateText;
  picture_state::StampDate();
  // The old file is replaced only by a complete new one.
  textfile::TextFile file;
  int error = textfile::create_replacing(file, state.FileName + ".QLP");
  if (error == 0) {
    WritePictureHeader(file);
    WritePicturePixels(file);
    error = textfile::finish_replacing(file);
  }
  if (error == 0) {
    textfile::TextFile* files[] = {&file};
    error = textfile::commit_replacing(files, 1);
  }
  if (error != 0) {
    // Nothing was saved: the state and the panel are as before.
    const std::string name = state.FileName;
    state.FileName = previous;
    state.DateText = previous_date;
    picture_state::DrawInfoPanel();
    messages::ShowMessage("ERROR:", name + ".QLP not saved.", 2000);
    return;
  }
  picture_state::DrawInfoPanel();
}

void LoadCommand() {
  picture_state::PictureState& state = picture_state::Picture;
  const std::string previous = state.FileName;
  file_picker::PickFile(35, 5, "*.QLP", state.FileName);
  const std::string name = state.FileName;
  state.FileName = previous;
  if (name == "CANCEL") return;
  if (!file_picker::FileExists(name + ".QLP")) {
    messages::ShowMessage("ERROR:", name + ".QLP not found.", 2000);
    return;
  }
  // The whole file is read and checked before anything changes.
  textfile::TextFile file;
  if (textfile::open_read_checked(file, name + ".QLP") != 0) {
    messages::ShowMessage("ERROR:", name + ".QLP not loaded.", 2000);
    return;
  }
  picture_state::PictureState loaded = state;
  const bool fits = ReadPictureHeader(file, loaded);
  std::vector<uint8_t> pixels;
  ReadPicturePixels(file, pixels);
  textfile::close(file);
  if (file.error != 0 && file.error != textfile::kInvalidNumericFormat) {
    messages::ShowMessage("ERROR:", name + ".QLP not loaded.", 2000);
    return;
  }
  if (!fits || file.error != 0) {
    messages::ShowMessage("ERROR:", name + ".QLP is damaged.", 2000);
    return;
  }
  state = loaded;
  messages::DrawDiskIcon();
  PaintPicturePixels(pixels);
  picture_state::DrawInfoPanel();
}

}  // namespace picture_files

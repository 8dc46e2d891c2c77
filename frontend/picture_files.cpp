// Picture files: SAVE stores the drawing area and the picture state's names,
// date and parameters in a .QLP file; LOAD reads such a file back into the
// picture state and the drawing area.
#include "frontend/picture_files.h"

#include <string>

#include "frontend/file_picker.h"
#include "frontend/handover.h"
#include "frontend/messages.h"
#include "frontend/picture_state.h"
#include "platform/graphics.h"

namespace picture_files {

namespace {

// The drawing area.
constexpr int kLeft = 240, kRight = 630, kTop = 35, kBottom = 325;

// A real read from the file, stored by the real's own rounding rule (a value
// too large for it ends the program with error 205).
picture_state::Real ReadRealField(textfile::TextFile& file) {
  picture_state::Real value = picture_state::ToReal(textfile::read_real(file));
  textfile::skip_line(file);
  return value;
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

void ReadPictureHeader(textfile::TextFile& file) {
  picture_state::PictureState& state = picture_state::Picture;
  state.FileName = textfile::read_line(file);
  state.TypeName = textfile::read_line(file);
  state.DateText = textfile::read_line(file);
  state.XStart = ReadRealField(file);
  state.XStop = ReadRealField(file);
  state.XPivot = ReadRealField(file);
  state.YStart = ReadRealField(file);
  state.YStop = ReadRealField(file);
  state.YPivot = ReadRealField(file);
  // Detail keeps the low 16 bits of the 32-bit value (70000 gives 4464).
  int32_t detail = textfile::read_integer(file);
  textfile::skip_line(file);
  state.Detail = static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint32_t>(detail) & 0xFFFFu));
}

void ReadPicturePixels(textfile::TextFile& file) {
  for (int y = kTop; y <= kBottom; ++y) {
    for (int x = kLeft; x <= kRight; ++x) gfx::put_pixel(x, y, textfile::read_char(file));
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
  if (state.FileName == "CANCEL") {
    state.FileName = previous;
    return;
  }
  messages::DrawDiskIcon();
  picture_state::StampDate();
  textfile::TextFile file;
  textfile::create(file, state.FileName + ".QLP", "SaveCommand");
  WritePictureHeader(file);
  WritePicturePixels(file);
  textfile::close(file);
  picture_state::DrawInfoPanel();
}

void LoadCommand() {
  picture_state::PictureState& state = picture_state::Picture;
  const std::string previous = state.FileName;
  file_picker::PickFile(35, 5, "*.QLP", state.FileName);
  if (state.FileName == "CANCEL") {
    state.FileName = previous;
    return;
  }
  if (!file_picker::FileExists(state.FileName + ".QLP")) {
    messages::ShowMessage("ERROR:", state.FileName + ".QLP not found.", 2000);
    state.FileName = previous;
    return;
  }
  textfile::TextFile file;
  textfile::open_read(file, state.FileName + ".QLP", "LoadCommand");
  ReadPictureHeader(file);
  messages::DrawDiskIcon();
  ReadPicturePixels(file);
  textfile::close(file);
  picture_state::DrawInfoPanel();
}

}  // namespace picture_files

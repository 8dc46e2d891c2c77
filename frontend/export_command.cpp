// EXPORT: writes the picture in the drawing area as a PCX image and, beside
// it, a description file with the picture's parameters. The description is
// complete on disk before the image file is opened.
#include "frontend/export_command.h"

#include "frontend/file_picker.h"
#include "frontend/messages.h"
#include "frontend/mouse.h"
#include "frontend/pcx_writer.h"
#include "frontend/picture_state.h"
#include "platform/textfile.h"

namespace export_command {

int WriteDescription(const std::string& name, textfile::TextFile& file) {
  const picture_state::PictureState& state = picture_state::Picture;
  using picture_state::FixedRealText;
  if (int error = textfile::create_replacing(file, name + ".DAT"); error != 0) return error;
  textfile::write_line(file, "QUASILUMINA");
  textfile::write_line(file, "-----------");
  textfile::write_line(file, "PCX file - " + name + ".PCX");
  textfile::write_line(file, "File ----- " + state.FileName);
  textfile::write_line(file, "Date ----- " + state.DateText);
  textfile::write_line(file, "Type ----- " + state.TypeName);
  textfile::write_line(file, "Color ---- " + state.PaletteName);
  textfile::write_line(file, "Detail --- " + std::to_string(state.Detail));
  // The reals in the order of the info panel.
  textfile::write_line(file, "X start -- " + FixedRealText(state.XStart));
  textfile::write_line(file, "X stop --- " + FixedRealText(state.XStop));
  textfile::write_line(file, "Y start -- " + FixedRealText(state.YStart));
  textfile::write_line(file, "Y stop --- " + FixedRealText(state.YStop));
  textfile::write_line(file, "X pivot -- " + FixedRealText(state.XPivot));
  textfile::write_line(file, "Y pivot -- " + FixedRealText(state.YPivot));
  return textfile::finish_replacing(file);
}

void ExportCommand() {
  const picture_state::PictureState& state = picture_state::Picture;
  if (state.TypeName == "NONE") {
    messages::ShowMessage("ERROR:", "First build a fractal.", 2000);
    return;
  }
  std::string name;
  file_picker::PickFile(35, 5, "*.PCX", name);
  // An empty name (ESC in the name field) is a cancel too.
  if (name == "CANCEL" || name.empty()) return;
  // The picker returns with the pointer hidden; this pair keeps it hidden to
  // the end of the command, and the main loop shows it again.
  mouse::HideMouse();
  messages::DrawBusyIcon();
  // Both files are written complete under temporary names first; only then
  // do they replace the old ones, the description first.
  textfile::TextFile description;
  int error = WriteDescription(name, description);
  if (error == 0) {
    std::string palette(16, '\0');
    for (int k = 0; k < 16; ++k) palette[k] = static_cast<char>(state.Palette.Entries[k]);
    // Rows 35 to 325; the byte columns hold screen columns 240 to 631, and
    // the declared width of 385 pixels shows 240 to 624.
    error = pcx_writer::ExportPcx(240, 35, 384, 290, name + ".PCX", palette);
  }
  if (error == 0) {
    textfile::TextFile* files[] = {&description, &pcx_writer::PcxFile};
    error = textfile::commit_replacing(files, 2);
  }
  textfile::close(description);
  textfile::close(pcx_writer::PcxFile);
  picture_state::DrawInfoPanel();
  if (error != 0) messages::ShowMessage("ERROR:", name + ".PCX not saved.", 2000);
  mouse::ShowMouse();
}

}  // namespace export_command

// Helpers for the SIZE and DETAIL end-to-end tests.
#include "tests/size_command/dialog_e2e.h"

#include "tests/support/screen_cells.h"

namespace dialog_e2e {

std::string TypeAndMake(const e2e::Scratch& dir) {
  // An X-NOPE.EXE already in the folder is kept, so repeated calls are fine.
  if (!dir.exists("X-NOPE.EXE")) dir.write("X-NOPE.EXE", "");
  return menu_script::kTypeButton + menu_script::PickTyped("X-NOPE") + menu_script::kMakeButton +
         "wait 500\n";
}

std::vector<std::string> LumFiles(const e2e::Scratch& dir) {
  std::vector<std::string> names;
  // Nothing is sorted here: the order is that of dir.names(). The size test keeps substr in range
  // and leaves out a bare ".LUM".
  for (const std::string& n : dir.names())
    if (n.size() > 4 && e2e::upper(n).substr(n.size() - 4) == ".LUM") names.push_back(n);
  return names;
}

std::vector<std::string> HandoverLines(const e2e::Scratch& dir) {
  std::vector<std::string> lines;
  for (const std::string& n : dir.names()) {
    if (e2e::upper(n) != "FRACTAL.DAT") continue;
    std::string text = dir.read(n);
    std::string::size_type start = 0, end;
    // Only text ended by CR LF counts as a line: "a\r\n\r\nb" gives "a" and "", and the tail "b"
    // is dropped.
    while ((end = text.find("\r\n", start)) != std::string::npos) {
      lines.push_back(text.substr(start, end - start));
      start = end + 2;
    }
  }
  return lines;
}

std::string PanelLine(const e2e::Screen& s, int row) {
  std::string text = screen_cells::CellText(s, 3, row, 22, 12);
  // On an all-blank row npos + 1 wraps to 0, so the whole text is erased.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

bool MessageShown(const e2e::Screen& s, const std::string& title, const std::string& text) {
  // Only as many cells as the expected text has are read, so the beginning of a longer message
  // matches too.
  return s.at(250, 150) == 12 && s.at(453, 188) == 12 &&
         screen_cells::CellText(s, 33, 12, static_cast<int>(title.size()), 15) == title &&
         screen_cells::CellText(s, 33, 13, static_cast<int>(text.size()), 15) == text;
}

}  // namespace dialog_e2e

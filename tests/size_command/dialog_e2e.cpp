// Helpers for the SIZE and DETAIL end-to-end tests.
#include "tests/size_command/dialog_e2e.h"

#include <cstdint>

#include "platform/font.h"

namespace dialog_e2e {

std::string TypeAndMake(const e2e::Scratch& dir) {
  if (!dir.exists("X-NOPE.EXE")) dir.write("X-NOPE.EXE", "");
  return menu_script::kTypeButton + menu_script::PickTyped("X-NOPE") + menu_script::kMakeButton +
         "wait 500\n";
}

namespace {

// True when the cell at pixel (x0, y0) shows the glyph of `code`.
bool CellShows(const e2e::Screen& s, int x0, int y0, uint8_t code, int colour) {
  const uint8_t* glyph = font::glyph14(code);
  for (int y = 0; y < 14; ++y)
    for (int x = 0; x < 8; ++x) {
      int expected = (glyph[y] & (0x80 >> x)) ? colour : 0;
      if (s.at(x0 + x, y0 + y) != expected) return false;
    }
  return true;
}

}  // namespace

std::vector<std::string> LumFiles(const e2e::Scratch& dir) {
  std::vector<std::string> names;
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
    while ((end = text.find("\r\n", start)) != std::string::npos) {
      lines.push_back(text.substr(start, end - start));
      start = end + 2;
    }
  }
  return lines;
}

std::string CellText(const e2e::Screen& s, int column, int row, int count, int colour) {
  std::string text;
  for (int i = 0; i < count; ++i) {
    int x0 = 8 * (column - 1 + i), y0 = 14 * (row - 1);
    char found = '#';
    for (int code = 32; code < 127; ++code) {
      if (CellShows(s, x0, y0, static_cast<uint8_t>(code), colour)) {
        found = static_cast<char>(code);
        break;
      }
    }
    text += found;
  }
  return text;
}

std::string PanelLine(const e2e::Screen& s, int row) {
  std::string text = CellText(s, 3, row, 22, 12);
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

bool MessageShown(const e2e::Screen& s, const std::string& title, const std::string& text) {
  return s.at(250, 150) == 12 && s.at(453, 188) == 12 &&
         CellText(s, 33, 12, static_cast<int>(title.size()), 15) == title &&
         CellText(s, 33, 13, static_cast<int>(text.size()), 15) == text;
}

}  // namespace dialog_e2e

// Helpers shared by the LOAD/SAVE and COLOR/CYCLE tests.
#include "tests/picture_files/command_script.h"

#include <algorithm>

#include "tests/support/reference_screen.h"

namespace command_script {

int MessageMismatches(const e2e::Screen& s, const std::string& title, const std::string& text) {
  reference_screen::Clear();
  reference_screen::Cells(33, 12, title, 15);
  reference_screen::Cells(33, 13, text, 15);
  int width = static_cast<int>(std::max(title.size(), text.size()));
  return reference_screen::Mismatches(s, 256, 154, 256 + 8 * width - 1, 181);
}

int PanelMismatches(const e2e::Screen& s, int row, const std::string& text) {
  reference_screen::Clear();
  reference_screen::Cells(3, row, text, 12);
  return reference_screen::Mismatches(s, 16, 14 * (row - 1), 16 + 8 * static_cast<int>(text.size()) - 1,
                                      14 * row - 1);
}

}  // namespace command_script

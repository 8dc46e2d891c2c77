// Helpers shared by the LOAD/SAVE, COLOR/CYCLE and EXPORT tests.
#include "tests/picture_files/command_script.h"

#include "tests/support/reference_screen.h"

namespace command_script {

int MessageMismatches(const e2e::Screen& s, const std::string& title, const std::string& text) {
  reference_screen::Clear();
  reference_screen::Cells(33, 12, title, 15);
  reference_screen::Cells(33, 13, text, 15);
  // The box's two lines over their whole width of 24 cells: nothing may
  // stand after the texts either.
  return reference_screen::Mismatches(s, 256, 154, 447, 181);
}

int PanelMismatches(const e2e::Screen& s, int row, const std::string& text) {
  reference_screen::Clear();
  reference_screen::Cells(3, row, text, 12);
  return reference_screen::Mismatches(s, 16, 14 * (row - 1), 16 + 8 * static_cast<int>(text.size()) - 1,
                                      14 * row - 1);
}

}  // namespace command_script

// Helpers shared by the LOAD/SAVE and COLOR/CYCLE tests.
#include "tests/picture_files/command_script.h"

#include <algorithm>
#include <sstream>

#include "tests/frontend/reference_screen.h"

namespace command_script {

std::string Click(int x, int y) { return "click " + std::to_string(x) + " " + std::to_string(y) + "\n"; }

std::string PickTyped(const std::string& name) {
  return Click(320, 104) + (name.empty() ? "" : "type " + name + "\n") + "key ENTER\n" + Click(425, 111);
}
const std::string kPickFirst = Click(320, 132) + Click(425, 111);
const std::string kPickCancel = Click(425, 250);

const std::string kHead = "date 1993-01-05\ntime 10:00:00\nwait 500\n";
const std::string kExitButton = Click(50, 42);
const std::string kLoadButton = Click(50, 62);
const std::string kSaveButton = Click(50, 82);
const std::string kTypeButton = Click(50, 122);
const std::string kCycleButton = Click(150, 42);
const std::string kColorButton = Click(150, 62);
const std::string kMakeButton = Click(150, 122);

std::string Dump(const e2e::Scratch& dir, const std::string& name) { return "dump " + dir.path(name) + "\n"; }

e2e::RunResult RunFrontEnd(const e2e::Scratch& dir, const std::string& script) {
  if (!dir.exists("QUASILUM")) dir.install("QUASILUM");
  return e2e::run_vpc(dir.dir(), {}, script, {dir.path("QUASILUM")});
}

std::map<std::string, std::string> ReadReport(const e2e::Scratch& dir, const std::string& name) {
  std::map<std::string, std::string> out;
  if (!dir.exists(name)) return out;
  std::stringstream s(dir.read(name));
  std::string line;
  while (std::getline(s, line)) {
    auto eq = line.find('=');
    if (eq != std::string::npos) out[line.substr(0, eq)] = line.substr(eq + 1);
  }
  return out;
}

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

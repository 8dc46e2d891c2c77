// Test program for the file picker: run under vpc, it covers the screen
// with a known pattern, opens the picker at (35, 5) with the mask given,
// and writes what came back into PROBE.OUT (result, counters, name table,
// pointer and button-count state).
#include <cstdio>
#include <fstream>
#include <string>

#include "frontend/file_picker.h"
#include "frontend/mouse.h"
#include "platform/graphics.h"
#include "platform/machine.h"
#include "platform/program.h"
#include "platform/runtime.h"
#include "platform/textout.h"

namespace {

// Bytes outside the printable range as \xHH, so the end marker shows.
std::string Escaped(const std::string& text) {
  std::string out;
  for (unsigned char c : text) {
    if (c >= 32 && c < 127 && c != '\\') {
      out += static_cast<char>(c);
    } else {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\x%02X", c);
      out += buf;
    }
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  vpc::start_program(vpc::ProgramRole::Tool, "PICKPROBE");
  runtime::install_break_handling();
  std::string arg = argc > 2 ? argv[2] : "*.QLP";  // argv[1] is "pick"

  mouse::MouseStatus status;
  mouse::ResetMouse(status);
  textout::set_bios_route(true);
  gfx::init_graph();
  gfx::clear_device();
  for (int y = 0; y < 350; ++y)
    for (int x = 0; x < 640; ++x) gfx::put_pixel(x, y, (x * 3 + y * 7) % 16);
  mouse::SetMouseXRange(0, 639);
  mouse::SetMouseYRange(0, 349);
  mouse::UseHandCursor();
  mouse::ShowMouse();

  std::string result = "untouched";
  file_picker::PickFile(35, 5, arg, result);

  vpc::Machine* m = vpc::machine();
  std::ofstream out("PROBE.OUT");
  out << "result=" << Escaped(result) << "\n";
  out << "count=" << file_picker::NameCount << "\n";
  out << "top=" << file_picker::TopIndex << "\n";
  out << "chosen=" << file_picker::ChosenIndex << "\n";
  out << "visibility=" << m->mouse.visibility << "\n";
  out << "presses=" << m->mouse.press_count[0] << "\n";
  out << "releases=" << m->mouse.release_count[0] << "\n";
  out << "table=";
  for (int i = 1; i <= file_picker::kTableEntries; ++i)
    out << (i > 1 ? "," : "") << Escaped(file_picker::NameTable[i]);
  out << "\n";
  return 0;
}

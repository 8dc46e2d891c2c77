// Script pieces that drive the real QUASILUM under vpc.
#include "tests/support/menu_script.h"

namespace menu_script {

// Builds vpc script text from small newline-ended pieces that can be joined with +, and runs the
// front end with the result.
std::string Click(int x, int y) { return "click " + std::to_string(x) + " " + std::to_string(y) + "\n"; }

std::string PickerLine(int line) { return Click(320, 132 + 14 * (line - 1)); }

std::string PickTyped(const std::string& name) {
  std::string keys = name.empty() ? "" : "type " + name + "\n";
  return kPickerNameField + keys + "key ENTER\n" + kPickerEnter;
}

std::string Dump(const e2e::Scratch& dir, const std::string& name) { return "dump " + dir.path(name) + "\n"; }

e2e::RunResult RunFrontEnd(const e2e::Scratch& dir, const std::string& script) {
  if (!dir.exists("QUASILUM")) dir.install("QUASILUM");
  return e2e::run_vpc(dir.dir(), {}, script, {dir.path("QUASILUM")});
}

AroundCommand RunAroundCommand(const e2e::Scratch& dir, const std::string& setup,
                               const std::string& command) {
  AroundCommand a;
  // The dumps are taken while the script runs, and the exit click comes last, so all three files
  // are written before read_pgm opens them.
  a.run = RunFrontEnd(dir, setup + Dump(dir, "before.pgm") + command + "wait 300\n" +
                               Dump(dir, "during.pgm") + "wait 2500\n" + Dump(dir, "after.pgm") +
                               kExitButton);
  a.before = e2e::read_pgm(dir.path("before.pgm"));
  a.during = e2e::read_pgm(dir.path("during.pgm"));
  a.after = e2e::read_pgm(dir.path("after.pgm"));
  return a;
}

}  // namespace menu_script

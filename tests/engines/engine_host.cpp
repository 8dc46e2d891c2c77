// Test host for engine runs: fills the whole of page 0 with colour 15, then
// runs the engine named on its command line (NAME.EXE of the current folder)
// as a child on the same machine and exits with the engine's exit code. The
// fill makes every dot the engine writes visible in a dump, colour 0 too.
#include <cstdio>
#include <string>

#include "platform/exec.h"
#include "platform/machine.h"
#include "platform/program.h"
#include "platform/video_bios.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: engine_host NAME.EXE\n");
    return 2;
  }
  vpc::start_program(vpc::ProgramRole::Tool, "engine_host");
  for (int16_t y = 0; y < vpc::kScreenHeight; ++y)
    for (int16_t x = 0; x < vpc::kScreenWidth; ++x) vpc::bios_write_dot(0, x, y, 15);
  int code = -1;
  const int rc = vpc::dos_exec(argv[1], " ", &code);
  if (rc != 0) {
    std::fprintf(stderr, "engine_host: cannot run %s (DOS error %d)\n", argv[1], rc);
    return 3;
  }
  return code;
}

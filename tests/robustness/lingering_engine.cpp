// Test program: an engine that never ends by itself. It starts as an engine
// does, writes its process id into ENGINE.PID for the test to watch, and then
// sleeps without ever calling the machine again, so that only the front end
// (or the kernel, when the front end dies) can end it. Installed under a name
// with "DEAF" in it, it also ignores SIGTERM, as a program that will not be
// asked to end; with "LOCK" in it, it takes the machine lock first and keeps
// it, as a program killed in the middle of a machine service.
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "platform/machine.h"
#include "platform/program.h"

int main(int, char** argv) {
  vpc::start_program(vpc::ProgramRole::Engine, "LINGERING_ENGINE");
  if (std::strstr(argv[0], "DEAF")) signal(SIGTERM, SIG_IGN);
  if (std::strstr(argv[0], "LOCK")) new vpc::MachineLock;
  // Written under another name and renamed, so the test never reads half.
  if (FILE* f = std::fopen("ENGINE.TMP", "w")) {
    std::fprintf(f, "%d\n", static_cast<int>(getpid()));
    std::fclose(f);
    std::rename("ENGINE.TMP", "ENGINE.PID");
  }
  for (;;) pause();
}

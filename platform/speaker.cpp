// The PC speaker: a tone at a frequency, on or off. The window's audio plays
// it; headless, each switch can be logged with its virtual time.
#include "platform/speaker.h"

#include <fcntl.h>
#include <unistd.h>

#include <cinttypes>
#include <cstdio>

#include "platform/machine.h"

namespace vpc {

namespace {

// Appends one line to the speaker log (caller holds the lock).
void log_switch(const Machine& m, bool on, uint32_t freq) {
  if (!m.headless || m.speaker_log[0] == '\0') return;
  char line[64];
  int n = on ? std::snprintf(line, sizeof line, "%" PRId64 " on %u\n", m.virtual_ms, freq)
             : std::snprintf(line, sizeof line, "%" PRId64 " off\n", m.virtual_ms);
  int fd = open(m.speaker_log, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd < 0) return;
  ssize_t w = write(fd, line, static_cast<size_t>(n));
  (void)w;
  close(fd);
}

}  // namespace

void speaker_sound(uint32_t frequency_hz) {
  Machine* m = machine();
  if (!m) return;
  MachineLock lock;
  m->speaker_on = 1;
  m->speaker_freq = frequency_hz;
  ++m->speaker_serial;
  log_switch(*m, true, frequency_hz);
}

void speaker_off() {
  Machine* m = machine();
  if (!m) return;
  MachineLock lock;
  if (!m->speaker_on) return;
  m->speaker_on = 0;
  log_switch(*m, false, 0);
}

}  // namespace vpc

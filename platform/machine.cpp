// The machine block: creation in a fresh memfd, attachment through the
// inherited descriptor, power-on state and the cross-process spin lock.
#include "platform/machine.h"

#include <fcntl.h>
#include <pthread.h>
#include <sched.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include "platform/mouse_driver.h"

namespace vpc {

namespace {

Machine* g_machine = nullptr;

// This process's id, the value of a held lock; kept fresh across fork.
uint32_t g_pid = 0;
uint32_t own_pid() {
  if (g_pid == 0) {
    g_pid = static_cast<uint32_t>(getpid());
    pthread_atfork(nullptr, nullptr, [] { g_pid = static_cast<uint32_t>(getpid()); });
  }
  return g_pid;
}

constexpr uint8_t kDefaultPalette[16] = {0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};

Machine* map_fd(int fd) {
  struct stat st;
  if (fstat(fd, &st) != 0 || st.st_size < static_cast<off_t>(sizeof(Machine))) return nullptr;
  void* p = mmap(nullptr, sizeof(Machine), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
  if (p == MAP_FAILED) return nullptr;
  return static_cast<Machine*>(p);
}

}  // namespace

Machine* machine() { return g_machine; }

Machine* attach_machine() {
  if (g_machine) return g_machine;
  const char* v = std::getenv("VPC_MACHINE_FD");
  if (!v || !*v) return nullptr;
  char* end = nullptr;
  long fd = std::strtol(v, &end, 10);
  if (*end != '\0' || fd < 0 || fd > 1000000) return nullptr;
  Machine* m = map_fd(static_cast<int>(fd));
  if (!m) return nullptr;
  if (m->magic != kMachineMagic || m->size != sizeof(Machine)) {
    munmap(m, sizeof(Machine));
    return nullptr;
  }
  // Keep the descriptor open across exec for our own children.
  int flags = fcntl(static_cast<int>(fd), F_GETFD);
  if (flags >= 0 && (flags & FD_CLOEXEC)) fcntl(static_cast<int>(fd), F_SETFD, flags & ~FD_CLOEXEC);
  g_machine = m;
  return m;
}

void set_default_ega_palette(Machine& m) {
  std::memcpy(m.palette, kDefaultPalette, sizeof m.palette);
}

Machine* create_machine() {
  int fd = memfd_create("quasilumina-machine", 0);  // no CLOEXEC: children inherit it
  if (fd < 0) return nullptr;
  if (ftruncate(fd, static_cast<off_t>(sizeof(Machine))) != 0) {
    close(fd);
    return nullptr;
  }
  Machine* m = map_fd(fd);
  if (!m) {
    close(fd);
    return nullptr;
  }
  // The memory is zero-filled; construct the atomic and set power-on state.
  new (m) Machine;
  m->lock.store(0);
  m->size = sizeof(Machine);
  m->mode = VideoMode::Text;
  m->shown_page = 0;
  set_default_ega_palette(*m);
  for (int r = 0; r < kTextRows; ++r)
    for (int c = 0; c < kTextColumns; ++c) {
      m->text_chars[r][c] = ' ';
      m->text_attrs[r][c] = 0x07;
    }
  m->mouse.present = 1;
  mouse_reset_state(m->mouse);
  m->poweroff_idle_ms = 60000;
  m->magic = kMachineMagic;
  std::string num = std::to_string(fd);
  setenv("VPC_MACHINE_FD", num.c_str(), 1);
  g_machine = m;
  return m;
}

void machine_force_unlock() {
  if (g_machine) g_machine->lock.store(0, std::memory_order_release);
}

// The lock word holds the pid of its holder, so that a lock left by a program
// that died (killed while holding it) can be taken over instead of hanging.
MachineLock::MachineLock() {
  Machine* m = g_machine;
  if (!m) return;
  const uint32_t me = own_pid();
  for (unsigned spins = 0;; ++spins) {
    uint32_t expected = 0;
    if (m->lock.compare_exchange_weak(expected, me, std::memory_order_acquire)) return;
    if (spins < 64) {
#if defined(__x86_64__) || defined(__i386__)
      __builtin_ia32_pause();
#endif
    } else {
      sched_yield();
      if ((spins & 1023) == 1023 && expected != 0 &&
          kill(static_cast<pid_t>(expected), 0) != 0 && errno == ESRCH) {
        m->lock.compare_exchange_strong(expected, 0, std::memory_order_relaxed);
      }
    }
  }
}

MachineLock::~MachineLock() {
  if (g_machine) g_machine->lock.store(0, std::memory_order_release);
}

}  // namespace vpc

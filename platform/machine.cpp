// The machine block: creation in a fresh memfd, attachment through the
// inherited descriptor, power-on state and the machine lock.
#include "platform/machine.h"

#include <fcntl.h>
#include <pthread.h>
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

constexpr uint8_t kDefaultPalette[16] = {0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};

// The machine lock lives in the shared block: process-shared, so that every
// program of the machine locks the same one, and robust, so that the kernel
// releases it for the others when its holder dies (a zombie holds nothing).
bool init_lock(pthread_mutex_t& lock) {
  pthread_mutexattr_t attr;
  if (pthread_mutexattr_init(&attr) != 0) return false;
  bool ok = pthread_mutexattr_setpshared(&attr, PTHREAD_PROCESS_SHARED) == 0 &&
            pthread_mutexattr_setrobust(&attr, PTHREAD_MUTEX_ROBUST) == 0 &&
            pthread_mutex_init(&lock, &attr) == 0;
  pthread_mutexattr_destroy(&attr);
  return ok;
}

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
  // The memory is zero-filled; make the lock and set power-on state.
  new (m) Machine;
  if (!init_lock(m->lock)) {
    munmap(m, sizeof(Machine));
    close(fd);
    return nullptr;
  }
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

// Locking: a robust mutex reports a holder that died (EOWNERDEAD) to the
// next program that locks it, which then owns it. The machine's fields are
// single values and small records, each left whole or half-updated by the
// dead holder; either is a state the services can go on from, so the lock is
// marked consistent and used on.
MachineLock::MachineLock() {
  Machine* m = g_machine;
  if (!m) return;
  int rc = pthread_mutex_lock(&m->lock);
  if (rc == EOWNERDEAD) rc = pthread_mutex_consistent(&m->lock);
  if (rc != 0) {
    // Only a broken machine block gets here (a lock never initialised, or
    // one a holder left unrecoverable): no state can be trusted.
    std::fprintf(stderr, "machine lock failed: %s\n", std::strerror(rc));
    std::abort();
  }
}

MachineLock::~MachineLock() {
  if (g_machine) pthread_mutex_unlock(&g_machine->lock);
}

}  // namespace vpc

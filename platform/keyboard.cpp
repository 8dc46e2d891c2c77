// The keyboard as the BIOS and DOS present it: the machine's 16-slot ring of
// (character, scan) pairs, the break flag, the key services of interrupts 16h
// and 21h, and the key names of the vpc script.
#include "platform/keyboard.h"

#include <cstdlib>
#include <cstring>
#include <strings.h>

#include "platform/clock.h"
#include "platform/machine.h"

namespace vpc {

namespace {

void default_break_handler() { std::exit(255); }

BreakHandler g_break_handler = default_break_handler;

// Equal indexes mean empty, so a full ring has to stop one slot short: with 16 slots it holds at
// most 15 keys.
bool buffer_empty(const Machine& m) { return m.key_head == m.key_tail; }

// The caller holds the machine lock and has checked that the ring is not empty; nothing here tests
// for it.
KeyPair take_head(Machine& m) {
  KeyPair k = m.keys[m.key_head];
  m.key_head = static_cast<uint8_t>((m.key_head + 1) % kKeyBufferSize);
  return k;
}

void call_break_handler() {
  // A null handler, as set_break_handler(nullptr) leaves it, falls back to the default that exits
  // with 255.
  BreakHandler h = g_break_handler ? g_break_handler : default_break_handler;
  h();
}

// Waits until a key is in the buffer and takes it; each poll is one query.
KeyPair wait_and_take() {
  Machine* m = machine();
  if (!m) std::exit(255);
  for (;;) {
    // Both calls stay ahead of the lock: check_break_flag locks for itself and may run the break
    // handler. The lock below lasts for one pass only, so between polls another program can push a
    // key.
    machine_query();
    check_break_flag();
    MachineLock lock;
    if (!buffer_empty(*m)) return take_head(*m);
  }
}

struct NamedKey {
  const char* name;
  uint8_t ch, scan;
};
constexpr NamedKey kNamedKeys[] = {
    {"ESC", 0x1B, 0x01},   {"ENTER", 0x0D, 0x1C}, {"BACKSPACE", 0x08, 0x0E},
    {"TAB", 0x09, 0x0F},   {"SPACE", 0x20, 0x39}, {"UP", 0, 0x48},
    {"DOWN", 0, 0x50},     {"LEFT", 0, 0x4B},     {"RIGHT", 0, 0x4D},
    {"HOME", 0, 0x47},     {"END", 0, 0x4F},      {"PGUP", 0, 0x49},
    {"PGDN", 0, 0x51},     {"INS", 0, 0x52},      {"DEL", 0, 0x53},
    {"F1", 0, 0x3B},       {"F2", 0, 0x3C},       {"F3", 0, 0x3D},
    {"F4", 0, 0x3E},       {"F5", 0, 0x3F},       {"F6", 0, 0x40},
    {"F7", 0, 0x41},       {"F8", 0, 0x42},       {"F9", 0, 0x43},
    {"F10", 0, 0x44},      {"CTRL-C", 0x03, 0x2E},
};

// US keyboard: the unshifted and shifted character of each scan code.
struct ScanChars {
  uint8_t scan;
  char plain, shifted;
};
constexpr ScanChars kUsLayout[] = {
    {0x29, '`', '~'},  {0x02, '1', '!'},  {0x03, '2', '@'},  {0x04, '3', '#'},
    {0x05, '4', '$'},  {0x06, '5', '%'},  {0x07, '6', '^'},  {0x08, '7', '&'},
    {0x09, '8', '*'},  {0x0A, '9', '('},  {0x0B, '0', ')'},  {0x0C, '-', '_'},
    {0x0D, '=', '+'},  {0x10, 'q', 'Q'},  {0x11, 'w', 'W'},  {0x12, 'e', 'E'},
    {0x13, 'r', 'R'},  {0x14, 't', 'T'},  {0x15, 'y', 'Y'},  {0x16, 'u', 'U'},
    {0x17, 'i', 'I'},  {0x18, 'o', 'O'},  {0x19, 'p', 'P'},  {0x1A, '[', '{'},
    {0x1B, ']', '}'},  {0x2B, '\\', '|'}, {0x1E, 'a', 'A'},  {0x1F, 's', 'S'},
    {0x20, 'd', 'D'},  {0x21, 'f', 'F'},  {0x22, 'g', 'G'},  {0x23, 'h', 'H'},
    {0x24, 'j', 'J'},  {0x25, 'k', 'K'},  {0x26, 'l', 'L'},  {0x27, ';', ':'},
    {0x28, '\'', '"'}, {0x2C, 'z', 'Z'},  {0x2D, 'x', 'X'},  {0x2E, 'c', 'C'},
    {0x2F, 'v', 'V'},  {0x30, 'b', 'B'},  {0x31, 'n', 'N'},  {0x32, 'm', 'M'},
    {0x33, ',', '<'},  {0x34, '.', '>'},  {0x35, '/', '?'},  {0x39, ' ', ' '},
};

// Caller holds the lock.
bool push_key_locked(Machine& m, uint8_t ch, uint8_t scan) {
  uint8_t next = static_cast<uint8_t>((m.key_tail + 1) % kKeyBufferSize);
  // Counted before the test for a full ring, so a key that is lost still changes the serial.
  ++m.input_serial;
  // With head 0 and tail 15, next wraps to 0 and the key is dropped; storing it would make the
  // full ring look empty.
  if (next == m.key_head) return false;
  m.keys[m.key_tail] = KeyPair{ch, scan};
  m.key_tail = next;
  return true;
}

}  // namespace

bool bios_key_waiting(uint16_t* key) {
  Machine* m = machine();
  if (!m) return false;
  machine_query();
  check_break_flag();
  MachineLock lock;
  if (buffer_empty(*m)) return false;
  const KeyPair& k = m->keys[m->key_head];
  // The key is only peeked at, not taken. Lower-case a gives 0x1E61, F1 gives 0x3B00.
  if (key) *key = static_cast<uint16_t>(k.scan << 8 | k.ch);
  return true;
}

uint16_t bios_read_key() {
  KeyPair k = wait_and_take();
  return static_cast<uint16_t>(k.scan << 8 | k.ch);
}

bool dos_input_status() {
  Machine* m = machine();
  if (!m) return false;
  machine_tick(false);  // never sleeps: an engine tests once per column
  bool do_break = false;
  bool waiting = false;
  {
    MachineLock lock;
    if (m->break_flag) {
      m->break_flag = 0;
      // The flag carries the request; the 0/0 pair may be absent because the ring was full, so the
      // head is compared before it is removed.
      if (!buffer_empty(*m) && m->keys[m->key_head].ch == 0 && m->keys[m->key_head].scan == 0)
        take_head(*m);
      do_break = true;
    } else if (!buffer_empty(*m) && m->keys[m->key_head].ch == 3) {
      take_head(*m);
      do_break = true;
    }
    // A scan code still owed by dos_read_char counts as input, so the caller comes back for the
    // second half of an extended key.
    waiting = m->dos_has_pending || !buffer_empty(*m);
  }
  // The handler runs after the lock is released, since it may use the key services itself. If it
  // returns, this call reports no input, and keys still in the ring show up on the next call.
  if (do_break) {
    call_break_handler();
    return false;
  }
  return waiting;
}

uint8_t dos_read_char() {
  Machine* m = machine();
  if (!m) std::exit(255);
  {
    MachineLock lock;
    // The second half of an extended key is handed out first, without polling. Up, for example,
    // reads as 0 and then 0x48. The pending byte lives in the shared machine block, not in this
    // program.
    if (m->dos_has_pending) {
      m->dos_has_pending = 0;
      return m->dos_pending_scan;
    }
  }
  KeyPair k = wait_and_take();
  if (k.ch == 0) {
    MachineLock lock;
    m->dos_pending_scan = k.scan;
    m->dos_has_pending = 1;
  }
  return k.ch;
}

void set_break_handler(BreakHandler handler) { g_break_handler = handler; }

void check_break_flag() {
  Machine* m = machine();
  if (!m) return;
  {
    MachineLock lock;
    if (!m->break_flag) return;
    // Cleared before the handler runs, so a handler that polls the keyboard does not trigger
    // itself again.
    m->break_flag = 0;
    if (!buffer_empty(*m) && m->keys[m->key_head].ch == 0 && m->keys[m->key_head].scan == 0)
      take_head(*m);
  }
  call_break_handler();
}

bool push_key(uint8_t ch, uint8_t scan) {
  Machine* m = machine();
  if (!m) return false;
  MachineLock lock;
  return push_key_locked(*m, ch, scan);
}

void push_break() {
  Machine* m = machine();
  if (!m) return;
  MachineLock lock;
  // Set under the same lock as the pair, and kept even when the ring has no room for the pair.
  m->break_flag = 1;
  push_key_locked(*m, 0, 0);
}

bool key_from_char(char c, uint8_t* ch, uint8_t* scan) {
  if (c == '\t') {
    *ch = 0x09;
    *scan = 0x0F;
    return true;
  }
  // Both characters of a key share its scan code: a gives 0x61 and A gives 0x41, each with 0x1E.
  // Without a match the outputs stay untouched.
  for (const ScanChars& s : kUsLayout) {
    if (s.plain == c || s.shifted == c) {
      *ch = static_cast<uint8_t>(c);
      *scan = s.scan;
      return true;
    }
  }
  return false;
}

bool key_from_name(const char* name, uint8_t* ch, uint8_t* scan, bool* is_break) {
  if (is_break) *is_break = false;
  if (!name || !*name) return false;
  // One-character names are case-sensitive, unlike the longer ones below. A literal tab is refused
  // here; its name is TAB.
  if (name[1] == '\0') return key_from_char(name[0], ch, scan) && name[0] != '\t';
  if (strcasecmp(name, "CTRL-BREAK") == 0) {
    *ch = 0;
    *scan = 0;
    if (is_break) *is_break = true;
    return true;
  }
  for (const NamedKey& k : kNamedKeys) {
    if (strcasecmp(name, k.name) == 0) {
      *ch = k.ch;
      *scan = k.scan;
      return true;
    }
  }
  return false;
}

}  // namespace vpc

// The EGA graphics controller's index and data ports and plane reads of
// display memory, as the PCX export reads the screen directly.
#include "platform/ega.h"

#include "platform/machine.h"

namespace vpc {

namespace {
// Keeps the graphics controller's registers and reads the screen one plane at a time. A caller
// selects register 4 through 3CEh and writes the plane to 3CFh; later display memory reads take
// their bits from that plane. Register 5 is stored and read back, but does not change these reads.
constexpr uint32_t kPageOffset = 0x8000;
constexpr int kBytesPerRow = kScreenWidth / 8;
}  // namespace

void port_out(uint16_t port, uint8_t value) {
  Machine* m = machine();
  if (!m) return;
  MachineLock lock;
  if (port == 0x3CE) {
    m->gc_index = value & 0x0F;
  } else if (port == 0x3CF) {
    if (m->gc_index == 4) m->gc_read_map = value & 0x03;
    else if (m->gc_index == 5) m->gc_mode = value;
  }
}

uint8_t port_in(uint16_t port) {
  Machine* m = machine();
  if (!m) return 0xFF;
  MachineLock lock;
  if (port == 0x3CE) return m->gc_index;
  if (port == 0x3CF) {
    if (m->gc_index == 4) return m->gc_read_map;
    if (m->gc_index == 5) return m->gc_mode;
    return 0;
  }
  return 0xFF;
}

uint8_t display_memory_read(uint32_t offset) {
  Machine* m = machine();
  if (!m) return 0;
  const int page = offset >= kPageOffset ? 1 : 0;
  const uint32_t within = offset - (page ? kPageOffset : 0);
  // A page fills 80 * 350 = 28000 bytes; offsets in the gap after it read as 0.
  if (page >= kPages || within >= static_cast<uint32_t>(kBytesPerRow * kScreenHeight)) return 0;
  const int row = static_cast<int>(within / kBytesPerRow);
  const int x0 = static_cast<int>(within % kBytesPerRow) * 8;
  const unsigned plane = m->gc_read_map & 3;
  uint8_t byte = 0;
  // Pixel x0 is shifted in first and ends in bit 7: with plane 2, a 4 followed by seven 0 pixels
  // gives 80h.
  for (int i = 0; i < 8; ++i) byte = static_cast<uint8_t>(byte << 1 | ((m->vram[page][row][x0 + i] >> plane) & 1));
  return byte;
}

}  // namespace vpc

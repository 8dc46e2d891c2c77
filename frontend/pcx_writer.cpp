// The PCX writer: header, colour map from EGA palette values, and the image
// read plane by plane from display memory and run-length encoded row by row.
#include "frontend/pcx_writer.h"

#include <vector>

#include "platform/ega.h"

namespace pcx_writer {

textfile::TextFile PcxFile;
std::string PcxPalette;

namespace {

constexpr uint16_t kIndexPort = 0x3CE;
constexpr uint16_t kDataPort = 0x3CF;
constexpr uint8_t kReadMapSelect = 4;
constexpr uint8_t kGraphicsMode = 5;
constexpr int kBytesPerScreenRow = 80;
constexpr int kPaletteEntries = 16;
constexpr int kLongestRun = 63;
constexpr uint8_t kCountFlag = 0xC0;  // bytes from C0h up are run counts

void PutByte(uint8_t b) { textfile::write_char(PcxFile, static_cast<char>(b)); }

void PutWord(int16_t value) {
  PutByte(LowByte(value));
  PutByte(HighByte(value));
}

// Palette register value of colour index k; a short string counts as code 0.
uint8_t PaletteValue(int k) {
  return k < static_cast<int>(PcxPalette.size()) ? static_cast<uint8_t>(PcxPalette[k]) : 0;
}

// The byte of plane p at row r, byte column c of page 0, with both
// controller registers set before the read, as the hardware wants them.
uint8_t ReadPlaneByte(int p, int r, int c) {
  SetGraphicsControllerRegister(kReadMapSelect, static_cast<uint8_t>(p));
  SetGraphicsControllerRegister(kGraphicsMode, 0);
  return vpc::display_memory_read(static_cast<uint32_t>(r * kBytesPerScreenRow + c));
}

// Runs of equal bytes, at most 63 long, ending at the end of the sequence.
void EncodeRowSequence(const std::vector<uint8_t>& bytes) {
  size_t i = 0;
  while (i < bytes.size()) {
    const uint8_t v = bytes[i];
    size_t length = 1;
    while (i + length < bytes.size() && length < kLongestRun && bytes[i + length] == v) ++length;
    if (length > 1) {
      PutByte(static_cast<uint8_t>(kCountFlag + length));
      PutByte(v);
    } else if (v >= kCountFlag) {
      PutByte(kCountFlag + 1);
      PutByte(v);
    } else {
      PutByte(v);
    }
    i += length;
  }
}

}  // namespace

uint8_t LowByte(int16_t value) { return static_cast<uint8_t>(value % 256); }
uint8_t HighByte(int16_t value) { return static_cast<uint8_t>(value / 256); }

// Level 0..3 of a colour is 2 x its primary bit + its secondary bit.
uint8_t PaletteRed(uint8_t v) { return static_cast<uint8_t>((2 * (v >> 2 & 1) + (v >> 5 & 1)) * 85); }
uint8_t PaletteGreen(uint8_t v) { return static_cast<uint8_t>((2 * (v >> 1 & 1) + (v >> 4 & 1)) * 85); }
uint8_t PaletteBlue(uint8_t v) { return static_cast<uint8_t>((2 * (v & 1) + (v >> 3 & 1)) * 85); }

void SetGraphicsControllerRegister(uint8_t index, uint8_t value) {
  vpc::port_out(kIndexPort, index);
  vpc::port_out(kDataPort, value);
}

int OpenPcxFile(const std::string& file_name) {
  return textfile::create_replacing(PcxFile, file_name);
}

void WritePcxHeader(int16_t x, int16_t /*y*/, int16_t w, int16_t h) {
  PutByte(0x0A);  // manufacturer
  PutByte(2);     // version
  PutByte(1);     // run-length encoding
  PutByte(1);     // bits per pixel in each plane
  PutWord(0);     // Xmin
  PutWord(0);     // Ymin
  PutWord(w);     // Xmax
  PutWord(h);     // Ymax
  PutWord(350);   // horizontal resolution field
  PutWord(640);   // vertical resolution field
  for (int k = 0; k < kPaletteEntries; ++k) {
    const uint8_t v = PaletteValue(k);
    PutByte(PaletteRed(v));
    PutByte(PaletteGreen(v));
    PutByte(PaletteBlue(v));
  }
  PutByte(0);  // reserved
  PutByte(4);  // planes
  PutWord(static_cast<int16_t>((x + w) / 8 + 1 - x / 8));  // bytes per line, not rounded up
  PutWord(1);  // palette information
  for (int i = 0; i < 58; ++i) PutByte(0);
}

void WritePcxImage(int16_t x, int16_t y, int16_t w, int16_t h) {
  const int first = x / 8;
  const int last = (x + w) / 8;
  const int per_plane = last - first + 1;
  std::vector<uint8_t> row_sequence;
  row_sequence.reserve(per_plane > 0 ? static_cast<size_t>(4 * per_plane) : 0);
  for (int r = y; r <= y + h; ++r) {
    // The row's plane-0 line, then its plane-1, plane-2 and plane-3 lines;
    // runs go on across them but every row ends its last run.
    row_sequence.clear();
    for (int p = 0; p < 4; ++p)
      for (int c = first; c <= last; ++c) row_sequence.push_back(ReadPlaneByte(p, r, c));
    EncodeRowSequence(row_sequence);
  }
}

int ExportPcx(int16_t x, int16_t y, int16_t w, int16_t h, const std::string& file_name,
              const std::string& palette) {
  if (int error = OpenPcxFile(file_name); error != 0) return error;
  PcxPalette = palette;
  WritePcxHeader(x, y, w, h);
  WritePcxImage(x, y, w, h);
  return textfile::finish_replacing(PcxFile);
}

}  // namespace pcx_writer

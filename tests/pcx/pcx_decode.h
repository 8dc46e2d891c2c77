// A small, strict PCX reader for the tests: the 128-byte header and the
// run-length-encoded rows of a 4-plane, 1-bit-per-plane image. It refuses a
// run that crosses from one row into the next and bytes after the last row,
// so a decoded image also proves the file's structure.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pcx_decode {

// The colour map that the start-up palette (0 to 11, then 2, 56, 7, 63) gives.
inline constexpr uint8_t kStartUpColourMap[48] = {
    0, 0,   0,   0,  0,  170, 0,   170, 0,   0,   170, 170, 170, 0,   0,   170,
    0, 170, 170, 170, 0, 170, 170, 170, 0,   0,   85,  0,   0,   255, 0,   170,
    85, 0,  170, 255, 0, 170, 0,   85,  85,  85,  170, 170, 170, 255, 255, 255};

struct Image {
  std::string error;  // empty when the file decoded
  uint8_t manufacturer = 0, version = 0, encoding = 0, bits_per_pixel = 0;
  int xmin = 0, ymin = 0, xmax = 0, ymax = 0, hres = 0, vres = 0;
  uint8_t colour_map[48] = {};
  uint8_t reserved = 0, planes = 0;
  int bytes_per_line = 0, palette_info = 0;
  std::vector<uint8_t> filler;               // header bytes 70 to 127
  std::vector<std::vector<uint8_t>> rows;    // each row's plane lines, decoded

  bool ok() const { return error.empty(); }
  int width() const { return xmax - xmin + 1; }
  int height() const { return ymax - ymin + 1; }
  // Colour index of stored pixel x (0 .. 8 * bytes_per_line - 1) of row y.
  int pixel(int x, int y) const {
    int colour = 0;
    for (int p = 0; p < 4; ++p) {
      const uint8_t b = rows[y][static_cast<size_t>(p * bytes_per_line + x / 8)];
      colour |= ((b >> (7 - x % 8)) & 1) << p;
    }
    return colour;
  }
};

inline int word_at(const std::string& f, size_t at) {
  return static_cast<uint8_t>(f[at]) | static_cast<uint8_t>(f[at + 1]) << 8;
}

inline Image decode(const std::string& file) {
  Image im;
  if (file.size() < 128) {
    im.error = "shorter than the header";
    return im;
  }
  im.manufacturer = static_cast<uint8_t>(file[0]);
  im.version = static_cast<uint8_t>(file[1]);
  im.encoding = static_cast<uint8_t>(file[2]);
  im.bits_per_pixel = static_cast<uint8_t>(file[3]);
  im.xmin = word_at(file, 4);
  im.ymin = word_at(file, 6);
  im.xmax = word_at(file, 8);
  im.ymax = word_at(file, 10);
  im.hres = word_at(file, 12);
  im.vres = word_at(file, 14);
  for (int i = 0; i < 48; ++i) im.colour_map[i] = static_cast<uint8_t>(file[16 + i]);
  im.reserved = static_cast<uint8_t>(file[64]);
  im.planes = static_cast<uint8_t>(file[65]);
  im.bytes_per_line = word_at(file, 66);
  im.palette_info = word_at(file, 68);
  im.filler.assign(file.begin() + 70, file.begin() + 128);

  const size_t row_size = static_cast<size_t>(im.planes) * static_cast<size_t>(im.bytes_per_line);
  size_t at = 128;
  for (int r = 0; r < im.height(); ++r) {
    std::vector<uint8_t> row;
    while (row.size() < row_size) {
      if (at >= file.size()) {
        im.error = "file ends inside row " + std::to_string(r);
        return im;
      }
      uint8_t b = static_cast<uint8_t>(file[at++]);
      size_t count = 1;
      if (b >= 0xC0) {
        count = b - 0xC0u;
        if (at >= file.size()) {
          im.error = "file ends after a count in row " + std::to_string(r);
          return im;
        }
        b = static_cast<uint8_t>(file[at++]);
      }
      if (row.size() + count > row_size) {
        im.error = "a run crosses the end of row " + std::to_string(r);
        return im;
      }
      row.insert(row.end(), count, b);
    }
    im.rows.push_back(std::move(row));
  }
  if (at != file.size()) im.error = std::to_string(file.size() - at) + " bytes after the last row";
  return im;
}

}  // namespace pcx_decode

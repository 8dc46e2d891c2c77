// Reading screenshots back as RGB pixels: PNG files (vpc's --screenshot,
// ImageMagick's import) and binary PPM files (ImageMagick's convert).
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "tests/support/e2e.h"

namespace rgb_picture {

struct Rgb {
  int r, g, b;
  bool operator==(const Rgb&) const = default;
};
std::ostream& operator<<(std::ostream& o, const Rgb& c);

struct Picture {
  int width = 0, height = 0;
  std::vector<uint8_t> rgb;  // three bytes a pixel, row by row
  Rgb at(int x, int y) const {
    const uint8_t* p = &rgb[(static_cast<size_t>(y) * width + x) * 3];
    return {p[0], p[1], p[2]};
  }
  bool ok() const { return width > 0; }
};

// The picture of a PNG file; empty (not ok()) when the file cannot be read.
Picture read_png(const std::string& path);
// The picture of a P6 PPM file with 255 levels; empty (not ok()) when the
// file cannot be read or is of another kind.
Picture read_ppm(const std::string& path);

// The red level (0 to 255) of each pixel, in the layout of a dumped screen;
// not ok() when the file cannot be read.
e2e::Screen red_of_png(const std::string& path);

}  // namespace rgb_picture

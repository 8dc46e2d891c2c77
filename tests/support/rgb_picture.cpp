// Reading screenshots: PNG with libpng's simplified API, PPM by hand.
#include "tests/support/rgb_picture.h"

#include <png.h>

#include <fstream>
#include <utility>

namespace rgb_picture {

// Turns PNG and binary PPM files into rows of RGB bytes, three to a pixel. red_of_png goes through
// read_png and keeps one byte of each triple. Failures come back as an empty result, so callers
// have to test ok() before using pixels.
std::ostream& operator<<(std::ostream& o, const Rgb& c) {
  return o << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

Picture read_png(const std::string& path) {
  Picture picture;
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return picture;
  image.format = PNG_FORMAT_RGB;
  std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
  // The sizes are set only after this succeeds, so a PNG whose pixel data fails leaves width 0 and
  // ok() false.
  if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) return picture;
  picture.width = static_cast<int>(image.width);
  picture.height = static_cast<int>(image.height);
  picture.rgb = std::move(rgb);
  return picture;
}

Picture read_ppm(const std::string& path) {
  Picture picture;
  std::ifstream f(path, std::ios::binary);
  std::string magic;
  int maxval = 0;
  if (!(f >> magic >> picture.width >> picture.height >> maxval) || magic != "P6" || maxval != 255)
    return Picture{};
  // Takes just the single whitespace byte after 255; skipping blanks here would also swallow
  // leading pixel bytes such as 10 or 32.
  f.get();
  picture.rgb.resize(static_cast<size_t>(picture.width) * picture.height * 3);
  if (!f.read(reinterpret_cast<char*>(picture.rgb.data()), static_cast<std::streamsize>(picture.rgb.size())))
    return Picture{};
  return picture;
}

e2e::Screen red_of_png(const std::string& path) {
  Picture picture = read_png(path);
  e2e::Screen red;
  if (!picture.ok()) return red;
  red.width = picture.width;
  red.height = picture.height;
  for (size_t i = 0; i < picture.rgb.size(); i += 3) red.pixels.push_back(picture.rgb[i]);
  return red;
}

}  // namespace rgb_picture

// TYPE, pick M-QUADBD, MAKE in the real window under Xvfb: the window shows
// the picture the engine draws alone, in the default palette's colours.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/e2e.h"
#include "tests/support/rgb_picture.h"
#include "tests/type_make/engine_alone.h"

namespace {

// RGB of an EGA palette value: two bits per primary, levels 0, 85, 170, 255.
void EgaRgb(int v, int rgb[3]) {
  rgb[0] = 85 * (2 * ((v >> 2) & 1) + ((v >> 5) & 1));
  rgb[1] = 85 * (2 * ((v >> 1) & 1) + ((v >> 4) & 1));
  rgb[2] = 85 * (2 * (v & 1) + ((v >> 3) & 1));
}

TEST(WindowMake, PictureAppearsInTheWindow) {
  const e2e::Screen& alone = engine_alone::EngineAlone();
  ASSERT_TRUE(alone.ok());

  e2e::Scratch dir("window-make");
  e2e::RunResult r = e2e::run({"/bin/bash", QL_WINDOW_MAKE, dir.dir(), e2e::bin_dir()}, dir.dir(), 120);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  if (dir.exists("skip.txt")) GTEST_SKIP() << dir.read("skip.txt");
  ASSERT_FALSE(dir.exists("session.err")) << dir.read("session.err");
  EXPECT_EQ(dir.read("quasilum.rc"), "0\n") << dir.read("quasilum.err");
  rgb_picture::Picture pic = rgb_picture::read_ppm(dir.path("pic.ppm"));
  ASSERT_EQ(pic.width, 640);
  ASSERT_EQ(pic.height, 350);

  // Where the engine's picture is uniform around a pixel, the window shows
  // that pixel's colour (the sampling back to 640 x 350 may shift edges).
  int compared = 0, wrong = 0, coloured = 0;
  for (int y = 36; y < 325; ++y) {
    for (int x = 241; x < 630; ++x) {
      int index = alone.at(x, y);
      bool uniform = true;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) uniform = uniform && alone.at(x + dx, y + dy) == index;
      if (!uniform) continue;
      int rgb[3];
      EgaRgb(index, rgb);  // the default palette maps picture index i to value i
      rgb_picture::Rgb got = pic.at(x, y);
      ++compared;
      coloured += index != 0;
      wrong += got.r != rgb[0] || got.g != rgb[1] || got.b != rgb[2];
    }
  }
  EXPECT_GT(compared, 100000);
  EXPECT_GT(coloured, 3000);
  EXPECT_EQ(wrong, 0);
}

}  // namespace

// The graphics library on the virtual screen: lines, rectangles, clipping,
// circles, flood fill, images, pixels, text at a pixel position, pages and the
// palette.
#include <algorithm>
#include <vector>

#include "platform/font.h"
#include "platform/graphics.h"
#include "tests/graphics/screen_fixture.h"

namespace {

using gtest_screen::count;
using gtest_screen::fill_page;
using gtest_screen::machine;
using gtest_screen::px;
using Graphics = gtest_screen::Screen;

// End points are inclusive. The checks clamp x to 639 but not y, so a case must keep its y within
// 0..349.
struct LineCase {
  int x1, y1, x2, y2;
};

TEST_F(Graphics, LinesDrawBothEndPointsAndOnePixelPerStep) {
  const LineCase cases[] = {
      {10, 10, 100, 10},   // horizontal
      {100, 10, 10, 10},   // horizontal, right to left
      {20, 5, 20, 300},    // vertical
      {0, 0, 639, 349},    // shallow diagonal across the screen
      {300, 340, 310, 20}, // steep, upward
      {50, 50, 50, 50},    // a single point
      {0, 26, 649, 26},    // runs off the screen: clipped at its edge
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x1 << "," << c.y1 << " - " << c.x2 << "," << c.y2);
    gfx::clear_device();
    gfx::set_colour(9);
    gfx::line(c.x1, c.y1, c.x2, c.y2);
    EXPECT_EQ(px(std::min(c.x1, 639), c.y1), 9);
    EXPECT_EQ(px(std::min(c.x2, 639), c.y2), 9);
    // One pixel per step along the longer axis, plus the starting pixel: (300,340)-(310,20) moves
    // 10 across and 320 up, so 321 pixels.
    int steps = std::max(std::abs(c.x2 - c.x1), std::abs(c.y2 - c.y1)) + 1;
    // Holds for a horizontal line starting at x = 0: of the 650 pixels up to x = 649, 640 are on
    // the screen. A clipped case with another start or slope needs its own count.
    int visible = c.x2 > 639 ? 640 : steps;
    EXPECT_EQ(count(0, 0, 639, 349, 9), visible);
  }
}

TEST_F(Graphics, XorLinesAndRectanglesDrawnTwiceLeaveTheScreenAsItWas) {
  for (int y = 0; y < 350; ++y)
    for (int x = 0; x < 640; ++x) machine().vram[0][y][x] = static_cast<uint8_t>((x * 7 + y * 3) % 16);
  // The page is copied row by row, so pixel (x, y) is at index y * 640 + x.
  std::vector<uint8_t> before(&machine().vram[0][0][0], &machine().vram[0][0][0] + 640 * 350);
  gfx::set_colour(15);
  gfx::set_write_mode(gfx::kXorPut);
  gfx::rectangle(300, 200, 250, 100);  // corners given in any order
  // Two sides share the corner. If both drew it, the second XOR would undo the first: the pixel
  // holds 2 here and must become 13, not 2 again.
  EXPECT_EQ(px(250, 100), before[100 * 640 + 250] ^ 15);  // a corner changes exactly once
  gfx::rectangle(300, 200, 250, 100);
  // Left and right sides fall on the same column. Only the pair of calls is checked, so the final
  // comparison holds whatever one call alone leaves there.
  gfx::rectangle(400, 50, 400, 60);     // degenerate: one column
  gfx::rectangle(400, 50, 400, 60);
  gfx::line(5, 5, 200, 90);
  gfx::line(5, 5, 200, 90);
  gfx::set_write_mode(gfx::kCopyPut);
  EXPECT_TRUE(std::equal(before.begin(), before.end(), &machine().vram[0][0][0]));
}

TEST_F(Graphics, RectangleIsAnOutlineWithInclusiveCorners) {
  fill_page(3);
  gfx::set_colour(14);
  gfx::rectangle(10, 20, 100, 35);
  // 91 columns (10..100) and 16 rows (20..35); the four corners belong to two sides each and are
  // taken off once, giving 210.
  EXPECT_EQ(count(10, 20, 100, 35, 14), 2 * 91 + 2 * 16 - 4);
  EXPECT_EQ(count(11, 21, 99, 34, 3), 89 * 14);  // inside untouched
  EXPECT_EQ(px(9, 20), 3);
  EXPECT_EQ(px(101, 35), 3);
  EXPECT_EQ(px(100, 36), 3);
}

TEST_F(Graphics, ViewportMakesCoordinatesRelativeAndClips) {
  fill_page(1);
  gfx::set_viewport(100, 100, 199, 149, true);
  gfx::set_colour(12);
  gfx::line(-50, 10, 500, 10);        // screen row 110, clipped to x 100..199
  gfx::rectangle(-5, -5, 20, 20);     // only the parts inside show
  gfx::put_pixel(200, 10, 5);         // outside: nothing
  // The rectangle's right side crosses this row at x = 120 in the same colour, so the count stays
  // at the viewport's width.
  EXPECT_EQ(count(0, 110, 639, 110, 12), 100);
  EXPECT_EQ(px(99, 110), 1);
  EXPECT_EQ(px(200, 110), 1);
  EXPECT_EQ(px(120, 100), 12);        // right edge of the rectangle at x = 20
  EXPECT_EQ(px(120, 95), 1);
  // The page was filled with 1, so finding no 5 anywhere shows that the pixel was dropped, not
  // moved to the viewport's edge.
  EXPECT_EQ(count(0, 0, 639, 349, 5), 0);
  // Reading is relative to the viewport too: (20, 10) is screen pixel (120, 110), where line and
  // rectangle cross.
  EXPECT_EQ(gfx::get_pixel(20, 10), 12u);

  gfx::set_viewport(100, 100, 199, 149, false);  // relative, but not clipped
  gfx::put_pixel(200, 10, 5);
  EXPECT_EQ(px(300, 110), 5);

  // Without the viewport reset, the next pixel would land at (100, 100) instead of the screen's
  // corner.
  gfx::clear_device();  // back to the whole screen
  gfx::put_pixel(0, 0, 6);
  EXPECT_EQ(px(0, 0), 6);
}

TEST_F(Graphics, ClearViewportClearsOnlyTheViewport) {
  fill_page(7);
  gfx::set_viewport(10, 20, 19, 24, true);
  gfx::clear_viewport();
  // The same total for the whole screen and for the viewport means that no pixel outside it was
  // cleared.
  EXPECT_EQ(count(0, 0, 639, 349, 0), 10 * 5);
  EXPECT_EQ(count(10, 20, 19, 24, 0), 10 * 5);
}

// The horizontal radius as passed to circle, and the rows expected from the centre to the top or
// bottom.
struct CircleCase {
  int radius, vertical;
};

TEST_F(Graphics, CircleHasTheScreenAspect) {
  // The values fit a ratio between 0.77 and 0.78 with the fraction dropped: 100 gives 77, and 10
  // gives 7 rather than 8.
  const CircleCase cases[] = {{10, 7}, {6, 4}, {5, 3}, {2, 1}, {100, 77}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.radius);
    gfx::clear_device();
    gfx::set_colour(15);
    gfx::circle(320, 175, c.radius);
    // The limits start off the screen, so the first lit pixel replaces all four. If nothing is
    // drawn, top stays 350 and the checks below fail.
    int top = 350, bottom = -1, left = 640, right = -1;
    for (int y = 0; y < 350; ++y)
      for (int x = 0; x < 640; ++x)
        if (px(x, y) == 15) {
          top = std::min(top, y), bottom = std::max(bottom, y);
          left = std::min(left, x), right = std::max(right, x);
        }
    EXPECT_EQ(175 - top, c.vertical);
    EXPECT_EQ(bottom - 175, c.vertical);
    EXPECT_EQ(320 - left, c.radius);
    EXPECT_EQ(right - 320, c.radius);
    EXPECT_EQ(px(320, 175 - c.vertical), 15);
    EXPECT_EQ(px(320 - c.radius, 175), 15);
    EXPECT_EQ(px(320, 175), 0);  // the centre is not on the outline
  }
}

TEST_F(Graphics, FloodFillStopsAtItsBorderAndLeavesTheCircleInsideAlone) {
  // The disk icon: a box and a circle in the same colour, filled between them.
  fill_page(5);
  gfx::set_colour(13);
  gfx::rectangle(90, 230, 120, 255);
  gfx::circle(105, 242, 6);
  std::vector<uint8_t> before(&machine().vram[0][0][0], &machine().vram[0][0][0] + 640 * 350);
  gfx::set_fill_style(gfx::kSolidFill, 13);
  // The seed is one pixel inside the box's corner. Border and fill colour are both 13, so box and
  // circle stop the fill alike.
  gfx::flood_fill(91, 231, 13);
  EXPECT_EQ(px(105, 242), 5);          // the hub
  EXPECT_EQ(px(103, 241), 5);
  EXPECT_EQ(px(91, 231), 13);
  EXPECT_EQ(px(119, 254), 13);
  EXPECT_EQ(count(0, 0, 639, 229, 5), 640 * 230);  // nothing outside the box
  EXPECT_EQ(count(121, 230, 639, 255, 5), 519 * 26);
  // Inside the circle every pixel is as it was.
  const int inside[][2] = {{101, 242}, {109, 242}, {105, 239}, {105, 245}, {102, 240}, {108, 244}};
  for (const auto& p : inside) EXPECT_EQ(px(p[0], p[1]), 5) << p[0] << "," << p[1];
  // The copy was taken after the outlines were drawn and before the fill; 111 is the centre 105
  // plus the radius 6.
  EXPECT_EQ(before[242 * 640 + 111], 13);  // the circle's own outline, unchanged
  EXPECT_EQ(px(111, 242), 13);
}

TEST_F(Graphics, FloodFillIsFourConnectedAndFillsOverItsOwnColour) {
  // A diagonal (8-connected) wall holds the fill.
  fill_page(14);                       // already the fill colour, as under a button
  gfx::set_colour(2);
  gfx::line(0, 0, 349, 349);
  gfx::set_fill_style(gfx::kSolidFill, 14);
  // This fill changes no pixel, so it must not rely on a colour change to know where it has been.
  // The next one must still repaint the same area.
  gfx::flood_fill(300, 10, 2);
  gfx::set_fill_style(gfx::kSolidFill, 6);
  gfx::flood_fill(300, 10, 2);
  EXPECT_EQ(px(300, 10), 6);
  EXPECT_EQ(px(10, 300), 14);
  // (1, 0) and (0, 1) touch only diagonally across the wall, so a fill that also stepped
  // diagonally would leak through here.
  EXPECT_EQ(px(1, 0), 6);
  EXPECT_EQ(px(0, 1), 14);
  // A seed on the border colour fills nothing.
  gfx::flood_fill(5, 5, 2);
  EXPECT_EQ(px(10, 300), 14);
}

TEST_F(Graphics, FloodFillKeepsToTheClippedViewport) {
  gfx::set_viewport(100, 100, 109, 109, true);
  gfx::set_fill_style(gfx::kSolidFill, 4);
  // Nothing drawn here has the border colour 15, so only the viewport's edges can stop the fill:
  // 10 x 10 pixels.
  gfx::flood_fill(1, 1, 15);
  EXPECT_EQ(count(0, 0, 639, 349, 4), 100);
  EXPECT_EQ(count(100, 100, 109, 109, 4), 100);
}

TEST_F(Graphics, ImagesRoundTripAndXorTwiceRestores) {
  for (int y = 0; y < 350; ++y)
    for (int x = 0; x < 640; ++x) machine().vram[0][y][x] = static_cast<uint8_t>((x ^ y) & 15);
  std::vector<uint8_t> before(&machine().vram[0][0][0], &machine().vram[0][0][0] + 640 * 350);
  // 90 x 15, as a pressed button; an odd width too.
  for (int w : {90, 1, 7, 206}) {
    SCOPED_TRACE(w);
    unsigned size = gfx::image_size(10, 55, 10 + w - 1, 69);
    // Four bytes, then 15 rows with 4 bytes for each started group of eight pixels: width 90 needs
    // 12 groups, so 4 + 15 * 48 = 724.
    EXPECT_EQ(size, 4 + 15 * 4 * ((w + 7) / 8u));
    std::vector<uint8_t> image(size);
    gfx::get_image(10, 55, 10 + w - 1, 69, image.data());
    // XOR of the area with its own image gives colour 0 everywhere. The copy further down brings
    // the pixels back, which the comparison and the next width depend on.
    gfx::put_image(10, 55, image.data(), gfx::kXorPut);
    EXPECT_EQ(count(10, 55, 10 + w - 1, 69, 0), w * 15);
    gfx::put_image(11, 56, image.data(), gfx::kXorPut);
    gfx::put_image(11, 56, image.data(), gfx::kXorPut);
    gfx::put_image(10, 55, image.data(), gfx::kCopyPut);
    EXPECT_TRUE(std::equal(before.begin(), before.end(), &machine().vram[0][0][0]));
  }
  // Copied elsewhere, the image shows the same pixels.
  std::vector<uint8_t> image(gfx::image_size(250, 150, 455, 190));
  gfx::get_image(250, 150, 455, 190, image.data());
  gfx::put_image(0, 0, image.data(), gfx::kCopyPut);
  for (int y = 0; y <= 40; ++y)
    for (int x = 0; x <= 205; ++x) ASSERT_EQ(px(x, y), before[(150 + y) * 640 + 250 + x]);
}

TEST_F(Graphics, PutPixelStoresTheLowFourBits) {
  // 26 is 16 + 10, so 10 remains.
  gfx::put_pixel(240, 35, 26);
  EXPECT_EQ(px(240, 35), 10);
  EXPECT_EQ(gfx::get_pixel(240, 35), 10u);
  gfx::put_pixel(241, 35, 255);
  EXPECT_EQ(px(241, 35), 15);
}

TEST_F(Graphics, TextAtAPixelPaintsOnlyGlyphPixelsAtBothSizes) {
  for (int size : {1, 2}) {
    SCOPED_TRACE(size);
    fill_page(13);
    gfx::set_colour(15);
    gfx::set_text_style(0, gfx::kHorizontal, size);
    gfx::out_text_xy(250, 7, "QW");
    const int cell = 8 * size;
    for (int k = 0; k < 2; ++k) {
      const uint8_t* g = font::glyph8(static_cast<uint8_t>("QW"[k]));
      for (int y = 0; y < cell; ++y)
        for (int x = 0; x < cell; ++x) {
          // Each glyph row is a byte with its leftmost pixel in the top bit. At size 2, cell pixel
          // (5, 5) comes from column 2 of row 2.
          bool on = g[y / size] & (0x80 >> (x / size));
          ASSERT_EQ(px(250 + k * cell + x, 7 + y), on ? 15 : 13) << x << "," << y;
        }
    }
    // Nothing beyond the two characters' cells.
    EXPECT_EQ(count(0, 0, 639, 349, 15), count(250, 7, 250 + 2 * cell - 1, 7 + cell - 1, 15));
  }
  gfx::set_text_style(0, gfx::kHorizontal, 1);
}

TEST_F(Graphics, ActiveAndShownPagesAreSeparate) {
  EXPECT_EQ(machine().shown_page, 0);
  EXPECT_EQ(machine().mode, vpc::VideoMode::Graphics);
  gfx::set_visual_page(1);
  gfx::set_active_page(0);
  gfx::put_pixel(3, 3, 9);
  EXPECT_EQ(machine().shown_page, 1);
  EXPECT_EQ(px(3, 3, 0), 9);
  EXPECT_EQ(px(3, 3, 1), 0);
  gfx::set_active_page(1);
  gfx::put_pixel(4, 4, 8);
  EXPECT_EQ(px(4, 4, 1), 8);
  // Reads follow the active page: page 0 holds 9 at this position, page 1 holds 0.
  EXPECT_EQ(gfx::get_pixel(3, 3), 0u);
  gfx::set_active_page(0);
  gfx::set_visual_page(0);
}

TEST_F(Graphics, SetAllPaletteKeepsNegativeEntriesAndClearsTheBorder) {
  machine().border = 5;
  const int8_t first[16] = {0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 2, 56, 7, 63};
  gfx::set_all_palette(first);
  // Entries 0 and 11 are negative with different values, so keeping the old colour cannot depend
  // on -1 alone.
  const int8_t second[16] = {-1, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, -56, 60, 61, 62, 63};
  gfx::set_all_palette(second);
  EXPECT_EQ(machine().palette[0], 0);    // kept
  EXPECT_EQ(machine().palette[11], 59);  // kept
  EXPECT_EQ(machine().palette[1], 9);
  EXPECT_EQ(machine().palette[12], 60);
  EXPECT_EQ(machine().border, 0);
}

TEST_F(Graphics, InitGivesTheDefaultPaletteAndRegistrationCanBeRefused) {
  EXPECT_EQ(gfx::register_driver(), 0);
  machine().graphics_refused = 1;
  EXPECT_LT(gfx::register_driver(), 0);
  machine().graphics_refused = 0;
  const uint8_t ega[16] = {0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};
  // Spoils one entry, so that the comparison passes only if init_graph writes the palette again.
  machine().palette[3] = 40;
  gfx::init_graph();
  EXPECT_TRUE(std::equal(ega, ega + 16, machine().palette));
  gfx::close_graph();
  EXPECT_EQ(machine().mode, vpc::VideoMode::Text);
}

}  // namespace

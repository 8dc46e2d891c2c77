// The front end's drawing routines on a private headless machine: the
// message box, the progress icons, the clock box, the press effect and the
// info panel.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "frontend/clock_boxes.h"
#include "frontend/main_screen.h"
#include "frontend/messages.h"
#include "frontend/picture_state.h"
#include "platform/clock.h"
#include "platform/graphics.h"
#include "platform/machine.h"
#include "platform/textout.h"

namespace {

using Page = std::vector<uint8_t>;

class Drawing : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    m = vpc::create_machine();
    ASSERT_NE(m, nullptr);
    m->headless = 1;
    m->poweroff_idle_ms = int64_t{1} << 40;
    textout::set_bios_route(true);
    gfx::init_graph();
  }
  void SetUp() override {
    gfx::clear_device();
    gfx::set_active_page(0);
    gfx::set_visual_page(0);
  }
  static Page Copy() {
    return Page(&m->vram[0][0][0], &m->vram[0][0][0] + sizeof m->vram[0]);
  }
  static uint8_t At(int x, int y) { return m->vram[0][y][x]; }
  // A picture of colours 0 to 11 over the whole page.
  static void DrawPattern() {
    for (int y = 0; y < vpc::kScreenHeight; ++y)
      for (int x = 0; x < vpc::kScreenWidth; ++x) m->vram[0][y][x] = static_cast<uint8_t>((x / 3 + y * 5) % 12);
  }
  // The pixels `text` sets in the 8 x 8 font at (x, y), drawn on page 1.
  static std::vector<std::pair<int, int>> GlyphPixels(int x, int y, const std::string& text) {
    std::memset(m->vram[1], 0, sizeof m->vram[1]);
    gfx::set_active_page(1);
    gfx::set_colour(7);
    gfx::set_text_style(0, gfx::kHorizontal, 1);
    gfx::out_text_xy(x, y, text);
    gfx::set_active_page(0);
    std::vector<std::pair<int, int>> set;
    for (int yy = 0; yy < vpc::kScreenHeight; ++yy)
      for (int xx = 0; xx < vpc::kScreenWidth; ++xx)
        if (m->vram[1][yy][xx] == 7) set.push_back({xx, yy});
    return set;
  }
  // Pixels outside the icons' rectangle (90, 230)-(120, 255) that differ
  // from `before`.
  static int ChangedOutsideIcon(const Page& before) {
    int changed = 0;
    for (int y = 0; y < vpc::kScreenHeight; ++y)
      for (int x = 0; x < vpc::kScreenWidth; ++x)
        if ((x < 90 || x > 120 || y < 230 || y > 255) && At(x, y) != before[y * 640 + x]) ++changed;
    return changed;
  }
  static vpc::Machine* m;
};

vpc::Machine* Drawing::m = nullptr;

TEST_F(Drawing, MessageBoxLeavesThePictureAsItWas) {
  DrawPattern();
  const Page before = Copy();
  const int16_t visibility = m->mouse.visibility;
  // Repeated boxes also show that the saved image's buffer is given back:
  // the bounded heap would run out otherwise.
  for (int i = 0; i < 40; ++i) messages::ShowMessage("ERROR:", ".PAL not found.", 0);
  EXPECT_TRUE(Copy() == before);
  EXPECT_EQ(m->mouse.visibility, visibility);
}

TEST_F(Drawing, MessageBoxWaitsItsTime) {
  const int64_t start = m->virtual_ms;
  messages::ShowMessage("NOTE:", "Press ANY KEY to stop.", 2000);
  EXPECT_GE(m->virtual_ms - start, 2000);
  EXPECT_LT(m->virtual_ms - start, 2100);
}

TEST_F(Drawing, DiskIconLeavesTheHubUnfilled) {
  DrawPattern();
  const Page before = Copy();
  messages::DrawDiskIcon();
  EXPECT_EQ(At(105, 242), before[242 * 640 + 105]) << "hub centre";
  EXPECT_EQ(At(103, 241), before[241 * 640 + 103]) << "inside the hub";
  EXPECT_EQ(At(91, 231), 13) << "body";
  EXPECT_EQ(At(115, 250), 13) << "body";
  EXPECT_EQ(At(95, 234), 15) << "label";
  EXPECT_EQ(At(105, 250), 0) << "slot";
  EXPECT_EQ(At(106, 253), 0) << "slot";
  for (int x = 90; x <= 120; ++x) {
    EXPECT_EQ(At(x, 230), 14);
    EXPECT_EQ(At(x, 255), 14);
  }
  EXPECT_EQ(ChangedOutsideIcon(before), 0);
}

TEST_F(Drawing, BusyIconCoversItsTile) {
  DrawPattern();
  const Page before = Copy();
  messages::DrawBusyIcon();
  int foreign = 0;
  for (int y = 230; y <= 255; ++y)
    for (int x = 90; x <= 120; ++x) {
      const uint8_t p = At(x, y);
      if (p != 0 && p != 13 && p != 14 && p != 15) ++foreign;
    }
  EXPECT_EQ(foreign, 0);
  EXPECT_EQ(At(92, 253), 13) << "tile";
  EXPECT_EQ(At(95, 236), 14) << "left bell";
  EXPECT_EQ(At(115, 236), 14) << "right bell";
  EXPECT_EQ(At(98, 250), 14) << "left foot";
  EXPECT_EQ(At(108, 247), 15) << "face";
  EXPECT_EQ(At(105, 236), 0) << "rim";
  EXPECT_EQ(At(108, 243), 0) << "hand";
  EXPECT_EQ(ChangedOutsideIcon(before), 0);
}

TEST_F(Drawing, TimeBoxRedrawsOnlyWhenTheTextChanges) {
  vpc::clock_set_time(12 * 3600 + 59 * 60 + 59);
  clock_boxes::DrawTimeBox(540, 5, 14, 15, 13, 0);
  clock_boxes::ShowTime(12);
  const auto old_glyphs = GlyphPixels(548, 10, "12:59:59");
  ASSERT_FALSE(old_glyphs.empty());
  for (auto [x, y] : old_glyphs) ASSERT_EQ(At(x, y), 12);
  // Spoil one glyph pixel: a second show in the same second draws nothing.
  auto [sx, sy] = old_glyphs.front();
  m->vram[0][sy][sx] = 5;
  clock_boxes::ShowTime(12);
  EXPECT_EQ(At(sx, sy), 5);

  // A second later the old text is drawn over in the fill colour first, then
  // the new one: the field holds exactly the new glyphs.
  vpc::delay_ms(1000);
  clock_boxes::ShowTime(12);
  const auto new_glyphs = GlyphPixels(548, 10, "01:00:00");
  std::vector<uint8_t> expected(91 * 11, 0);
  for (auto [x, y] : new_glyphs) expected[(y - 8) * 91 + (x - 543)] = 12;
  int wrong = 0;
  for (int y = 8; y <= 18; ++y)
    for (int x = 543; x <= 632; ++x) wrong += At(x, y) != expected[(y - 8) * 91 + (x - 543)];
  EXPECT_EQ(wrong, 0);
}

TEST_F(Drawing, PressEffectLeavesTheButtonAsItWas) {
  main_screen::DrawButton(110, 75);
  const Page before = Copy();
  const int16_t visibility = m->mouse.visibility;
  const uint32_t clicks = m->speaker_serial;
  main_screen::PressButton(110, 75);
  EXPECT_TRUE(Copy() == before);
  EXPECT_EQ(m->mouse.visibility, visibility);
  EXPECT_EQ(m->speaker_serial, clicks + 1);
  EXPECT_EQ(m->speaker_on, 0);
}

TEST_F(Drawing, InfoPanelShowsTheState) {
  picture_state::SetStartValues();
  picture_state::Picture.DateText = "12/25/1991";
  picture_state::Picture.Detail = -32768;
  picture_state::Picture.XStart = picture_state::ToReal(-0.125L);
  picture_state::DrawInfoPanel();
  const Page drawn = Copy();
  // The same lines written straight at their cells.
  gfx::clear_device();
  const char* lines[11] = {
      "File ----- NONE",         "Date ----- 12/25/1991",   "Type ----- NONE",
      "Color ---- DEFAULT",      "Detail --- -32768",       "X start -- -0.12500000",
      "X stop ---  5.00000000",  "Y start -- -5.00000000",  "Y stop ---  5.00000000",
      "X pivot --  0.00000000",  "Y pivot --  0.00000000",
  };
  textout::text_colour(12);
  for (int i = 0; i < 11; ++i) {
    textout::goto_xy(3, 13 + i);
    textout::write(lines[i]);
  }
  EXPECT_TRUE(Copy() == drawn);
}

TEST_F(Drawing, InfoPanelClearsOnlyItsRectangle) {
  DrawPattern();
  picture_state::SetStartValues();
  picture_state::Picture.FileName = std::string(30, 'W');
  picture_state::DrawInfoPanel();
  // The long name runs on over the frame to the right of x = 190 ...
  picture_state::Picture.FileName = "NONE";
  picture_state::DrawInfoPanel();
  // ... and stays there: the next panel clears (15, 165)-(190, 325) only.
  int left_over = 0;
  for (int y = 168; y <= 181; ++y)
    for (int x = 192; x <= 8 * 43 - 1; ++x) left_over += At(x, y) == 12;
  EXPECT_GT(left_over, 0);
  EXPECT_EQ(At(14, 164), (14 / 3 + 164 * 5) % 12) << "outside the cleared rectangle";
  EXPECT_EQ(At(15, 165), 0);
  EXPECT_EQ(At(190, 325), 0);
}

TEST_F(Drawing, PaletteNegativeEntryKeepsItsColour) {
  picture_state::SetDefaultPalette();
  picture_state::ApplyPalette();
  EXPECT_EQ(m->palette[13], 56);
  picture_state::Picture.Palette.Entries[13] = -1;
  picture_state::Picture.Palette.Entries[1] = 36;
  picture_state::ApplyPalette();
  EXPECT_EQ(m->palette[13], 56);
  EXPECT_EQ(m->palette[1], 36);
  EXPECT_EQ(picture_state::Picture.Palette.Size, 16);
  picture_state::SetDefaultPalette();
  picture_state::ApplyPalette();
  const uint8_t defaults[16] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 2, 56, 7, 63};
  for (int i = 0; i < 16; ++i) EXPECT_EQ(m->palette[i], defaults[i]) << i;
}

}  // namespace

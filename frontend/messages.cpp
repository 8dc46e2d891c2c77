// Message box and progress icons. The box saves the screen under it, shows a
// title and one line of text for a fixed time and puts the screen back.
#include "frontend/messages.h"

#include "frontend/graphics_start.h"
#include "frontend/mouse.h"
#include "platform/clock.h"
#include "platform/graphics.h"
#include "platform/runtime.h"
#include "platform/textout.h"

namespace messages {

namespace {

constexpr int kWaitSlice = 10;  // ms

}  // namespace

void ShowMessage(const std::string& title, const std::string& text,
                 uint16_t milliseconds) {
  const std::string title_copy = title.substr(0, 255);
  const std::string text_copy = text.substr(0, 255);
  const unsigned size = gfx::image_size(250, 150, 455, 190);
  mouse::HideMouse();
  void* saved = runtime::heap_get(size, "ShowMessage");
  gfx::get_image(250, 150, 455, 190, saved);
  screen_setup::ClearArea(250, 150, 455, 190);
  gfx::set_colour(12);
  gfx::rectangle(250, 150, 455, 190);
  gfx::rectangle(252, 152, 453, 188);
  textout::text_colour(15);
  textout::goto_xy(33, 12);
  textout::writeln(title_copy);
  textout::goto_xy(33, 13);
  textout::writeln(text_copy);
  // Wait in short slices, so that a scripted machine takes the input that
  // falls due meanwhile at its own time; the mouse driver counts it.
  for (int left = milliseconds; left > 0; left -= kWaitSlice) {
    vpc::delay_ms(left < kWaitSlice ? left : kWaitSlice);
  }
  gfx::put_image(250, 150, saved, gfx::kCopyPut);
  runtime::heap_free(saved, size);
  mouse::ShowMouse();
}

void DrawDiskIcon() {
  gfx::set_colour(13);
  gfx::rectangle(90, 230, 120, 255);
  gfx::circle(105, 242, 6);
  gfx::set_fill_style(gfx::kSolidFill, 13);
  gfx::flood_fill(91, 231, 13);
  gfx::set_colour(15);
  gfx::rectangle(92, 232, 100, 235);
  gfx::set_fill_style(gfx::kSolidFill, 15);
  gfx::flood_fill(93, 233, 15);
  gfx::set_colour(0);
  gfx::rectangle(105, 248, 106, 253);
  gfx::set_colour(14);
  gfx::rectangle(90, 230, 120, 255);
}

void DrawBusyIcon() {
  gfx::set_colour(13);
  gfx::set_fill_style(gfx::kSolidFill, 13);
  gfx::rectangle(90, 230, 120, 255);
  gfx::flood_fill(91, 231, 13);

  gfx::set_colour(14);
  gfx::set_fill_style(gfx::kSolidFill, 14);
  struct Part {
    int cx, cy, radius, seed_x, seed_y;
  };
  const Part bells_and_feet[] = {
      {98, 237, 5, 99, 238},
      {112, 237, 5, 113, 238},
      {98, 250, 2, 98, 250},
      {112, 250, 2, 112, 250},
  };
  for (const Part& part : bells_and_feet) {
    gfx::circle(part.cx, part.cy, part.radius);
    gfx::flood_fill(part.seed_x, part.seed_y, 14);
  }

  gfx::set_colour(15);
  gfx::set_fill_style(gfx::kSolidFill, 15);
  gfx::circle(105, 243, 10);
  gfx::flood_fill(106, 244, 15);

  gfx::set_colour(0);
  gfx::circle(105, 243, 10);
  gfx::line(105, 243, 112, 242);
  gfx::line(105, 243, 98, 238);

  gfx::set_colour(14);
  gfx::rectangle(90, 230, 120, 255);
}

}  // namespace messages

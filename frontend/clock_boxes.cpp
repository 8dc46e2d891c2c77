// Date and clock boxes: a bevelled box per text, redrawn only on change.
#include "frontend/clock_boxes.h"

#include <cstdio>

#include "platform/clock.h"
#include "platform/graphics.h"

namespace clock_boxes {

namespace {

struct BoxState {
  int16_t X = 0;
  int16_t Y = 0;
  int16_t Fill = 0;
  std::string Shown = "         ";
};

BoxState date_box;
BoxState time_box;

std::string TwoDigits(unsigned value) {
  char buffer[8];
  std::snprintf(buffer, sizeof buffer, "%02u", value % 100u);
  return buffer;
}

// One box: outline, two-pixel bevel (light bottom and right, shade top and
// left, the shade drawn last), inner field in the fill colour.
void DrawBox(BoxState& box, int16_t x, int16_t y, int16_t outline, int16_t light,
             int16_t shade, int16_t fill) {
  gfx::set_line_style(gfx::kSolidLine, 0, 1);
  gfx::set_colour(outline);
  gfx::rectangle(x, y, x + 95, y + 16);
  gfx::set_colour(light);
  gfx::line(x + 1, y + 15, x + 94, y + 15);
  gfx::line(x + 2, y + 14, x + 93, y + 14);
  gfx::line(x + 94, y + 1, x + 94, y + 15);
  gfx::line(x + 93, y + 2, x + 93, y + 14);
  gfx::set_colour(shade);
  gfx::line(x + 1, y + 1, x + 94, y + 1);
  gfx::line(x + 2, y + 2, x + 93, y + 2);
  gfx::line(x + 1, y + 1, x + 1, y + 15);
  gfx::line(x + 2, y + 2, x + 2, y + 14);
  gfx::set_colour(fill);
  gfx::set_fill_style(gfx::kSolidFill, fill);
  gfx::rectangle(x + 3, y + 3, x + 92, y + 13);
  gfx::flood_fill(x + 4, y + 4, fill);
  box.Shown = "         ";
  box.Fill = fill;
  box.X = x;
  box.Y = y;
}

// Erase the old text by drawing it in the fill colour, then draw the new one.
void ShowText(BoxState& box, const std::string& text, int16_t colour) {
  if (text == box.Shown) return;
  gfx::set_text_style(0, gfx::kHorizontal, 1);
  gfx::set_colour(box.Fill);
  gfx::out_text_xy(box.X + 8, box.Y + 5, box.Shown);
  gfx::set_colour(colour);
  gfx::out_text_xy(box.X + 8, box.Y + 5, text);
  box.Shown = text;
}

}  // namespace

std::string DateBoxText(uint16_t year, uint8_t month, uint8_t day) {
  return TwoDigits(month) + "/" + TwoDigits(day) + "/" + std::to_string(year);
}

std::string TimeBoxText(uint8_t hour, uint8_t minute, uint8_t second) {
  unsigned dial = hour > 12 ? hour - 12u : hour;
  return TwoDigits(dial) + ":" + TwoDigits(minute) + ":" + TwoDigits(second);
}

void DrawDateBox(int16_t x, int16_t y, int16_t outline, int16_t light, int16_t shade,
                 int16_t fill) {
  DrawBox(date_box, x, y, outline, light, shade, fill);
}

void DrawTimeBox(int16_t x, int16_t y, int16_t outline, int16_t light, int16_t shade,
                 int16_t fill) {
  DrawBox(time_box, x, y, outline, light, shade, fill);
}

void ShowDate(int16_t colour) {
  vpc::DosDate date = vpc::dos_get_date();
  ShowText(date_box, DateBoxText(date.year, date.month, date.day), colour);
}

void ShowTime(int16_t colour) {
  vpc::DosTime time = vpc::dos_get_time();
  ShowText(time_box, TimeBoxText(time.hour, time.minute, time.second), colour);
}

}  // namespace clock_boxes

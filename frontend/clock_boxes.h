// The date box (top left) and the time box (top right) of the main screen.
// Each box remembers the text it shows and draws only when the text changes,
// erasing the old text by drawing it again in the box's fill colour.
#pragma once

#include <cstdint>
#include <string>

namespace clock_boxes {

// Text formats: MM/DD/YYYY, and HH:MM:SS on a twelve-hour dial without an
// AM or PM mark (hours 13 to 23 become 1 to 11; 0 to 12 stay).
std::string DateBoxText(uint16_t year, uint8_t month, uint8_t day);
std::string TimeBoxText(uint8_t hour, uint8_t minute, uint8_t second);

// Draw a box with its corner at (x, y) and reset its shown text to blanks.
void DrawDateBox(int16_t x, int16_t y, int16_t outline, int16_t light, int16_t shade,
                 int16_t fill);
void DrawTimeBox(int16_t x, int16_t y, int16_t outline, int16_t light, int16_t shade,
                 int16_t fill);

// Write today's date / the time of day into its box in `colour` when it
// differs from the text shown. Neither touches the mouse pointer.
void ShowDate(int16_t colour);
void ShowTime(int16_t colour);

}  // namespace clock_boxes

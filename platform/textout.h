// The text-output layer of the run time: writing text at the text cursor,
// cursor addressing from column 1, row 1, the text colour and clearing. Text
// goes straight into the text screen until the route is switched to the BIOS
// character service, from which on each character is written with BIOS
// functions 03h, 09h and 02h, so that it lands on the graphics screen.
#pragma once

#include <string>

namespace textout {

void set_bios_route(bool on);
void write(const std::string& text);
void writeln(const std::string& text = "");
void goto_xy(int column, int row);  // 1-based
void text_colour(int colour);
void clear_screen();                // clears the text screen, cursor to (1, 1)
// Writes a line straight into the text screen (and standard output),
// whatever the route: for the run time's last words after text mode is back.
void screen_writeln(const std::string& text);

}  // namespace textout

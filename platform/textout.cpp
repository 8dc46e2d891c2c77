// The text-output layer: text at the cursor, either straight into the text
// screen (echoed to standard output, with clearing and cursor moves as
// terminal escape codes when standard output is a terminal) or, once the
// route is switched, one character at a time through the BIOS video service
// so that it lands on the graphics screen.
#include "platform/textout.h"

#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "platform/machine.h"
#include "platform/runtime.h"
#include "platform/video_bios.h"

namespace textout {
namespace {

bool bios_route = false;
uint8_t text_attr = 0x07;  // light grey on black, as at program start

bool stdout_is_terminal() {
  static const bool tty = ::isatty(STDOUT_FILENO) == 1;
  return tty;
}

// Text written to the text screen is also shown on standard output.
void echo(const char* s, size_t n) {
  std::fwrite(s, 1, n, stdout);
}

// Moves the text screen's lines up by one and blanks the last.
void scroll_up(vpc::Machine& m) {
  std::memmove(&m.text_chars[0][0], &m.text_chars[1][0], sizeof m.text_chars - vpc::kTextColumns);
  std::memmove(&m.text_attrs[0][0], &m.text_attrs[1][0], sizeof m.text_attrs - vpc::kTextColumns);
  std::memset(&m.text_chars[vpc::kTextRows - 1][0], ' ', vpc::kTextColumns);
  std::memset(&m.text_attrs[vpc::kTextRows - 1][0], text_attr, vpc::kTextColumns);
}

// Cursor to column 1 of the next row of the text screen, scrolling at the end.
void screen_line_end(vpc::Machine& m) {
  m.cursor_col = 0;
  if (m.cursor_row + 1 >= vpc::kTextRows)
    scroll_up(m);
  else
    ++m.cursor_row;
}

void screen_write(const std::string& text, bool line_end) {
  vpc::Machine* m = vpc::machine();
  {
    vpc::MachineLock lock;
    for (char ch : text) {
      if (ch == '\n') {
        screen_line_end(*m);
        continue;
      }
      m->text_chars[m->cursor_row][m->cursor_col] = static_cast<uint8_t>(ch);
      m->text_attrs[m->cursor_row][m->cursor_col] = text_attr;
      if (++m->cursor_col >= vpc::kTextColumns) screen_line_end(*m);
    }
    if (line_end) screen_line_end(*m);
    ++m->frame_serial;
  }
  echo(text.data(), text.size());
  if (line_end) echo("\n", 1);
  std::fflush(stdout);
}

// The row below `row` on the BIOS route. The screen never scrolls there: the
// cursor may stand one row past the last (the BIOS keeps any position), where
// function 09h paints nothing, and goes no further.
uint8_t bios_next_row(uint8_t row) {
  return static_cast<uint8_t>(row < vpc::kTextRows ? row + 1 : vpc::kTextRows);
}

void bios_line_end() {
  uint8_t row, col;
  vpc::bios_get_cursor(0, &row, &col);
  vpc::bios_set_cursor(0, bios_next_row(row), 0);
}

// BIOS route: every byte of the text is one character, control codes too
// (a line feed or carriage return inside a name is painted as its glyph and
// moves nothing): cursor position (03h), the character once (09h), the cursor
// one cell on (02h), to column 1 of the next row after column 80. Only the
// line end of writeln starts a new row.
void bios_write(const std::string& text, bool line_end) {
  for (char ch : text) {
    uint8_t row, col;
    vpc::bios_get_cursor(0, &row, &col);
    vpc::bios_write_char(static_cast<uint8_t>(ch), 0, text_attr, 1);
    if (++col >= vpc::kTextColumns) {
      col = 0;
      row = bios_next_row(row);
    }
    vpc::bios_set_cursor(0, row, col);
  }
  if (line_end) bios_line_end();
}

void out(const std::string& text, bool line_end) {
  runtime::check_break();
  if (bios_route)
    bios_write(text, line_end);
  else
    screen_write(text, line_end);
}

}  // namespace

void set_bios_route(bool on) { bios_route = on; }

void write(const std::string& text) { out(text, false); }

void writeln(const std::string& text) { out(text, true); }

void goto_xy(int column, int row) {
  if (column < 1 || column > vpc::kTextColumns || row < 1 || row > vpc::kTextRows) return;
  vpc::bios_set_cursor(0, static_cast<uint8_t>(row - 1), static_cast<uint8_t>(column - 1));
  if (!bios_route && stdout_is_terminal()) {
    std::printf("\x1b[%d;%dH", row, column);
    std::fflush(stdout);
  }
}

void text_colour(int colour) {
  // The foreground's four bits (bit 7, blinking, as given); the background stays.
  text_attr = static_cast<uint8_t>((text_attr & 0x70) | (colour & 0x8F));
}

void screen_writeln(const std::string& text) { screen_write(text, true); }

void clear_screen() {
  vpc::Machine* m = vpc::machine();
  {
    vpc::MachineLock lock;
    std::memset(m->text_chars, ' ', sizeof m->text_chars);
    std::memset(m->text_attrs, text_attr, sizeof m->text_attrs);
    ++m->frame_serial;
  }
  vpc::bios_set_cursor(0, 0, 0);
  if (stdout_is_terminal() && m->mode == vpc::VideoMode::Text) {
    std::fputs("\x1b[2J\x1b[H", stdout);
    std::fflush(stdout);
  }
}

}  // namespace textout

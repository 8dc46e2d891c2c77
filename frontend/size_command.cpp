// SIZE: sets the plane window and the pivot of the picture state, typed in
// the info panel's rows or aimed at with the mouse in the drawing area. The
// new values reach an engine at the next MAKE.
#include "frontend/size_command.h"

#include "frontend/file_picker.h"
#include "frontend/mouse.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "platform/runtime.h"
#include "platform/textfile.h"
#include "platform/textout.h"

namespace size_command {

using picture_state::Picture;
using picture_state::Real;

namespace {

const char* const kMarkers[4] = {"KEYBOARD.LUM", "PIVOT.LUM", "ZOOM-IN.LUM", "ZOOM-OUT.LUM"};

constexpr uint8_t kBackspace = 8;
constexpr uint8_t kEnter = 13;
constexpr uint8_t kEsc = 27;
constexpr int kFieldPositions = 12;  // sign position, ten characters, one spare

// The fields of KEYBOARD in the order they are typed, on their panel rows.
struct Field {
  const char* label;
  int16_t row;
  Real picture_state::PictureState::*value;
};
const Field kFields[6] = {
    {"X start -- ", 18, &picture_state::PictureState::XStart},
    {"X stop --- ", 19, &picture_state::PictureState::XStop},
    {"Y start -- ", 20, &picture_state::PictureState::YStart},
    {"Y stop --- ", 21, &picture_state::PictureState::YStop},
    {"X pivot -- ", 22, &picture_state::PictureState::XPivot},
    {"Y pivot -- ", 23, &picture_state::PictureState::YPivot},
};

// The exit procedure that was in force before SIZE put its own in.
runtime::ExitProc previous_exit = nullptr;

// Should the program end while the markers exist (Ctrl-Break, the window
// closed), they are deleted on the way out; then the rest of the chain runs.
void DeleteMarkersOnExit() {
  runtime::set_exit_proc(previous_exit);
  DeleteSizeMarkers();
}

void WriteAt(int column, int row, const std::string& text) {
  textout::goto_xy(column, row);
  textout::write(text);
}

// A label and a plane value in the fixed real text, at column 3 of a row.
void WriteValue(int row, const char* label, Real value) {
  WriteAt(3, row, label + picture_state::FixedRealText(value));
}

void KeyboardMode() {
  textout::text_colour(15);
  for (const Field& field : kFields) {
    WriteAt(3, field.row, field.label);
    std::string text = ReadNumberField(13, field.row);
    if (text != "CANCEL") Picture.*field.value = ParseCoordinate(text);
  }
}

// Polls until the left button was pressed; the point of that poll.
PlanePoint AimedPoint() {
  PlanePoint point;
  do {
    point = MouseToWorld();
  } while (mouse::Event.Count == 0);
  return point;
}

void PivotMode() {
  EnterAimMode();
  PlanePoint pivot = AimedPoint();
  WriteValue(22, "X pivot -- ", pivot.x);
  WriteValue(23, "Y pivot -- ", pivot.y);
  Picture.XPivot = pivot.x;
  Picture.YPivot = pivot.y;
}

void ZoomInMode() {
  EnterAimMode();
  PlanePoint first = AimedPoint();
  textout::text_colour(12);
  WriteValue(18, "X start -- ", first.x);
  WriteValue(20, "Y start -- ", first.y);

  mouse::HideMouse();
  gfx::set_colour(15);
  textout::text_colour(15);
  gfx::set_write_mode(gfx::kXorPut);
  // The box is drawn and at once drawn away: it shows only between the two.
  PlanePoint second;
  do {
    second = MouseToWorld();
    gfx::rectangle(first.px, first.py, second.px, second.py);
    gfx::rectangle(first.px, first.py, second.px, second.py);
  } while (mouse::Event.Count == 0);
  WriteValue(19, "X stop --- ", second.x);
  WriteValue(21, "Y stop --- ", second.y);

  // As aimed: a box drawn up or to the left gives a mirrored window.
  Picture.XStart = first.x;
  Picture.YStart = first.y;
  Picture.XStop = second.x;
  Picture.YStop = second.y;

  gfx::set_write_mode(gfx::kCopyPut);
  gfx::rectangle(first.px, first.py, second.px, second.py);
  gfx::set_colour(0);
  gfx::rectangle(first.px - 1, first.py - 1, second.px + 1, second.py + 1);
}

void ZoomOutMode() {
  Picture.XStart = picture_state::ToReal(-5.0L);
  Picture.XStop = picture_state::ToReal(5.0L);
  Picture.YStart = picture_state::ToReal(-5.0L);
  Picture.YStop = picture_state::ToReal(5.0L);
}

}  // namespace

void CreateSizeMarkers() {
  for (const char* name : kMarkers) file_picker::CreateEmptyFile(name);
}

void DeleteSizeMarkers() {
  for (const char* name : kMarkers) file_picker::DeleteFileIfPresent(name);
}

void SizeCommand() {
  previous_exit = runtime::exit_proc();
  runtime::set_exit_proc(&DeleteMarkersOnExit);
  CreateSizeMarkers();
  std::string choice;
  file_picker::PickFile(35, 5, "*.LUM", choice);
  if (choice == "CANCEL") {
    runtime::set_exit_proc(previous_exit);
    DeleteSizeMarkers();
    return;
  }
  // Only the four mode names run a mode; any other .LUM name runs none.
  if (choice == "KEYBOARD") {
    KeyboardMode();
  } else if (choice == "PIVOT") {
    PivotMode();
  } else if (choice == "ZOOM-IN") {
    ZoomInMode();
  } else if (choice == "ZOOM-OUT") {
    ZoomOutMode();
  }
  mouse::HideMouse();
  picture_state::DrawInfoPanel();
  runtime::set_exit_proc(previous_exit);
  DeleteSizeMarkers();
  mouse::ShowMouse();
}

std::string ReadNumberField(int16_t column, int16_t row) {
  // Positions 1 to 12 (index 0 unused); position 1 holds the sign or a blank.
  char position[kFieldPositions + 1];
  for (char& c : position) c = ' ';
  int n = 0;
  int pending_scan = -1;  // an extended key's scan code, still to come
  for (;;) {
    for (int k = 1; k <= 11; ++k) {
      textout::goto_xy(column + k, row);
      textout::write(std::string(1, position[k]) + " ");
    }
    uint8_t key;
    if (pending_scan >= 0) {
      key = static_cast<uint8_t>(pending_scan);
      pending_scan = -1;
    } else {
      while (!vpc::bios_key_waiting()) {
      }
      uint16_t code = vpc::bios_read_key();
      key = static_cast<uint8_t>(code & 0xFF);
      if (key == 0) pending_scan = code >> 8;
    }

    ++n;
    position[n] = static_cast<char>(key);
    // A first key other than a minus sign lands after the sign position.
    if (n == 1 && key != '-') {
      position[1] = ' ';
      n = 2;
      position[2] = static_cast<char>(key);
    }
    if (key == kEsc) return "CANCEL";
    if (key == kBackspace) {  // the Backspace and the character before it go
      position[n] = ' ';
      --n;
      position[n] = ' ';
      --n;
    }
    if ((n >= 1 && position[n] == static_cast<char>(kEnter)) || n == kFieldPositions) break;
  }
  return std::string(position + 1, position + n);
}

Real ParseCoordinate(const std::string& text) {
  std::string number = text;
  number.erase(0, number.find_first_not_of(' '));
  // A point may stand first (".5"); the run time's conversion wants a digit
  // before it, which a leading 0 gives without changing the value.
  const std::string::size_type after_sign =
      !number.empty() && (number[0] == '+' || number[0] == '-') ? 1 : 0;
  if (after_sign < number.size() && number[after_sign] == '.') number.insert(after_sign, "0");
  long double value = 0.0L;
  if (!textfile::text_to_real(number, &value)) value = 0.0L;
  if (value < -5.0L) value = -5.0L;
  if (value > 5.0L) value = 5.0L;
  return picture_state::ToReal(value);
}

void EnterAimMode() {
  mouse::UseAimCursor();
  mouse::SetMouseXRange(240, 630);
  mouse::SetMouseYRange(35, 325);
  mouse::MoveMouse(435, 180);
  mouse::ShowMouse();
  textout::text_colour(15);
}

PlanePoint MouseToWorld() {
  mouse::ReadButtonPress(0, mouse::Event);
  mouse::ReadMouse(mouse::Event);
  PlanePoint point;
  point.px = mouse::Event.X;
  point.py = mouse::Event.Y;
  const long double x_start = picture_state::ToExtended(Picture.XStart);
  const long double y_start = picture_state::ToExtended(Picture.YStart);
  const long double x = (picture_state::ToExtended(Picture.XStop) - x_start) / 390.0L *
                            static_cast<long double>(point.px - 240) +
                        x_start;
  const long double y = (picture_state::ToExtended(Picture.YStop) - y_start) / 290.0L *
                            static_cast<long double>(point.py - 35) +
                        y_start;
  point.x = picture_state::ToReal(x);
  point.y = picture_state::ToReal(y);
  return point;
}

}  // namespace size_command

// Start-up, main screen, menu, hit test, press effect, dispatch and EXIT.
#include "frontend/main_screen.h"

#include "frontend/clock_boxes.h"
#include "frontend/detail_command.h"
#include "frontend/export_command.h"
#include "frontend/graphics_start.h"
#include "frontend/mouse.h"
#include "frontend/palette.h"
#include "frontend/picture_files.h"
#include "frontend/picture_state.h"
#include "frontend/size_command.h"
#include "frontend/type_make.h"
#include "platform/clock.h"
#include "platform/graphics.h"
#include "platform/runtime.h"
#include "platform/speaker.h"
#include "platform/textout.h"

namespace main_screen {

// Passed from HitRow to MainLoop; commands 1 to 10 stand at indices 0 to 9 of kMenu.
int16_t SelectedCommand = 0;
// Carries the column from HitColumn to HitRow, so the two must run in that order.
Column HitColumnFound = Column::None;
int16_t PointerX = 0;
int16_t PointerY = 0;

namespace {

mouse::MouseStatus mouse_status;

}  // namespace

// CommandAt returns a position in this table plus one: left column first, then right, top to
// bottom. X and Y repeat the 20 * k + 15 spacing that DrawMenu and CommandAt compute themselves,
// so moving a button means changing all three.
const MenuButton kMenu[10] = {
    {"   EXIT   ", 10, 35, 15, 40, &ExitCommand},
    {"   LOAD   ", 10, 55, 15, 60, &picture_files::LoadCommand},
    {"   SAVE   ", 10, 75, 15, 80, &picture_files::SaveCommand},
    {"  EXPORT  ", 10, 95, 15, 100, &export_command::ExportCommand},
    {"   TYPE   ", 10, 115, 15, 120, &type_make::TypeCommand},
    {"   CYCLE  ", 110, 35, 111, 40, &palette::CyclePaletteCommand},
    {"   COLOR  ", 110, 55, 111, 60, &palette::LoadPaletteCommand},
    {"   SIZE   ", 110, 75, 115, 80, &size_command::SizeCommand},
    {"  DETAIL  ", 110, 95, 115, 100, &detail_command::DetailCommand},
    {"   MAKE   ", 110, 115, 115, 120, &type_make::MakeCommand},
};

// The outline columns 10, 100, 110 and 200 and the gap between the buttons count as no hit.
Column ColumnAt(int16_t x) {
  if (x > 10 && x < 100) return Column::Left;
  if (x > 110 && x < 200) return Column::Right;
  return Column::None;
}

// For example, y = 60 lies between 55 and 70, so it gives 2 on the left and 7 on the right; y = 52
// falls between two buttons and gives 0.
int16_t CommandAt(Column column, int16_t y) {
  if (column == Column::None) return 0;
  for (int16_t row = 1; row <= 5; ++row) {
    const int16_t top = static_cast<int16_t>(20 * row + 15);
    if (y > top && y < top + 15) {
      return column == Column::Left ? row : static_cast<int16_t>(row + 5);
    }
  }
  return 0;
}

// Ends the program in text mode when no mouse driver answers the reset.
void RequireMouse() {
  mouse::ResetMouse(mouse_status);
  if (mouse_status.Present == 0) {
    textout::clear_screen();
    textout::text_colour(15);
    textout::goto_xy(20, 12);
    textout::writeln("Sorry - Requires mouse.");
    runtime::halt(0);
  }
}

// Draws the screen on page 0 while page 1 is shown, then shows it at once.
void BuildScreen() {
  gfx::set_visual_page(1);
  gfx::set_active_page(0);
  vpc::delay_ms(100);
  DrawMainScreen();
  clock_boxes::DrawTimeBox(540, 5, 14, 15, 13, 0);
  clock_boxes::DrawDateBox(5, 5, 14, 15, 13, 0);
  clock_boxes::ShowTime(12);
  clock_boxes::ShowDate(12);
  gfx::set_visual_page(0);
}

void DrawMainScreen() {
  gfx::set_line_style(gfx::kSolidLine, 0, 1);
  screen_setup::DrawSunkenFrame(235, 30, 635, 330);
  screen_setup::DrawSunkenFrame(10, 160, 203, 330);
  gfx::set_fill_style(gfx::kSolidFill, 13);
  // Floods the background up to the frames' outer lines of colour 14, leaving their insides alone.
  // The dividing lines below use that colour too, so drawn earlier they would stop the fill at row
  // 26.
  gfx::flood_fill(2, 2, 14);
  gfx::set_colour(15);
  gfx::set_text_style(0, gfx::kHorizontal, 2);
  gfx::out_text_xy(250, 7, "QUASILUMINA");
  gfx::set_text_style(0, gfx::kHorizontal, 1);
  gfx::set_colour(14);
  gfx::line(0, 26, 649, 26);
  gfx::line(0, 140, 220, 140);
  gfx::line(0, 340, 649, 340);
  gfx::line(220, 26, 220, 340);
  DrawMenu();
  picture_state::DrawInfoPanel();
  DrawTitleBox();
}

void DrawMenu() {
  for (int16_t k = 1; k <= 5; ++k) {
    DrawButton(10, static_cast<int16_t>(20 * k + 15));
    DrawButton(110, static_cast<int16_t>(20 * k + 15));
  }
  gfx::set_colour(0);
  for (const MenuButton& button : kMenu) {
    gfx::out_text_xy(button.LabelX, button.LabelY, button.Label);
  }
}

// One raised button: a light grey face, white top and left edges, black
// right and bottom edges and a black outer outline.
void DrawButton(int16_t x, int16_t y) {
  gfx::set_colour(14);
  gfx::rectangle(x, y, x + 90, y + 15);
  gfx::set_fill_style(gfx::kSolidFill, 14);
  // The fill needs a closed border of colour 14, so the edges get their white and black only
  // afterwards.
  gfx::flood_fill(x + 1, y + 1, 14);
  gfx::set_colour(15);
  gfx::line(x, y + 15, x, y);
  gfx::line(x, y, x + 90, y);
  gfx::set_colour(0);
  gfx::line(x + 90, y, x + 90, y + 15);
  gfx::line(x + 90, y + 15, x, y + 15);
  gfx::rectangle(x - 1, y - 1, x + 91, y + 16);
}

void DrawTitleBox() {
  textout::text_colour(15);
  textout::goto_xy(40, 11);
  textout::writeln("       QUASILUMINA (V6.0)       ");
}

// Takes the pointer's present position, which replaces the press position that MainLoop's query
// left in the shared event.
void HitColumn() {
  HitColumnFound = Column::None;
  mouse::ReadMouse(mouse::Event);
  PointerX = mouse::Event.X;
  PointerY = mouse::Event.Y;
  HitColumnFound = ColumnAt(PointerX);
}

// Reads the pointer again for the row but keeps the column already found; Column::None always
// yields command 0.
void HitRow() {
  SelectedCommand = 0;
  mouse::ReadMouse(mouse::Event);
  PointerX = mouse::Event.X;
  PointerY = mouse::Event.Y;
  SelectedCommand = CommandAt(HitColumnFound, PointerY);
}

// Shows the button pressed in for a moment with a click, then as before.
void PressButton(int16_t x, int16_t y) {
  const unsigned size = gfx::image_size(x, y, x + 89, y + 14);
  void* face = runtime::heap_get(size, "PressButton");
  // The pointer must be off the screen before the face is saved, or it would become part of the
  // image.
  mouse::HideMouse();
  gfx::get_image(x, y, x + 89, y + 14, face);
  // XOR of the face with itself leaves black, on which the next call draws it one pixel right and
  // down.
  gfx::put_image(x, y, face, gfx::kXorPut);
  gfx::put_image(x + 1, y + 1, face, gfx::kXorPut);
  vpc::speaker_sound(3500);
  vpc::delay_ms(1);
  vpc::speaker_off();
  vpc::delay_ms(50);
  // The shifted face also covered column x + 90 and row y + 15, which the saved image does not
  // hold. A second XOR restores them; the copy below then restores the rest.
  gfx::put_image(x + 1, y + 1, face, gfx::kXorPut);
  gfx::put_image(x, y, face, gfx::kCopyPut);
  runtime::heap_free(face, size);
  mouse::ShowMouse();
}

void ExitCommand() {
  // This also takes itself out of the exit chain, so the halt does not shut graphics down a second
  // time.
  screen_setup::ShutDownGraphics();
  runtime::halt(0);
}

void MainLoop() {
  for (;;) {
    // Ranges, shape and visibility are set anew each round because a command may change them; the
    // file picker, for one, returns with the pointer hidden.
    mouse::SetMouseXRange(0, 639);
    mouse::SetMouseYRange(0, 349);
    mouse::UseHandCursor();
    mouse::ShowMouse();
    // Poll the clock and the press count back to back; the driver's query
    // yields the processor when nothing has happened.
    do {
      clock_boxes::ShowTime(12);
      // The driver counts presses since the previous query, so several made during a command lead
      // to just one hit test.
      mouse::ReadButtonPress(0, mouse::Event);
    } while (mouse::Event.Count == 0);
    HitColumn();
    HitRow();
    if (SelectedCommand >= 1 && SelectedCommand <= 10) {
      const MenuButton& button = kMenu[SelectedCommand - 1];
      PressButton(button.X, button.Y);
      button.Run();
    }
  }
}

void RunFrontEnd() {
  // This check and the mouse check write their messages on the text screen, so both come before
  // StartGraphics.
  screen_setup::RegisterLinkedDriver();
  RequireMouse();
  picture_state::StampDate();
  picture_state::SetStartValues();
  screen_setup::StartGraphics();
  picture_state::SetDefaultPalette();
  picture_state::ApplyPalette();
  BuildScreen();
  // Column 105 lies in the gap between the button columns, so a press before any movement selects
  // nothing.
  mouse::MoveMouse(105, 85);
  MainLoop();
}

}  // namespace main_screen

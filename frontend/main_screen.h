// The front end's main program: the start-up order, the main screen with its
// ten-button menu, and the loop that turns left-button presses on the menu
// into commands, EXIT among them.
#pragma once

#include <cstdint>

namespace main_screen {

enum class Column : int16_t { None = 0, Left = 1, Right = 2 };

// Module state of the main program.
extern int16_t SelectedCommand;  // 0 none, else 1 to 10
extern Column HitColumnFound;
extern int16_t PointerX;
extern int16_t PointerY;

// A button of the menu: its label, its top-left corner and its label's place.
struct MenuButton {
  const char* Label;
  int16_t X, Y;
  int16_t LabelX, LabelY;
  void (*Run)();
};
// Commands 1 to 10 at indices 0 to 9.
extern const MenuButton kMenu[10];

// Hit-test bands, all bounds strict.
Column ColumnAt(int16_t x);
// The command (1 to 10) of a column and a pointer row, or 0.
int16_t CommandAt(Column column, int16_t y);

void RequireMouse();
void BuildScreen();
void DrawMainScreen();
void DrawMenu();
void DrawButton(int16_t x, int16_t y);
void DrawTitleBox();
void HitColumn();
void HitRow();
void PressButton(int16_t x, int16_t y);
void ExitCommand();
// The whole run after the platform has started: never returns.
[[noreturn]] void RunFrontEnd();
[[noreturn]] void MainLoop();

}  // namespace main_screen

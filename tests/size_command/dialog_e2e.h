// Helpers for the SIZE and DETAIL end-to-end tests: script pieces for the
// menu and the picker, running QUASILUM in a scratch folder, and reading the
// text cells of a dumped screen back as text.
#pragma once

#include <string>
#include <vector>

#include "tests/support/e2e.h"

namespace dialog_e2e {

// A fixed date and time, and a pause so that the first click comes after the
// start-up has put the pointer in place.
extern const std::string kHead;
extern const std::string kSizeButton;
extern const std::string kDetailButton;
extern const std::string kTypeButton;
extern const std::string kMakeButton;
extern const std::string kExitButton;
extern const std::string kPickerEnter;
extern const std::string kPickerCancel;

// A click on list line 1 to 10 of the picker.
std::string PickerLine(int line);
// A name typed into the picker's name field, ended with Enter, then ENTER.
std::string PickerTyped(const std::string& name);
// "dump DIR/NAME".
std::string Dump(const e2e::Scratch& dir, const std::string& name);
// TYPE with the engine name X-NOPE (an empty file passes the file test), then
// MAKE: the hand-over file is written; the program that cannot run draws
// nothing.
std::string TypeAndMake(const e2e::Scratch& dir);

// Runs QUASILUM (installed into the folder on first use) with the script.
e2e::RunResult RunFrontEnd(const e2e::Scratch& dir, const std::string& script);

// The host names of the folder's files whose DOS name ends in ".LUM", sorted.
std::vector<std::string> LumFiles(const e2e::Scratch& dir);
// The seven lines of the hand-over file FRACTAL.DAT (any case), without
// their CR LF; empty when there is none.
std::vector<std::string> HandoverLines(const e2e::Scratch& dir);

// The characters of `count` 8 x 14 cells from (column, row) on, read back
// from the dump in `colour` on colour 0; a cell that matches no glyph in
// those colours reads as '#'.
std::string CellText(const e2e::Screen& s, int column, int row, int count, int colour);
// The panel line of a row (columns 3 to 24) in the panel's colour 12, with
// trailing blanks dropped.
std::string PanelLine(const e2e::Screen& s, int row);
// True when the message box with this title and text is on the screen.
bool MessageShown(const e2e::Screen& s, const std::string& title, const std::string& text);

}  // namespace dialog_e2e

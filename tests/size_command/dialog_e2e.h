// Helpers for the SIZE and DETAIL end-to-end tests: a TYPE and MAKE that
// writes the hand-over file, the files QUASILUM leaves in the folder, and the
// info panel's lines and the message box read back from a dumped screen.
#pragma once

#include <string>
#include <vector>

#include "tests/support/e2e.h"
#include "tests/support/menu_script.h"

namespace dialog_e2e {

// TYPE with the engine name X-NOPE (an empty file passes the file test), then
// MAKE: the hand-over file is written; the program that cannot run draws
// nothing.
std::string TypeAndMake(const e2e::Scratch& dir);

// The host names of the folder's files whose DOS name ends in ".LUM", sorted.
std::vector<std::string> LumFiles(const e2e::Scratch& dir);
// The seven lines of the hand-over file FRACTAL.DAT (any case), without
// their CR LF; empty when there is none.
std::vector<std::string> HandoverLines(const e2e::Scratch& dir);

// The panel line of a row (columns 3 to 24) in the panel's colour 12, with
// trailing blanks dropped.
std::string PanelLine(const e2e::Screen& s, int row);
// True when the message box with this title and text is on the screen.
bool MessageShown(const e2e::Screen& s, const std::string& title, const std::string& text);

}  // namespace dialog_e2e

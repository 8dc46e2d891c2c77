// Helpers shared by the LOAD/SAVE and COLOR/CYCLE tests: the vpc script
// lines that work the menu and the file picker, the key=value report of a
// probe program, and checks of the message box and the info panel in a dump.
#pragma once

#include <map>
#include <string>

#include "tests/support/e2e.h"

namespace command_script {

std::string Click(int x, int y);
// The picker at (35, 5): a typed name (none: ENTER in the empty field), or
// the first list line, then its ENTER button; or its CANCEL button.
std::string PickTyped(const std::string& name);
extern const std::string kPickFirst;
extern const std::string kPickCancel;

// The front end's start (date, time, a pause for the start-up) and buttons.
extern const std::string kHead;
extern const std::string kLoadButton, kSaveButton, kTypeButton, kCycleButton, kColorButton,
    kMakeButton, kExitButton;
std::string Dump(const e2e::Scratch& dir, const std::string& name);

// Runs QUASILUM (installed into the folder on first use) with the script.
e2e::RunResult RunFrontEnd(const e2e::Scratch& dir, const std::string& script);

// The key=value lines of a probe's report file ({} when it is missing).
std::map<std::string, std::string> ReadReport(const e2e::Scratch& dir, const std::string& name);

// Pixels of the message box's two lines that differ from title and text.
int MessageMismatches(const e2e::Screen& s, const std::string& title, const std::string& text);
// Pixels of an info panel row (13 to 23) that differ from `text` at column 3.
int PanelMismatches(const e2e::Screen& s, int row, const std::string& text);

}  // namespace command_script

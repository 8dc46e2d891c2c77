// Script pieces that drive the real QUASILUM under vpc: the script's head,
// clicks on the menu buttons and on the file picker that the commands open
// at (35, 5), a dump, and running the front end in a scratch folder.
#pragma once

#include <string>

#include "tests/support/e2e.h"

namespace menu_script {

// "click X Y".
std::string Click(int x, int y);

// A fixed date and time, and a pause so that the first click comes after the
// start-up has put the pointer in place.
inline const std::string kHead = "date 1993-01-05\ntime 10:00:00\nwait 500\n";

// The menu buttons: the left column, then the right.
inline const std::string kExitButton = "click 50 42\n";
inline const std::string kLoadButton = "click 50 62\n";
inline const std::string kSaveButton = "click 50 82\n";
inline const std::string kExportButton = "click 50 102\n";
inline const std::string kTypeButton = "click 50 122\n";
inline const std::string kCycleButton = "click 150 42\n";
inline const std::string kColorButton = "click 150 62\n";
inline const std::string kSizeButton = "click 150 82\n";
inline const std::string kDetailButton = "click 150 102\n";
inline const std::string kMakeButton = "click 150 122\n";

// The picker's name field and its ENTER and CANCEL buttons.
inline const std::string kPickerNameField = "click 320 104\n";
inline const std::string kPickerEnter = "click 425 111\n";
inline const std::string kPickerCancel = "click 425 250\n";
// The first list line, then ENTER.
inline const std::string kPickFirst = "click 320 132\nclick 425 111\n";

// A click on list line 1 to 10 of the picker.
std::string PickerLine(int line);
// A name typed into the picker's name field (none: Enter in the empty
// field), ended with Enter, then the ENTER button.
std::string PickTyped(const std::string& name);
// "dump DIR/NAME".
std::string Dump(const e2e::Scratch& dir, const std::string& name);

// Runs QUASILUM (installed into the folder on first use) with the script.
e2e::RunResult RunFrontEnd(const e2e::Scratch& dir, const std::string& script);

// A run of QUASILUM around one command that may show a message box: the
// screen before the command's steps, 300 ms after them (while a box of
// 2000 ms stands) and 2500 ms later (once it has gone); then EXIT.
struct AroundCommand {
  e2e::RunResult run;
  e2e::Screen before, during, after;
  bool ok() const { return before.ok() && during.ok() && after.ok(); }
};
// `setup` is the script up to the command (its head included).
AroundCommand RunAroundCommand(const e2e::Scratch& dir, const std::string& setup,
                               const std::string& command);

}  // namespace menu_script

// TYPE chooses the engine program (TypeName) with the file picker; MAKE
// writes "Fractal.dat" from the picture state and runs that engine, which
// draws into the drawing area while the front end waits.
#include "frontend/type_make.h"

#include <string>

#include "frontend/file_picker.h"
#include "frontend/graphics_start.h"
#include "frontend/handover.h"
#include "frontend/messages.h"
#include "frontend/mouse.h"
#include "frontend/picture_state.h"
#include "platform/dos_file.h"
#include "platform/exec.h"

namespace type_make {

namespace {

// TypeName may come from a picture file that anyone can hand over, so only
// a plain base name reaches a program of the current directory: no path
// separators, drive letters, dots or wildcards.
bool IsPlainProgramName(const std::string& base) {
  if (base.empty() || base.size() > 8) return false;
  for (char c : base) {
    if (c == '/' || c == '\\' || c == ':' || c == '.' || c == '*' || c == '?') return false;
  }
  return vpc::dos_valid_name(base + ".EXE");
}

}  // namespace

void TypeCommand() {
  picture_state::PictureState& state = picture_state::Picture;
  const std::string previous = state.TypeName;
  file_picker::PickFile(35, 5, "?-??????.EXE", state.TypeName);
  if (state.TypeName == "CANCEL") {
    state.TypeName = previous;
    return;
  }
  if (!file_picker::FileExists(state.TypeName + ".EXE")) {
    messages::ShowMessage("ERROR:", state.TypeName + ".EXE not found.", 2000);
    state.TypeName = previous;
    return;
  }
  state.FileName = "NEW";
  picture_state::StampDate();
  picture_state::DrawInfoPanel();
  screen_setup::ClearArea(240, 35, 630, 326);
}

void MakeCommand() {
  picture_state::PictureState& state = picture_state::Picture;
  if (state.TypeName == "NONE") {
    messages::ShowMessage("ERROR:", "First select a type.", 2000);
    return;
  }
  messages::DrawBusyIcon();
  if (handover::WriteHandoverFile(state) != 0) {
    // The engine would read an old or no hand-over file: none is run.
    picture_state::DrawInfoPanel();
    messages::ShowMessage("ERROR:", "Fractal.dat not written.", 2000);
    return;
  }
  mouse::HideMouse();
  // The platform hands the machine over and gives the child the system's own
  // break and arithmetic handling; the result and exit code are not used: a
  // program that cannot be started simply leaves the drawing area alone.
  if (IsPlainProgramName(state.TypeName)) vpc::dos_exec(state.TypeName + ".EXE", " ");
  mouse::ShowMouse();
  picture_state::DrawInfoPanel();
}

}  // namespace type_make

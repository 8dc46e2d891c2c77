// DETAIL: sets the picture's Detail from a preset or a typed number. Any
// value but 0 is taken as it is; 0 (or anything that does not convert)
// becomes 48 with a notice.
#include "frontend/detail_command.h"

#include "frontend/file_picker.h"
#include "frontend/messages.h"
#include "frontend/picture_state.h"
#include "platform/runtime.h"
#include "platform/textfile.h"

namespace detail_command {

namespace {

// Three digits each, so that the picker's sort lists them in numeric order.
const char* const kMarkers[10] = {"768.LUM", "672.LUM", "576.LUM", "480.LUM", "384.LUM",
                                  "288.LUM", "192.LUM", "096.LUM", "048.LUM", "024.LUM"};

// The exit procedure that was in force before DETAIL put its own in.
runtime::ExitProc previous_exit = nullptr;

// Should the program end while the markers exist, they are deleted on the
// way out; then the rest of the chain runs.
void DeleteMarkersOnExit() {
  runtime::set_exit_proc(previous_exit);
  DeleteDetailMarkers();
}

}  // namespace

void CreateDetailMarkers() {
  for (const char* name : kMarkers) file_picker::CreateEmptyFile(name);
}

void DeleteDetailMarkers() {
  for (const char* name : kMarkers) file_picker::DeleteFileIfPresent(name);
}

int16_t ChoiceToDetail(const std::string& choice) {
  std::string number = choice;
  number.erase(0, number.find_first_not_of(' '));
  int32_t value = 0;
  if (!textfile::text_to_integer(number, &value)) value = 0;
  return static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint32_t>(value) & 0xFFFFu));
}

void DetailCommand() {
  previous_exit = runtime::exit_proc();
  runtime::set_exit_proc(&DeleteMarkersOnExit);
  CreateDetailMarkers();
  std::string choice;
  file_picker::PickFile(35, 5, "*.LUM", choice);
  if (choice != "CANCEL") {
    picture_state::Picture.Detail = ChoiceToDetail(choice);
    if (picture_state::Picture.Detail == 0) {
      picture_state::Picture.Detail = 48;
      messages::ShowMessage("NOTICE:", "Detail set to 48.", 2000);
    }
  }
  runtime::set_exit_proc(previous_exit);
  DeleteDetailMarkers();
  if (choice != "CANCEL") picture_state::DrawInfoPanel();
}

}  // namespace detail_command

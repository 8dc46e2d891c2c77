// The file picker dialog (list of matching names, name field, ENTER, UP,
// DOWN, CANCEL) and the file test, create and delete routines.
#include "frontend/file_picker.h"

#include "frontend/mouse.h"
#include "platform/dos_file.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "platform/runtime.h"
#include "platform/textout.h"

namespace file_picker {

const std::string EndMarker(1, static_cast<char>(255));

std::string NameTable[kTableEntries + 1];
int16_t NameCount = 0;
int16_t TopIndex = 1;
int16_t ChosenIndex = -1;

namespace {

constexpr uint8_t kSearchAttributes = 0x3F;  // every kind of entry qualifies
constexpr int kFieldWidth = 8;
const std::string kBlankField(kFieldWidth, ' ');

// The names of the empty files that CreateEmptyFile made and that are not
// deleted yet ("" for a free slot). Plain storage, so that the exit
// procedure can go through it at any moment.
constexpr int kMaxMadeFiles = 16;
char MadeFiles[kMaxMadeFiles][13] = {};

// Writes text at a text cell, on the BIOS route.
void WriteAt(int column, int row, const std::string& text) {
  textout::goto_xy(column, row);
  textout::write(text);
}

// One raised (face 15) or pressed (face 0) button: outline, face, label.
void DrawButton(int x1, int y1, int x2, int y2, int seed_x, int seed_y, int label_x,
                int label_y, int label_size, const char* label, int16_t face) {
  mouse::HideMouse();
  gfx::set_colour(13);
  gfx::rectangle(x1, y1, x2, y2);
  gfx::set_fill_style(gfx::kSolidFill, face);
  gfx::flood_fill(seed_x, seed_y, 13);
  gfx::set_colour(0);
  gfx::rectangle(x1, y1, x2, y2);
  gfx::set_colour(face == 0 ? 15 : 0);
  if (label_size == 2) {
    gfx::set_text_style(0, gfx::kHorizontal, 2);
    gfx::out_text_xy(label_x, label_y, label);
    gfx::set_text_style(0, gfx::kHorizontal, 1);
  } else {
    gfx::out_text_xy(label_x, label_y, label);
  }
  mouse::ShowMouse();
}

// Presses and releases counted so far are dropped (release count first).
void DropButtonCounts() {
  mouse::ReadButtonRelease(0, mouse::Event);
  mouse::ReadButtonPress(0, mouse::Event);
}

// The next character of the keyboard as the name field judges it: an
// extended key gives 0 and then its scan code.
uint8_t NextCharacter(int& pending_scan) {
  if (pending_scan >= 0) {
    uint8_t scan = static_cast<uint8_t>(pending_scan);
    pending_scan = -1;
    return scan;
  }
  while (!vpc::bios_key_waiting()) {
  }
  uint16_t key = vpc::bios_read_key();
  uint8_t ch = static_cast<uint8_t>(key & 0xFF);
  if (ch == 0) pending_scan = key >> 8;
  return ch;
}

// Holds UP or DOWN: moves the list one line per redraw until the button is
// released or the pointer leaves it; (mx, my) follow the pointer.
void ScrollWhileHeld(int16_t col, int16_t row, int16_t step, int x1, int y1, int x2, int y2,
                     int& mx, int& my) {
  bool stop = false;
  do {
    TopIndex = static_cast<int16_t>(TopIndex + step);
    if (step > 0) {
      if (TopIndex > NameCount - 9) TopIndex = static_cast<int16_t>(NameCount - 9);
      if (TopIndex <= 0) TopIndex = 1;
    } else {
      if (TopIndex < 1) TopIndex = 1;
    }
    ShowDirectoryPage(col, row, TopIndex);
    mouse::ReadButtonRelease(0, mouse::Event);
    if (mouse::Event.Count > 0) stop = true;
    mouse::ReadMouse(mouse::Event);
    mx = mouse::Event.X;
    my = mouse::Event.Y;
    if (!(x1 <= mx && mx <= x2 && y1 <= my && my <= y2)) stop = true;
  } while (!stop);
}

}  // namespace

bool FileExists(const std::string& name) {
  vpc::DosHandle handle = -1;
  int error = vpc::dos_open(name, vpc::DosAccess::ReadWrite, &handle);
  if (error != vpc::kDosOk) return false;
  vpc::dos_close(handle);
  return !name.empty();
}

void CreateEmptyFile(const std::string& name) {
  int slot = -1;
  for (int i = 0; i < kMaxMadeFiles && slot < 0; ++i)
    if (MadeFiles[i][0] == '\0') slot = i;
  if (slot < 0 || name.empty() || name.size() >= sizeof MadeFiles[0]) return;
  vpc::DosHandle handle = -1;
  // Only where no entry of that name exists: a user's file is never cut.
  if (vpc::dos_create_new(name, &handle) != vpc::kDosOk) return;
  vpc::dos_close(handle);
  name.copy(MadeFiles[slot], name.size());
  MadeFiles[slot][name.size()] = '\0';
}

void DeleteFileIfPresent(const std::string& name) {
  for (char* made : MadeFiles) {
    if (made[0] == '\0' || name != made) continue;
    made[0] = '\0';
    vpc::dos_delete(name);
  }
}

void ReadDirectory(const std::string& mask) {
  for (int e = 1; e <= kTableEntries; ++e) NameTable[e] = EndMarker;

  // Entries 1 to i - 1 get the names in the order the directory gives them;
  // the search stops when 98 names fill the table.
  int i = 1;
  vpc::DosSearch search;
  int error = vpc::dos_find_first(mask, kSearchAttributes, &search);
  while (error == vpc::kDosOk) {
    NameTable[i] = search.name.substr(0, 12);
    if (i == kTableEntries - 1) {
      i = kTableEntries;
      break;
    }
    ++i;
    error = vpc::dos_find_next(&search);
  }
  NameTable[i] = EndMarker;

  for (int j = 1; j <= i; ++j) {
    std::string::size_type dot = NameTable[j].find('.');
    if (dot != std::string::npos) NameTable[j].erase(dot);
  }

  // Exchange sort by character code (std::string compares characters as
  // unsigned, so the end marker of code 255 sorts behind every name).
  for (int j = 1; j <= i; ++j) {
    for (int k = j; k <= i; ++k) {
      if (NameTable[j] > NameTable[k]) NameTable[j].swap(NameTable[k]);
    }
  }
  NameCount = static_cast<int16_t>(i - 1);
}

void DrawEnterButton(int16_t x0, int16_t y0, int16_t face) {
  DrawButton(x0 + 105, y0 + 26, x0 + 185, y0 + 56, x0 + 110, y0 + 30, x0 + 127, y0 + 38, 1,
             "ENTER", face);
}

void DrawUpButton(int16_t x0, int16_t y0, int16_t face) {
  DrawButton(x0 + 105, y0 + 75, x0 + 185, y0 + 105, x0 + 110, y0 + 80, x0 + 131, y0 + 84, 2,
             "UP", face);
}

void DrawDownButton(int16_t x0, int16_t y0, int16_t face) {
  DrawButton(x0 + 105, y0 + 115, x0 + 185, y0 + 145, x0 + 110, y0 + 120, x0 + 114, y0 + 124, 2,
             "DOWN", face);
}

void DrawCancelButton(int16_t x0, int16_t y0, int16_t face) {
  DrawButton(x0 + 105, y0 + 165, x0 + 185, y0 + 195, x0 + 110, y0 + 170, x0 + 123, y0 + 178, 1,
             "CANCEL", face);
}

void DrawDirectoryDialog(int16_t x0, int16_t y0) {
  mouse::HideMouse();
  gfx::set_viewport(x0 + 5, y0 + 12, x0 + 205, y0 + 208, true);  // shadow
  gfx::clear_viewport();
  gfx::set_viewport(x0, y0 + 7, x0 + 200, y0 + 203, true);  // panel
  gfx::clear_viewport();
  gfx::set_viewport(0, 0, 639, 349, true);

  gfx::set_colour(14);
  gfx::rectangle(x0, y0 + 7, x0 + 200, y0 + 203);
  gfx::rectangle(x0 + 7, y0 + 25, x0 + 88, y0 + 43);   // name field
  gfx::rectangle(x0 + 7, y0 + 54, x0 + 88, y0 + 196);  // list
  // The fill stops at the outlines: the two boxes and the shadow band stay 0.
  gfx::set_fill_style(gfx::kSolidFill, 15);
  gfx::flood_fill(x0 + 3, y0 + 10, 14);

  gfx::set_colour(0);
  gfx::out_text_xy(x0 + 66, y0 + 13, "DIRECTORY");

  DrawEnterButton(x0, y0, 15);
  DrawUpButton(x0, y0, 15);
  DrawDownButton(x0, y0, 15);
  DrawCancelButton(x0, y0, 15);
  mouse::ShowMouse();
}

void ShowDirectoryPage(int16_t col, int16_t row, int16_t top) {
  textout::text_colour(15);
  for (int c = 1; c <= 10; ++c) {
    int i = top + c - 1;
    WriteAt(col + 3, row + 4 + c, kBlankField);
    if (i >= 1 && i <= NameCount) WriteAt(col + 3, row + 4 + c, NameTable[i]);
  }
}

void ShowChosenName(int16_t col, int16_t row, int16_t index) {
  textout::text_colour(15);
  WriteAt(col + 3, row + 3, kBlankField);
  if (index >= 1 && index <= kTableEntries) WriteAt(col + 3, row + 3, NameTable[index]);
}

void EditFileName(int16_t col, int16_t row, int16_t colour, std::string& name,
                  int16_t max_length) {
  textout::text_colour(colour);
  WriteAt(col, row, std::string(kFieldWidth, static_cast<char>(177)));
  name = "";
  std::string typed;  // typed characters 1 to n
  int writing_column = col;
  int pending_scan = -1;
  for (;;) {
    uint8_t code = NextCharacter(pending_scan);
    if (static_cast<int>(typed.size()) < max_length && code >= 34 && code <= 126) {
      char c = static_cast<char>(code);
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
      WriteAt(writing_column, row, std::string(1, c));
      ++writing_column;
      typed += c;
    }
    // Backspace with nothing typed is ignored: the field never shrinks
    // below its start.
    if (code == 8 && !typed.empty()) {
      typed.pop_back();
      --writing_column;
      WriteAt(writing_column, row, " ");
    }
    if (code == 27) return;
    if (code == 13) {
      name = typed;
      WriteAt(col, row, kBlankField);
      WriteAt(col, row, name);
      return;
    }
  }
}

void PickFile(int16_t col, int16_t row, const std::string& mask, std::string& result) {
  DropButtonCounts();
  const int x0 = 8 * col;
  const int y0 = 14 * row;
  bool done = false;
  TopIndex = 1;
  result = "CANCEL";

  mouse::HideMouse();
  unsigned size = gfx::image_size(x0, y0 + 7, x0 + 205, y0 + 208);
  void* saved = runtime::heap_get(size, "PickFile");
  gfx::get_image(x0, y0 + 7, x0 + 205, y0 + 208, saved);

  DrawDirectoryDialog(static_cast<int16_t>(x0), static_cast<int16_t>(y0));
  ReadDirectory(mask);
  ShowDirectoryPage(col, row, TopIndex);
  mouse::ShowMouse();

  while (!done) {
    do {
      DropButtonCounts();
    } while (mouse::Event.Count <= 0);
    mouse::ReadMouse(mouse::Event);
    int mx = mouse::Event.X;
    int my = mouse::Event.Y;

    // All tests run in this order in one pass; UP and DOWN move (mx, my).
    if (x0 + 7 < mx && mx < x0 + 88 && y0 + 25 < my && my < y0 + 43) {
      mouse::HideMouse();
      EditFileName(static_cast<int16_t>(col + 3), static_cast<int16_t>(row + 3), 15, result, 8);
      mouse::ShowMouse();
    }
    if (x0 + 7 < mx && mx < x0 + 88) {
      ChosenIndex = -1;
      for (int k = 0; k <= 9; ++k) {
        if (y0 + 55 + 14 * k < my && my < y0 + 70 + 14 * k)
          ChosenIndex = static_cast<int16_t>(TopIndex + k);
      }
      if (ChosenIndex != -1) {
        ShowChosenName(col, row, ChosenIndex);
        result = NameTable[ChosenIndex];
      }
    }
    if (x0 + 105 < mx && mx < x0 + 185 && y0 + 26 < my && my < y0 + 56) {
      DrawEnterButton(static_cast<int16_t>(x0), static_cast<int16_t>(y0), 0);
      done = true;
    }
    if (x0 + 105 < mx && mx < x0 + 185 && y0 + 75 < my && my < y0 + 105) {
      DrawUpButton(static_cast<int16_t>(x0), static_cast<int16_t>(y0), 0);
      ScrollWhileHeld(col, row, +1, x0 + 105, y0 + 75, x0 + 185, y0 + 105, mx, my);
      DrawUpButton(static_cast<int16_t>(x0), static_cast<int16_t>(y0), 15);
    }
    if (x0 + 105 < mx && mx < x0 + 185 && y0 + 115 < my && my < y0 + 145) {
      DrawDownButton(static_cast<int16_t>(x0), static_cast<int16_t>(y0), 0);
      ScrollWhileHeld(col, row, -1, x0 + 105, y0 + 115, x0 + 185, y0 + 145, mx, my);
      DrawDownButton(static_cast<int16_t>(x0), static_cast<int16_t>(y0), 15);
    }
    if (x0 + 105 < mx && mx < x0 + 185 && y0 + 165 < my && my < y0 + 195) {
      DrawCancelButton(static_cast<int16_t>(x0), static_cast<int16_t>(y0), 0);
      result = "CANCEL";
      done = true;
    }
  }

  mouse::HideMouse();
  gfx::put_image(x0, y0 + 7, saved, gfx::kCopyPut);
  runtime::heap_free(saved, size);
  DropButtonCounts();
}

}  // namespace file_picker

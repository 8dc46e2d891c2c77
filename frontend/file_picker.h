// The file picker: the front end's one dialogue for choosing a name from the
// files of the current directory that match a mask (or typing one), and the
// three file routines the commands use.
#pragma once

#include <cstdint>
#include <string>

namespace file_picker {

constexpr int kTableEntries = 99;  // 98 names at most, then the end marker

// The one-character string of code 255 that fills every unused entry of the
// name table and stands after the last name.
extern const std::string EndMarker;

// Module state, kept between calls and rebuilt by every listing. Entries are
// numbered 1 to 99 (index 0 is unused).
extern std::string NameTable[kTableEntries + 1];
extern int16_t NameCount;    // names found by the last listing (0 to 98)
extern int16_t TopIndex;     // entry shown on the first list line
extern int16_t ChosenIndex;  // entry of the latest list click, -1 for none

// True when the file can be opened for reading and writing (a read-only
// file, a directory and the empty name count as missing).
bool FileExists(const std::string& name);
// Makes an empty file of that name (a marker of SIZE or DETAIL), only where
// no entry of that name exists: a user's file of that name is left as it is
// (the picker lists it all the same), and a create that DOS refuses is
// skipped. The files it made are remembered until they are deleted.
void CreateEmptyFile(const std::string& name);
// Deletes the named file if CreateEmptyFile made it; any other file of that
// name is the user's and stays. Nothing here ends the program.
void DeleteFileIfPresent(const std::string& name);

// Runs the dialog at text cell (col, row) for the mask until ENTER or CANCEL.
// result holds "CANCEL", a listed base name, the end marker, a typed name or
// "" (see the result rules of the dialog). The pointer is hidden on return.
void PickFile(int16_t col, int16_t row, const std::string& mask, std::string& result);

// The dialog's parts, used by PickFile.
void ReadDirectory(const std::string& mask);
void DrawDirectoryDialog(int16_t x0, int16_t y0);
void DrawEnterButton(int16_t x0, int16_t y0, int16_t face);
void DrawUpButton(int16_t x0, int16_t y0, int16_t face);
void DrawDownButton(int16_t x0, int16_t y0, int16_t face);
void DrawCancelButton(int16_t x0, int16_t y0, int16_t face);
void ShowDirectoryPage(int16_t col, int16_t row, int16_t top);
void ShowChosenName(int16_t col, int16_t row, int16_t index);
void EditFileName(int16_t col, int16_t row, int16_t colour, std::string& name, int16_t max_length);

}  // namespace file_picker

// The engine skeleton shared by the twenty engine programs: read the
// hand-over file, clamp Detail, build the colour table and the row table, scan
// the drawing area column by column with a key test before each column, and
// plot one dot per pixel through LINE.
#pragma once

#include "engines/colour_table.h"
#include "engines/handover.h"
#include "engines/maps.h"

namespace engine {

// The three choices that make one engine program.
struct Config {
  maps::MapKind map;
  maps::Form form;
  colours::Kind table;
  const char* name;  // program name, for reports
};

// The drawing area.
constexpr int kFirstColumn = 240, kLastColumn = 630;
constexpr int kFirstRow = 35, kLastRow = 325;
constexpr int kRows = kLastRow - kFirstRow + 1;  // 291

// How many values the form reads from the hand-over file.
inline int value_count(maps::Form form) { return form == maps::Form::Julia ? 7 : 5; }

// How the scan computes: Plain runs the reference maps (the C library's
// functions in the cosine maps) one pixel after another; Fast, what the
// programs use, runs our own functions under their guard and goes side by
// side where that cannot change what is seen. Both draw the same screen.
enum class Path { Plain, Fast };

// Steps 3 to 8 of a run for values already read: returns 0 after a full or an
// ESC-stopped scan, 1 (with *error set) when Detail is not supported by the
// table, before anything is drawn. Needs a machine.
int draw(const Config& config, const handover::Values& values, std::string* error,
         Path path = Path::Fast);

// The whole engine program: start-up, reading "fractal.dat", draw. Returns
// the exit code (fatal floating-point errors end the program themselves).
int run_program(const Config& config);

}  // namespace engine

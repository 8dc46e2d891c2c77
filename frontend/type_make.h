// TYPE chooses the engine program; MAKE hands the picture's parameters to it
// in "Fractal.dat" and runs it, so that it draws into the drawing area.
#pragma once

namespace type_make {

void TypeCommand();
void MakeCommand();

}  // namespace type_make

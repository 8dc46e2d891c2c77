// "Fractal.dat" for the start values, as the front end writes it and the
// engines read it: XStart, XStop, YStart, YStop, Detail, XPivot, YPivot, one
// a line with CR LF; 154 bytes.
#pragma once

#include <string>

namespace handover_file {

inline const std::string kStartValues =
    "-5.00000000000000E+0000\r\n"
    " 5.00000000000000E+0000\r\n"
    "-5.00000000000000E+0000\r\n"
    " 5.00000000000000E+0000\r\n"
    "48\r\n"
    " 0.00000000000000E+0000\r\n"
    " 0.00000000000000E+0000\r\n";

}  // namespace handover_file

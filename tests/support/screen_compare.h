// Comparing dumped screens: how many pixels of a rectangle differ between two
// dumps, with or without the time box in the top right corner.
#pragma once

#include "tests/support/e2e.h"

namespace screen_compare {

// Pixels of the rectangle (x1, y1) to (x2, y2), corners included, where the
// two screens differ.
int Differences(const e2e::Screen& a, const e2e::Screen& b, int x1, int y1, int x2, int y2);
// Two whole screens compared but for the time box, whose seconds move on.
int DifferencesBesideClock(const e2e::Screen& a, const e2e::Screen& b);

}  // namespace screen_compare

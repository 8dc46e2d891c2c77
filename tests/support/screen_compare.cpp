// Comparing dumped screens.
#include "tests/support/screen_compare.h"

namespace screen_compare {

// Counts unequal pixels over inclusive rectangles.
int Differences(const e2e::Screen& a, const e2e::Screen& b, int x1, int y1, int x2, int y2) {
  int n = 0;
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) n += a.at(x, y) != b.at(x, y);
  return n;
}

int DifferencesBesideClock(const e2e::Screen& a, const e2e::Screen& b) {
  // The rectangles do not overlap; together they omit x 530 to 639, y 0 to 26.
  return Differences(a, b, 0, 0, 529, 349) + Differences(a, b, 530, 27, 639, 349);
}

}  // namespace screen_compare

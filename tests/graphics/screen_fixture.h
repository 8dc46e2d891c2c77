// A machine for the whole test program, and a fixture that starts every test
// in graphics mode with a known screen.
#pragma once

#include <gtest/gtest.h>

#include <cstring>

#include "platform/graphics.h"
#include "platform/machine.h"
#include "tests/support/test_machine.h"

namespace gtest_screen {

using test_machine::machine;
using test_machine::machine_ptr;

inline uint8_t px(int x, int y, int page = 0) { return machine().vram[page][y][x]; }

// Number of pixels of page 0 in the rectangle with the given colour.
inline int count(int x1, int y1, int x2, int y2, uint8_t colour) {
  int n = 0;
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) n += px(x, y) == colour;
  return n;
}

inline void fill_page(uint8_t colour, int page = 0) {
  std::memset(machine().vram[page], colour, sizeof machine().vram[page]);
}

class Screen : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(machine_ptr(), nullptr);
    machine().graphics_refused = 0;
    gfx::init_graph();
    gfx::clear_device();
  }
};

}  // namespace gtest_screen

// The PCX writer in-process: a machine of its own whose page 0 the tests
// paint plane by plane, and a scratch folder as the current directory. The
// files are checked byte by byte and through the test's own decoder.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "frontend/pcx_writer.h"
#include "platform/ega.h"
#include "platform/machine.h"
#include "tests/pcx/pcx_decode.h"
#include "tests/support/e2e.h"
#include "tests/support/in_scratch.h"
#include "tests/support/test_machine.h"

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<uint8_t>;

using test_machine::machine;

// The start-up palette: 0 to 11, then 2, 56, 7, 63 for the interface.
std::string DefaultPalette() {
  const uint8_t values[16] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 2, 56, 7, 63};
  return std::string(reinterpret_cast<const char*>(values), 16);
}

// Sets the 8 pixels of byte column c of row r so that plane p holds `value`.
void SetPlaneByte(int r, int c, int p, uint8_t value) {
  for (int i = 0; i < 8; ++i) {
    uint8_t& px = machine().vram[0][r][8 * c + i];
    const uint8_t bit = static_cast<uint8_t>(1u << p);
    px = static_cast<uint8_t>((value & (0x80 >> i)) ? (px | bit) : (px & ~bit));
  }
}

// Puts a row sequence (the plane-0 line, then planes 1, 2, 3) of EXPORT's
// byte columns 30 to 78 into screen row r.
void SetRowSequence(int r, const Bytes& sequence) {
  ASSERT_EQ(sequence.size(), 196u);
  for (int p = 0; p < 4; ++p)
    for (int c = 0; c < 49; ++c) SetPlaneByte(r, 30 + c, p, sequence[static_cast<size_t>(p * 49 + c)]);
}

// Builds byte strings from (count, value) stretches.
struct Stretch {
  size_t count;
  uint8_t value;
};
Bytes Build(std::initializer_list<Stretch> stretches) {
  Bytes out;
  for (const Stretch& s : stretches) out.insert(out.end(), s.count, s.value);
  return out;
}

class PcxWriter : public ::testing::Test {
 protected:
  PcxWriter() : scratch_("pcx"), cwd_(scratch_.dir()) {
    machine().disk_full = 0;
    std::memset(machine().vram, 0, sizeof machine().vram);
  }

  // Exports under `name` and reads back the host file `host` (the name as
  // DOS creates it, upper case).
  std::string Export(int16_t x, int16_t y, int16_t w, int16_t h, const std::string& name = "T.PCX",
                     const std::string& host = "") {
    EXPECT_EQ(pcx_writer::ExportPcx(x, y, w, h, name, DefaultPalette()), 0);
    textfile::TextFile* files[] = {&pcx_writer::PcxFile};
    EXPECT_EQ(textfile::commit_replacing(files, 1), 0);
    return scratch_.read(host.empty() ? name : host);
  }
  static Bytes Tail(const std::string& file, size_t from) {
    return Bytes(file.begin() + static_cast<long>(from), file.end());
  }

  e2e::Scratch scratch_;
  in_scratch::CurrentDir cwd_;
};

TEST(PcxPalette, ComponentsFromEgaRegisterValues) {
  struct Case {
    uint8_t v, red, green, blue;
  };
  const Case cases[] = {
      {0, 0, 0, 0},      {1, 0, 0, 170},     {2, 0, 170, 0},    {7, 170, 170, 170},
      {20, 170, 85, 0},  {56, 85, 85, 85},   {57, 85, 85, 255}, {63, 255, 255, 255},
      {71, 170, 170, 170},  // bit 6 is ignored
      {0xC0, 0, 0, 0},      // so is bit 7
  };
  for (const Case& c : cases) {
    EXPECT_EQ(pcx_writer::PaletteRed(c.v), c.red) << int(c.v);
    EXPECT_EQ(pcx_writer::PaletteGreen(c.v), c.green) << int(c.v);
    EXPECT_EQ(pcx_writer::PaletteBlue(c.v), c.blue) << int(c.v);
  }
}

// EXPORT's rectangle over a screen of colour 0: the whole header, and 291
// rows of four runs (63, 63, 63, 7) each, 2456 bytes in all.
TEST_F(PcxWriter, ExportRectangleOfColourZero) {
  const std::string file = Export(240, 35, 384, 290);
  ASSERT_EQ(file.size(), 2456u);
  const Bytes head(file.begin(), file.begin() + 16);
  EXPECT_EQ(head, (Bytes{0x0A, 2, 1, 1, 0, 0, 0, 0, 0x80, 1, 0x22, 1, 0x5E, 1, 0x80, 2}));
  const Bytes colour_map(file.begin() + 16, file.begin() + 64);
  EXPECT_EQ(colour_map, Bytes(pcx_decode::kStartUpColourMap, pcx_decode::kStartUpColourMap + 48));
  const Bytes middle(file.begin() + 64, file.begin() + 70);
  EXPECT_EQ(middle, (Bytes{0, 4, 49, 0, 1, 0}));
  EXPECT_EQ(Bytes(file.begin() + 70, file.begin() + 128), Bytes(58, 0));
  const Bytes row{0xFF, 0, 0xFF, 0, 0xFF, 0, 0xC7, 0};
  for (int r = 0; r < 291; ++r)
    ASSERT_EQ(Bytes(file.begin() + 128 + 8 * r, file.begin() + 136 + 8 * r), row) << "row " << r;
}

// One row of EXPORT's width: how each row sequence is cut into runs.
TEST_F(PcxWriter, RunsOfOneRow) {
  struct Case {
    const char* what;
    Bytes sequence;
    Bytes encoded;
  };
  const Case cases[] = {
      {"lone C5h and lone 3Fh", Build({{1, 0xC5}, {1, 0x3F}, {194, 0}}),
       {0xC1, 0xC5, 0x3F, 0xFF, 0, 0xFF, 0, 0xFF, 0, 0xC5, 0}},
      {"lone C0h is a run of one", Build({{1, 0xC0}, {195, 0x01}}),
       {0xC1, 0xC0, 0xFF, 1, 0xFF, 1, 0xFF, 1, 0xC6, 1}},
      {"run of 63 ends at its 63rd byte", Build({{63, 0xAA}, {133, 0}}),
       {0xFF, 0xAA, 0xFF, 0, 0xFF, 0, 0xC7, 0}},
      {"run of 64 below C0h", Build({{64, 0x3F}, {132, 0}}),
       {0xFF, 0x3F, 0x3F, 0xFF, 0, 0xFF, 0, 0xC6, 0}},
      {"run of 64 from C0h up", Build({{64, 0xE7}, {132, 0}}),
       {0xFF, 0xE7, 0xC1, 0xE7, 0xFF, 0, 0xFF, 0, 0xC6, 0}},
      {"runs go on across the plane lines", Build({{196, 0xFF}}),
       {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xC7, 0xFF}},
      {"plane lines in the order 0, 1, 2, 3", Build({{49, 0x01}, {49, 0x02}, {49, 0x04}, {49, 0x08}}),
       {0xF1, 0x01, 0xF1, 0x02, 0xF1, 0x04, 0xF1, 0x08}},
      {"a run of two and the last byte alone", Build({{2, 0x10}, {193, 0}, {1, 0x20}}),
       {0xC2, 0x10, 0xFF, 0, 0xFF, 0, 0xFF, 0, 0xC4, 0, 0x20}},
  };
  for (const Case& c : cases) {
    std::memset(machine().vram, 0, sizeof machine().vram);
    SetRowSequence(35, c.sequence);
    const std::string file = Export(240, 35, 384, 0);
    EXPECT_EQ(Tail(file, 128), c.encoded) << c.what;
  }
}

// Byte columns are taken left to right from x div 8, and each row from its
// own screen row: a row of distinct bytes shows both.
TEST_F(PcxWriter, ByteColumnsAndRowsComeFromTheirPlaceOnTheScreen) {
  Bytes distinct;
  for (uint8_t i = 0; i < 49; ++i) distinct.push_back(i);
  Bytes sequence = distinct;
  sequence.insert(sequence.end(), 147, 0x70);
  SetRowSequence(36, sequence);
  // Row 35 beside it is all 0; rows 34 and 37 hold colour 15 and must not show.
  for (int c = 0; c < 80; ++c)
    for (int p = 0; p < 4; ++p) SetPlaneByte(34, c, p, 0xFF), SetPlaneByte(37, c, p, 0xFF);
  const std::string file = Export(240, 35, 384, 1);
  Bytes expected{0xFF, 0, 0xFF, 0, 0xFF, 0, 0xC7, 0};
  expected.insert(expected.end(), distinct.begin(), distinct.end());
  expected.insert(expected.end(), {0xFF, 0x70, 0xFF, 0x70, 0xD5, 0x70});
  EXPECT_EQ(Tail(file, 128), expected);
}

// Xmax, Ymax and the bytes per line of other rectangles (not rounded up).
TEST_F(PcxWriter, RectangleArithmetic) {
  struct Case {
    int16_t x, y, w, h;
    int bytes_per_line;
  };
  const Case cases[] = {
      {240, 35, 384, 290, 49}, {0, 0, 639, 349, 80}, {3, 10, 10, 2, 2},
      {8, 0, 7, 0, 1},         {7, 0, 1, 0, 2},      {0, 349, 0, 0, 1},
  };
  for (const Case& c : cases) {
    const pcx_decode::Image im = pcx_decode::decode(Export(c.x, c.y, c.w, c.h));
    ASSERT_TRUE(im.ok()) << im.error << " at x " << c.x << " w " << c.w;
    EXPECT_EQ(im.xmax, c.w);
    EXPECT_EQ(im.ymax, c.h);
    EXPECT_EQ(im.bytes_per_line, c.bytes_per_line) << "x " << c.x << " w " << c.w;
    EXPECT_EQ(im.rows.size(), static_cast<size_t>(c.h + 1));
  }
}

// A busy picture over the whole screen: the file decodes back to the
// screen's columns 240 to 631 of rows 35 to 325.
TEST_F(PcxWriter, PictureDecodesBackToTheScreen) {
  uint32_t seed = 12345;
  for (int y = 0; y < vpc::kScreenHeight; ++y) {
    int x = 0;
    while (x < vpc::kScreenWidth) {
      seed = seed * 1103515245u + 12345u;
      const int length = 1 + static_cast<int>(seed >> 16) % 90;  // runs and noise
      const uint8_t colour = static_cast<uint8_t>((seed >> 8) & 15);
      for (int i = 0; i < length && x < vpc::kScreenWidth; ++i, ++x) machine().vram[0][y][x] = colour;
    }
  }
  const pcx_decode::Image im = pcx_decode::decode(Export(240, 35, 384, 290));
  ASSERT_TRUE(im.ok()) << im.error;
  ASSERT_EQ(im.rows.size(), 291u);
  int wrong = 0;
  for (int y = 0; y < 291; ++y)
    for (int x = 0; x < 392; ++x) wrong += im.pixel(x, y) != machine().vram[0][35 + y][240 + x];
  EXPECT_EQ(wrong, 0);
}

// Page 1 is not what is exported, and the controller is left with plane 3
// selected and graphics mode 0.
TEST_F(PcxWriter, ReadsPageZeroAndLeavesTheControllerOnPlaneThree) {
  std::memset(machine().vram[1], 15, sizeof machine().vram[1]);
  pcx_writer::SetGraphicsControllerRegister(4, 1);
  pcx_writer::SetGraphicsControllerRegister(5, 0x08);
  const std::string file = Export(240, 35, 384, 290);
  EXPECT_EQ(file.size(), 2456u);
  vpc::port_out(0x3CE, 4);
  EXPECT_EQ(vpc::port_in(0x3CF), 3);
  vpc::port_out(0x3CE, 5);
  EXPECT_EQ(vpc::port_in(0x3CF), 0);
}

TEST_F(PcxWriter, ExistingFileIsReplaced) {
  scratch_.write("OLD.PCX", std::string(10000, 'x'));
  EXPECT_EQ(Export(240, 35, 384, 290, "old.pcx", "OLD.PCX").size(), 2456u);
}

// A failure gives the DOS error and leaves the old file as it was and no
// other file behind: a read-only target (5), a name DOS cannot create (3),
// a full disk (the write fault, 29).
TEST_F(PcxWriter, FailuresLeaveTheOldFileAndNothingElse) {
  scratch_.write("LOCKED.PCX", "old");
  fs::permissions(scratch_.path("LOCKED.PCX"),
                  fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  scratch_.write("FULL.PCX", "old full");
  struct Case {
    const char* name;
    bool disk_full;
    int error;
  };
  const Case cases[] = {{"LOCKED.PCX", false, 5}, {".PCX", false, 3}, {"\xFF.PCX", false, 3},
                        {"FULL.PCX", true, 29}};
  for (const Case& c : cases) {
    machine().disk_full = c.disk_full;
    EXPECT_EQ(pcx_writer::ExportPcx(240, 35, 384, 290, c.name, DefaultPalette()), c.error) << c.name;
    machine().disk_full = 0;
    textfile::close(pcx_writer::PcxFile);
    EXPECT_EQ(scratch_.names(), (std::vector<std::string>{"FULL.PCX", "LOCKED.PCX"})) << c.name;
  }
  EXPECT_EQ(scratch_.read("LOCKED.PCX"), "old");
  EXPECT_EQ(scratch_.read("FULL.PCX"), "old full");
}

}  // namespace

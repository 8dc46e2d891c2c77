// EXPORT end to end: QUASILUM and an engine in a scratch folder, driven by
// vpc scripts. The description is compared line by line, and the image is
// decoded and compared with the dumped drawing area.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/pcx/pcx_decode.h"
#include "tests/picture_files/command_script.h"
#include "tests/support/e2e.h"
#include "tests/support/menu_script.h"
#include "tests/support/screen_compare.h"

namespace fs = std::filesystem;
using menu_script::Dump;
using menu_script::kColorButton;
using menu_script::kDetailButton;
using menu_script::kExitButton;
using menu_script::kExportButton;
using menu_script::kHead;
using menu_script::kMakeButton;
using menu_script::kPickerCancel;
using menu_script::kPickerEnter;
using menu_script::kPickerNameField;
using menu_script::kTypeButton;
using menu_script::PickTyped;
using command_script::MessageMismatches;
using screen_compare::Differences;

namespace {

const std::string kMake = kMakeButton + "wait 2000\n";
const std::string kTypeEngine = kTypeButton + PickTyped("m-quadbd");

e2e::RunResult RunFrontEnd(const e2e::Scratch& dir, const std::string& script) {
  dir.copy_in("M-QUADBD.EXE");
  return menu_script::RunFrontEnd(dir, script);
}

// Host names of the folder's entries with the given extension, any case.
std::vector<std::string> WithExtension(const e2e::Scratch& dir, const std::string& ext) {
  std::vector<std::string> names;
  for (const std::string& n : dir.names()) {
    std::string upper = e2e::upper(n);
    if (upper.size() >= ext.size() && upper.compare(upper.size() - ext.size(), ext.size(), ext) == 0)
      names.push_back(n);
  }
  return names;
}

std::string Description(const std::string& name, const std::string& detail,
                        const std::string& colour = "DEFAULT") {
  const char* lines[] = {"QUASILUMINA",          "-----------",
                         "PCX file - ",          "File ----- NEW",
                         "Date ----- 1/5/1993",  "Type ----- M-QUADBD",
                         "Color ---- ",          "Detail --- ",
                         "X start -- -5.00000000", "X stop ---  5.00000000",
                         "Y start -- -5.00000000", "Y stop ---  5.00000000",
                         "X pivot --  0.00000000", "Y pivot --  0.00000000"};
  std::string text;
  for (int i = 0; i < 14; ++i) {
    text += lines[i];
    if (i == 2) text += name + ".PCX";
    if (i == 6) text += colour;
    if (i == 7) text += detail;
    text += "\r\n";
  }
  return text;
}

TEST(Export, WithoutATypeRefusesAndWritesNothing) {
  e2e::Scratch dir("export-none");
  e2e::RunResult r = RunFrontEnd(dir, kHead + kExportButton + Dump(dir, "msg.pgm") + kExitButton);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  e2e::Screen msg = e2e::read_pgm(dir.path("msg.pgm"));
  ASSERT_TRUE(msg.ok());
  EXPECT_EQ(MessageMismatches(msg, "ERROR:", "First build a fractal."), 0);
  EXPECT_TRUE(WithExtension(dir, ".PCX").empty());
  EXPECT_TRUE(WithExtension(dir, ".DAT").empty());
}

TEST(Export, CancelWritesNothingAndLeavesTheScreen) {
  e2e::Scratch dir("export-cancel");
  e2e::RunResult r = RunFrontEnd(dir, kHead + kTypeEngine + Dump(dir, "before.pgm") + kExportButton +
                                          kPickerNameField + "type pic\nkey ENTER\n" + kPickerCancel +
                                          Dump(dir, "after.pgm") + kExitButton);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  e2e::Screen before = e2e::read_pgm(dir.path("before.pgm"));
  e2e::Screen after = e2e::read_pgm(dir.path("after.pgm"));
  ASSERT_TRUE(before.ok() && after.ok());
  // The time box (x 530 and up, rows 0 to 26) goes on ticking.
  EXPECT_EQ(Differences(before, after, 0, 0, 529, 349) + Differences(before, after, 530, 27, 639, 349), 0);
  EXPECT_TRUE(WithExtension(dir, ".PCX").empty());
  EXPECT_TRUE(WithExtension(dir, ".DAT").empty());
}

// After TYPE and MAKE: the description holds the start values, and the image
// decodes to the drawing area's rows 35 to 325, its stored lines covering
// columns 240 to 631 and its declared width 385 pixels. The panel is redrawn
// (no busy icon) and the picture is untouched.
TEST(Export, ImageDecodesToTheDrawingAreaAndTheDescriptionListsTheState) {
  e2e::Scratch dir("export-made");
  e2e::RunResult r = RunFrontEnd(dir, kHead + kTypeEngine + kMake + Dump(dir, "made.pgm") +
                                          kExportButton + PickTyped("pic") +
                                          Dump(dir, "exported.pgm") + kExitButton);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  e2e::Screen made = e2e::read_pgm(dir.path("made.pgm"));
  e2e::Screen exported = e2e::read_pgm(dir.path("exported.pgm"));
  ASSERT_TRUE(made.ok() && exported.ok());
  EXPECT_EQ(Differences(made, exported, 0, 0, 529, 349), 0);

  ASSERT_TRUE(dir.exists("PIC.DAT"));
  EXPECT_EQ(dir.read("PIC.DAT"), Description("PIC", "48"));

  ASSERT_TRUE(dir.exists("PIC.PCX"));
  const pcx_decode::Image im = pcx_decode::decode(dir.read("PIC.PCX"));
  ASSERT_TRUE(im.ok()) << im.error;
  EXPECT_EQ(im.manufacturer, 0x0A);
  EXPECT_EQ(im.version, 2);
  EXPECT_EQ(im.encoding, 1);
  EXPECT_EQ(im.bits_per_pixel, 1);
  EXPECT_EQ(im.planes, 4);
  EXPECT_EQ(im.width(), 385);
  EXPECT_EQ(im.height(), 291);
  EXPECT_EQ(im.hres, 350);
  EXPECT_EQ(im.vres, 640);
  EXPECT_EQ(im.bytes_per_line, 49);
  EXPECT_EQ(im.palette_info, 1);
  EXPECT_EQ(std::vector<uint8_t>(im.colour_map, im.colour_map + 48),
            std::vector<uint8_t>(pcx_decode::kStartUpColourMap, pcx_decode::kStartUpColourMap + 48));
  int wrong = 0, coloured = 0;
  for (int y = 0; y < 291; ++y)
    for (int x = 0; x < 392; ++x) {
      wrong += im.pixel(x, y) != made.at(240 + x, 35 + y);
      coloured += im.pixel(x, y) != 0;
    }
  EXPECT_EQ(wrong, 0);
  EXPECT_GT(coloured, 1000);  // the engine's picture, not an empty area
}

// A Detail of -5 keeps its sign; an area that nothing has drawn since TYPE
// cleared it is exported as it stands (all colour 0: 2456 bytes).
TEST(Export, NegativeDetailAndAnUndrawnArea) {
  e2e::Scratch dir("export-detail");
  e2e::RunResult r = RunFrontEnd(dir, kHead + kTypeEngine + kDetailButton + PickTyped("-5") +
                                          kExportButton + PickTyped("neg") + kExitButton);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(dir.read("NEG.DAT"), Description("NEG", "-5"));
  ASSERT_TRUE(dir.exists("NEG.PCX"));
  EXPECT_EQ(fs::file_size(dir.path("NEG.PCX")), 2456u);
}

// The colour map comes from the palette values in use, as COLOR loaded them:
// bits 6 and 7 are ignored, so 71 shows as 7 and -1 as 63.
TEST(Export, ColourMapAndColourNameFollowTheLoadedPalette) {
  e2e::Scratch dir("export-palette");
  const int values[16] = {63, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 20, 57, 71, -1};
  std::string pal;
  for (int v : values) pal += std::to_string(v) + "\r\n";
  dir.write("HUES.PAL", pal);
  e2e::RunResult r = RunFrontEnd(dir, kHead + kTypeEngine + kColorButton + PickTyped("hues") +
                                          kExportButton + PickTyped("hue") + kExitButton);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(dir.read("HUE.DAT"), Description("HUE", "48", "HUES"));
  const pcx_decode::Image im = pcx_decode::decode(dir.read("HUE.PCX"));
  ASSERT_TRUE(im.ok()) << im.error;
  const std::vector<uint8_t> expected{255, 255, 255, 0,   0,   170, 0,   170, 0,   0,   170, 170,
                                      170, 0,   0,   170, 0,   170, 170, 170, 0,   170, 170, 170,
                                      0,   0,   85,  0,   0,   255, 0,   170, 85,  0,   170, 255,
                                      170, 85,  0,   85,  85,  255, 170, 170, 170, 255, 255, 255};
  EXPECT_EQ(std::vector<uint8_t>(im.colour_map, im.colour_map + 48), expected);
}

// Under the name FRACTAL the description becomes the hand-over file (names
// are matched without regard to case); the next MAKE writes it again.
TEST(Export, UnderTheNameFractalTheDescriptionReplacesTheHandoverFile) {
  e2e::Scratch dir("export-fractal");
  e2e::RunResult r = RunFrontEnd(dir, kHead + kTypeEngine + kMake + kExportButton +
                                          PickTyped("fractal") + Dump(dir, "after.pgm") +
                                          kExitButton);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  const std::vector<std::string> dat = WithExtension(dir, ".DAT");
  ASSERT_EQ(dat.size(), 1u);
  EXPECT_EQ(dir.read(dat[0]), Description("FRACTAL", "48"));
  EXPECT_EQ(WithExtension(dir, ".PCX").size(), 1u);

  // Once more with a MAKE after the export: the hand-over file is back.
  e2e::Scratch again("export-fractal-make");
  r = RunFrontEnd(again, kHead + kTypeEngine + kMake + kExportButton + PickTyped("fractal") + kMake +
                             kExitButton);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  const std::vector<std::string> handover = WithExtension(again, ".DAT");
  ASSERT_EQ(handover.size(), 1u);
  EXPECT_EQ(again.read(handover[0]).substr(0, 25), "-5.00000000000000E+0000\r\n");
}

// An export that cannot be written whole (a full disk, a read-only old
// image, a name DOS cannot create) writes nothing: the old PIC.DAT and
// PIC.PCX stay byte for byte, no temporary file is left, "ERROR:" and the
// image's name with "not saved." show for 2000 ms, and the screen is then as
// before. An empty name (ESC in the name field) is a cancel: no message.
TEST(Export, FailedExportLeavesTheOldFilesAndTheScreen) {
  struct Case {
    const char* what;
    std::string choose;  // the picker's steps up to and including ENTER
    std::string before_enter;
    bool read_only_image;
    std::string message;  // "" for none
  };
  const std::string kTypedPic = kPickerNameField + "type pic\nkey ENTER\n";
  const Case cases[] = {
      {"full disk", kTypedPic, "diskfull on\n", false, "PIC.PCX not saved."},
      {"read-only old image", kTypedPic, "", true, "PIC.PCX not saved."},
      {"a click past the last name: the end marker", menu_script::PickerLine(2), "", false,
       "\xFF.PCX not saved."},
      {"typed with its extension", kPickerNameField + "type pic.pcx\nkey ENTER\n", "", false,
       "PIC.PCX.PCX not saved."},
      {"empty name (ESC)", kPickerNameField + "key ESC\n", "", false, ""},
  };
  const std::string kOldDescription = Description("PIC", "96");
  const std::string kOldImage = "old image bytes";
  for (const Case& c : cases) {
    e2e::Scratch dir("export-failed");
    dir.write("PIC.DAT", kOldDescription);
    dir.write("PIC.PCX", kOldImage);
    if (c.read_only_image) fs::permissions(dir.path("PIC.PCX"), fs::perms::owner_read);
    dir.copy_in("M-QUADBD.EXE");
    menu_script::AroundCommand a = menu_script::RunAroundCommand(
        dir, kHead + kTypeEngine + kMake, kExportButton + c.choose + c.before_enter + kPickerEnter);
    ASSERT_EQ(a.run.exit_code, 0) << c.what << a.run.err << a.run.out;
    ASSERT_TRUE(a.ok()) << c.what;
    if (c.message.empty()) {
      EXPECT_EQ(screen_compare::DifferencesBesideClock(a.before, a.during), 0) << c.what;
    } else {
      EXPECT_EQ(MessageMismatches(a.during, "ERROR:", c.message), 0) << c.what;
    }
    EXPECT_EQ(screen_compare::DifferencesBesideClock(a.before, a.after), 0) << c.what;
    EXPECT_EQ(dir.read("PIC.DAT"), kOldDescription) << c.what;
    EXPECT_EQ(dir.read("PIC.PCX"), kOldImage) << c.what;
    EXPECT_EQ(WithExtension(dir, ".DAT").size(), 2u) << c.what;  // PIC.DAT and the hand-over file
    EXPECT_EQ(WithExtension(dir, ".PCX").size(), 1u) << c.what;
    EXPECT_TRUE(dir.hidden_names().empty()) << c.what;
  }
}

// Over old files that can be replaced, both are replaced whole.
TEST(Export, ReplacesOldFilesWhole) {
  e2e::Scratch dir("export-replace");
  dir.write("PIC.DAT", std::string(5000, 'd'));
  dir.write("PIC.PCX", std::string(50000, 'p'));
  e2e::RunResult r = RunFrontEnd(dir, kHead + kTypeEngine + kMake + kExportButton + PickTyped("pic") +
                                          kExitButton);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(dir.read("PIC.DAT"), Description("PIC", "48"));
  const pcx_decode::Image im = pcx_decode::decode(dir.read("PIC.PCX"));
  EXPECT_TRUE(im.ok()) << im.error;
  EXPECT_TRUE(dir.hidden_names().empty());
}

}  // namespace

// LOAD and SAVE end to end: picture_probe runs one command under vpc and
// reports the picture state and the drawing area; the real QUASILUM shows
// the messages, the fatal errors and the whole road from MAKE to SAVE to LOAD.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tests/picture_files/command_script.h"
#include "tests/support/e2e.h"
#include "tests/support/menu_script.h"
#include "tests/support/screen_compare.h"

namespace fs = std::filesystem;
using namespace command_script;
using namespace menu_script;
using screen_compare::Differences;

namespace {

constexpr int kAreaWidth = 391, kAreaHeight = 291;
constexpr size_t kAreaBytes = 391 * 291;  // 113,781

// The pattern the probe saves.
int Pattern(int x, int y) { return (x * 7 + y * 3 + x * y) % 16; }
std::string PatternBytes() {
  std::string bytes;
  for (int y = 35; y <= 325; ++y)
    for (int x = 240; x <= 630; ++x) bytes.push_back(static_cast<char>(Pattern(x, y)));
  return bytes;
}

struct Probe {
  e2e::RunResult run;
  std::map<std::string, std::string> out;
  std::string area;
};

Probe RunProbe(const e2e::Scratch& dir, const std::string& action, const std::string& script) {
  if (!dir.exists("picture_probe")) dir.install("picture_probe");
  Probe p;
  p.run = e2e::run_vpc(dir.dir(), {}, "date 1993-01-05\n" + script, {dir.path("picture_probe"), action});
  p.out = e2e::read_report(dir, "PROBE.OUT");
  if (dir.exists("AREA.BIN")) p.area = dir.read("AREA.BIN");
  return p;
}

std::vector<std::string> SplitCrLf(const std::string& text, size_t lines, size_t* header_end) {
  std::vector<std::string> out;
  size_t pos = 0;
  while (out.size() < lines) {
    size_t end = text.find("\r\n", pos);
    if (end == std::string::npos) break;
    out.push_back(text.substr(pos, end - pos));
    pos = end + 2;
  }
  *header_end = pos;
  return out;
}

const char* const kStateFields[] = {"file", "type", "date", "detail", "xstart", "xstop",
                                    "xpivot", "ystart", "ystop", "ypivot"};

// SAVE writes ten CR LF lines and the 113,781 pixel bytes, replacing an
// older file of that name; LOAD of that file gives back every field exactly
// and the whole drawing area, and leaves the palette in force alone.
TEST(PictureFiles, SaveThenLoadGivesBackEverything) {
  e2e::Scratch dir("picture-roundtrip");
  dir.write("PIC.QLP", std::string(200000, 'x'));  // replaced without a question
  Probe saved = RunProbe(dir, "save", PickTyped("pic"));
  ASSERT_EQ(saved.run.exit_code, 0) << saved.run.err << saved.run.out;
  EXPECT_EQ(saved.out["file"], "PIC");
  EXPECT_EQ(saved.out["date"], "1/5/1993");

  std::string file = dir.read("PIC.QLP");
  size_t header_end = 0;
  std::vector<std::string> lines = SplitCrLf(file, 10, &header_end);
  ASSERT_EQ(lines.size(), 10u);
  // The reals as the 40-bit real holds them: -1/3, 1.2345678901234567E37,
  // the smallest and (negated) the largest real, 0.1 and -7.25E-20.
  const std::vector<std::string> expected = {
      "PIC", "J-QUADBD", "1/5/1993", "-3.33333333333485E-0001", " 1.23456789012319E+0037",
      " 2.93873587705572E-0039", "-1.70141183460314E+0038", " 1.00000000000023E-0001",
      "-7.24999999999632E-0020", "-32768"};
  EXPECT_EQ(lines, expected);
  for (int i = 3; i <= 8; ++i) EXPECT_EQ(lines[i].size(), 23u) << "line " << i + 1 << ": " << lines[i];
  EXPECT_EQ(file.size(), header_end + kAreaBytes);
  EXPECT_TRUE(file.substr(header_end) == PatternBytes());

  Probe loaded = RunProbe(dir, "load", kPickFirst);
  ASSERT_EQ(loaded.run.exit_code, 0) << loaded.run.err << loaded.run.out;
  for (const char* field : kStateFields) EXPECT_EQ(loaded.out[field], saved.out[field]) << field;
  // The panel's texts of the two huge reals run on to the right, over the
  // left of the area's rows 238 to 321; everything else is the saved area.
  std::string pattern = PatternBytes();
  int wrong = 0, spilled = 0;
  for (int y = 35; y <= 325; ++y)
    for (int x = 240; x <= 630; ++x) {
      size_t i = static_cast<size_t>((y - 35) * kAreaWidth + (x - 240));
      if (y >= 238 && y <= 321 && x < 400) {
        spilled += loaded.area[i] != pattern[i];
      } else {
        wrong += loaded.area[i] != pattern[i];
      }
    }
  EXPECT_EQ(wrong, 0);
  EXPECT_GT(spilled, 0);
  EXPECT_EQ(loaded.out["palette"], "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16");
  EXPECT_EQ(loaded.out["palettename"], "DEFAULT");
}

// Ten header lines for a hand-made picture file.
std::string Header(const std::string& name, const std::string& detail) {
  return name + "\r\nM-QUADBD\r\n3/7/1992\r\n-2.00000000000000E+0000\r\n 1.00000000000000E+0000\r\n"
                " 2.50000000000000E-0001\r\n-1.50000000000000E+0000\r\n 1.50000000000000E+0000\r\n"
                "-7.50000000000000E-0001\r\n" + detail + "\r\n";
}

// The header of Header("NUMBERS", "48") with another text in line 4 (XStart).
std::string WithXStart(const std::string& text) {
  return "NUMBERS\r\nM-QUADBD\r\n3/7/1992\r\n" + text +
         "\r\n 1.00000000000000E+0000\r\n 2.50000000000000E-0001\r\n-1.50000000000000E+0000\r\n"
         " 1.50000000000000E+0000\r\n-7.50000000000000E-0001\r\n48\r\n";
}

// What LOAD makes of files that SAVE would not write.
TEST(PictureFiles, LoadOfOddFiles) {
  const std::string full_pixels(kAreaBytes, '\x03');
  std::string with_controls(kAreaBytes, '\x01');
  with_controls[0] = 10, with_controls[1] = 13, with_controls[2] = 26, with_controls[3] = 15;
  struct Case {
    const char* what;
    std::string content;
    std::map<std::string, std::string> expected;
    std::string area;  // expected drawing area, as the screen keeps it (low four bits)
  };
  const Case cases[] = {
      {"short pixel data: the rest is 26",
       Header("SHORT", "96") + std::string(1000, '\x02'),
       {{"file", "SHORT"}, {"detail", "96"}, {"xstart", "-0x1p+1"}, {"ypivot", "-0x1.8p-1"}},
       std::string(1000, '\x02') + std::string(kAreaBytes - 1000, 26 & 15)},
      {"detail keeps its low 16 bits",
       Header("BIG", "70000") + full_pixels, {{"detail", "4464"}}, full_pixels},
      {"hexadecimal detail",
       Header("HEX", "$FFFF8000") + full_pixels, {{"detail", "-32768"}}, full_pixels},
      {"line 1 decides the name, not the file's name",
       Header("ORIGINAL", "48") + full_pixels, {{"file", "ORIGINAL"}}, full_pixels},
      {"codes 10, 13 and 26 in the pixels are pixels",
       Header("CTRL", "48") + with_controls + "trailing bytes never read",
       {{"file", "CTRL"}},
       std::string("\x0a\x0d\x0a\x0f", 4) + std::string(kAreaBytes - 4, '\x01')},
      {"empty file",
       "",
       {{"file", ""}, {"type", ""}, {"date", ""}, {"detail", "0"}, {"xstop", "0x0p+0"}},
       std::string(kAreaBytes, 26 & 15)},
      // A number's text runs to the next blank or control code, however long.
      {"a real with 40 zeros before its exponent",
       WithXStart("1.5" + std::string(40, '0') + "E2") + full_pixels, {{"xstart", "0x1.2cp+7"}}, full_pixels},
      {"a real of 38 digits keeps its exponent",
       WithXStart("-1" + std::string(37, '0') + "E-37") + full_pixels, {{"xstart", "-0x1p+0"}}, full_pixels},
      {"a detail with many leading zeros", Header("ZEROS", std::string(40, '0') + "96") + full_pixels,
       {{"detail", "96"}}, full_pixels},
      // Below the smallest magnitude a real is stored as 0.
      {"1E-5000 is 0", WithXStart("1E-5000") + full_pixels, {{"xstart", "0x0p+0"}}, full_pixels},
      {"-2E-39 is 0", WithXStart("-2E-39") + full_pixels, {{"xstart", "0x0p+0"}}, full_pixels},
  };
  for (const Case& c : cases) {
    e2e::Scratch dir("picture-odd");
    dir.write("ODD.QLP", c.content);
    Probe p = RunProbe(dir, "load", PickTyped("odd"));
    ASSERT_EQ(p.run.exit_code, 0) << c.what << p.run.err << p.run.out;
    for (const auto& [field, value] : c.expected) EXPECT_EQ(p.out[field], value) << c.what << ": " << field;
    EXPECT_TRUE(p.area == c.area) << c.what;
  }
}

// A blank line where a number should be: the number comes from the next
// non-blank line and every later field shifts by one.
TEST(PictureFiles, BlankLineInPlaceOfANumberShiftsTheRest) {
  e2e::Scratch dir("picture-blank");
  dir.write("ODD.QLP", "NAME\r\nM-QUADBD\r\n3/7/1992\r\n\r\n1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n" +
                           std::string(kAreaBytes, '\x04'));
  Probe p = RunProbe(dir, "load", PickTyped("odd"));
  ASSERT_EQ(p.run.exit_code, 0) << p.run.err;
  EXPECT_EQ(p.out["xstart"], "0x1p+0");
  EXPECT_EQ(p.out["xstop"], "0x1p+1");
  EXPECT_EQ(p.out["ypivot"], "0x1.8p+2");  // 6
  EXPECT_EQ(p.out["detail"], "7");
  // The pixels start right after the line that gave the Detail.
  EXPECT_TRUE(p.area == std::string(kAreaBytes, '\x04'));
}

// Cancelled in the picker: nothing changes, the file name comes back.
TEST(PictureFiles, CancelKeepsTheState) {
  for (const char* action : {"save", "load"}) {
    e2e::Scratch dir("picture-cancel");
    dir.write("ONE.QLP", Header("ONE", "48"));
    Probe p = RunProbe(dir, action, kPickerCancel);
    ASSERT_EQ(p.run.exit_code, 0) << action << p.run.err;
    EXPECT_EQ(p.out["file"], std::string(action) == "save" ? "OLDNAME" : "NONE") << action;
    EXPECT_EQ(p.out["date"], std::string(action) == "save" ? "12/25/1991" : "1/5/1993") << action;
    EXPECT_EQ(dir.read("ONE.QLP"), Header("ONE", "48")) << action;
  }
}

// ---- The real front end ----

TEST(PictureFilesFrontEnd, SaveBeforeAnyTypeIsRefused) {
  e2e::Scratch dir("save-first");
  e2e::RunResult r = RunFrontEnd(dir, kHead + kSaveButton + Dump(dir, "msg.pgm") + kExitButton);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  e2e::Screen s = e2e::read_pgm(dir.path("msg.pgm"));
  ASSERT_TRUE(s.ok());
  EXPECT_EQ(MessageMismatches(s, "ERROR:", "First build a fractal."), 0);
  for (const auto& e : fs::directory_iterator(dir.dir()))
    EXPECT_NE(e.path().extension().string(), ".QLP") << e.path();
}

// LOAD of a name whose file fails the file test (none there, or read-only)
// shows the name as picked, and changes nothing.
TEST(PictureFilesFrontEnd, LoadOfAMissingFileIsReported) {
  for (const char* name : {"x", "ro"}) {
    e2e::Scratch dir("load-missing");
    dir.write("RO.QLP", Header("RO", "48") + std::string(kAreaBytes, '\x01'));
    ASSERT_EQ(chmod(dir.path("RO.QLP").c_str(), 0444), 0);
    e2e::RunResult r = RunFrontEnd(dir, kHead + Dump(dir, "before.pgm") + kLoadButton + PickTyped(name) +
                                            "wait 300\n" + Dump(dir, "msg.pgm") + "wait 2500\n" +
                                            Dump(dir, "after.pgm") + kExitButton);
    ASSERT_EQ(r.exit_code, 0) << name << r.err;
    e2e::Screen before = e2e::read_pgm(dir.path("before.pgm"));
    e2e::Screen s = e2e::read_pgm(dir.path("msg.pgm"));
    e2e::Screen after = e2e::read_pgm(dir.path("after.pgm"));
    ASSERT_TRUE(before.ok() && s.ok() && after.ok());
    std::string upper = name == std::string("x") ? "X" : "RO";
    EXPECT_EQ(MessageMismatches(s, "ERROR:", upper + ".QLP not found."), 0) << name;
    EXPECT_EQ(Differences(before, after, 0, 27, 639, 349), 0) << name;  // all but the clock
  }
}

// After TYPE and before MAKE the area is empty; SAVE stores it as it is.
TEST(PictureFilesFrontEnd, SaveAfterTypeStoresTheEmptyArea) {
  e2e::Scratch dir("save-empty");
  dir.copy_in("M-QUADBD.EXE");
  e2e::RunResult r =
      RunFrontEnd(dir, kHead + kTypeButton + PickTyped("m-quadbd") + kSaveButton + PickTyped("empty") + kExitButton);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  std::string file = dir.read("EMPTY.QLP");
  size_t header_end = 0;
  std::vector<std::string> lines = SplitCrLf(file, 10, &header_end);
  ASSERT_EQ(lines.size(), 10u);
  EXPECT_EQ(lines[0] + "|" + lines[1] + "|" + lines[2], "EMPTY|M-QUADBD|1/5/1993");
  EXPECT_TRUE(file.substr(header_end) == std::string(kAreaBytes, '\0'));
}

// A file that the reading rules reject is reported as damaged, and nothing
// of the picture state (nor the area, nor the palette) changes.
TEST(PictureFiles, DamagedFileChangesNothing) {
  const std::string pixels(kAreaBytes, '\x01');
  const std::string cases[] = {
      Header("BAD", "48x") + pixels,            // a bad Detail
      WithXStart("-2,5") + pixels,              // a comma in a real
      WithXStart("1E5000") + pixels,            // a real too large for the state
      WithXStart("2E38") + pixels,              // just above the largest real
      WithXStart("1.5" + std::string(40, '0') + "X") + pixels,  // bad after 32 characters
  };
  Probe fresh;
  {
    e2e::Scratch dir("picture-fresh");
    fresh = RunProbe(dir, "load", kPickerCancel);
  }
  for (const std::string& content : cases) {
    e2e::Scratch dir("picture-damaged");
    dir.write("BAD.QLP", content);
    Probe p = RunProbe(dir, "load", PickTyped("bad"));
    ASSERT_EQ(p.run.exit_code, 0) << content.substr(0, 80) << p.run.err << p.run.out;
    for (const char* field : kStateFields) EXPECT_EQ(p.out[field], fresh.out[field]) << field;
    EXPECT_EQ(p.out["palette"], fresh.out["palette"]);
    EXPECT_EQ(p.out["registers"], fresh.out["registers"]);
    EXPECT_TRUE(p.area == fresh.area) << content.substr(0, 80);
    EXPECT_EQ(dir.read("BAD.QLP"), content);
  }
}

// The real front end with such a file: "ERROR:" / "BAD.QLP is damaged." for
// 2000 ms over the made picture, then the screen, panel included, is as it
// was before LOAD.
TEST(PictureFilesFrontEnd, DamagedFileIsReportedAndTheScreenStays) {
  e2e::Scratch dir("load-damaged");
  dir.copy_in("M-QUADBD.EXE");
  dir.write("BAD.QLP", WithXStart("1E5000") + std::string(kAreaBytes, '\x01'));
  const std::string make = kTypeButton + PickTyped("m-quadbd") + kMakeButton + "wait 2000\n";
  AroundCommand a = RunAroundCommand(dir, kHead + make, kLoadButton + PickTyped("bad"));
  ASSERT_EQ(a.run.exit_code, 0) << a.run.err << a.run.out;
  ASSERT_TRUE(a.ok());
  EXPECT_EQ(MessageMismatches(a.during, "ERROR:", "BAD.QLP is damaged."), 0);
  EXPECT_EQ(Differences(a.before, a.after, 0, 27, 639, 349), 0);  // all but the clock
}

// SAVE that cannot write the whole file (a read-only old file, a full disk,
// the end marker as name) creates or replaces nothing: the old file
// stays byte for byte, no temporary file is left, "ERROR:" and the name with
// "not saved." show, and afterwards the screen (panel: name and date) is as
// before. An empty name (ESC in the name field) is a cancel: no message.
TEST(PictureFilesFrontEnd, FailedSaveLeavesTheOldFileAndTheScreen) {
  struct Case {
    const char* what;
    std::string choose;  // the picker's steps, ENTER included
    bool read_only;
    bool disk_full;
    std::string message;  // "" for none
  };
  const Case cases[] = {
      {"read-only old file", PickTyped("old"), true, false, "OLD.QLP not saved."},
      {"full disk over an old file", PickTyped("old"), false, true, "OLD.QLP not saved."},
      {"full disk, a new name: no empty file is left", PickTyped("new"), false, true, "NEW.QLP not saved."},
      {"a click past the last name: the end marker", PickerLine(2) + kPickerEnter, false, false,
       "\xFF.QLP not saved."},
      {"empty name (ESC)", kPickerNameField + "key ESC\n" + kPickerEnter, false, false, ""},
  };
  const std::string old_file = Header("OLD", "48") + std::string(kAreaBytes, '\x07');
  const std::string make = kTypeButton + PickTyped("m-quadbd") + kMakeButton + "wait 2000\n";
  for (const Case& c : cases) {
    e2e::Scratch dir("save-failed");
    dir.copy_in("M-QUADBD.EXE");
    dir.write("OLD.QLP", old_file);
    if (c.read_only) {
      ASSERT_EQ(chmod(dir.path("OLD.QLP").c_str(), 0444), 0);
    }
    // TYPE stamps the 4th; a SAVE on the 5th that failed must not keep its date.
    AroundCommand a = RunAroundCommand(
        dir, "date 1993-01-04\n" + kHead.substr(kHead.find('\n') + 1) + make,
        "date 1993-01-05\n" + std::string(c.disk_full ? "diskfull on\n" : "") + kSaveButton + c.choose);
    ASSERT_EQ(a.run.exit_code, 0) << c.what << a.run.err << a.run.out;
    ASSERT_TRUE(a.ok()) << c.what;
    if (c.message.empty()) {
      EXPECT_EQ(Differences(a.before, a.during, 0, 27, 639, 349), 0) << c.what;
    } else {
      EXPECT_EQ(MessageMismatches(a.during, "ERROR:", c.message), 0) << c.what;
    }
    EXPECT_EQ(Differences(a.before, a.after, 0, 27, 639, 349), 0) << c.what;
    EXPECT_EQ(PanelMismatches(a.after, 14, "Date ----- 1/4/1993"), 0) << c.what;
    EXPECT_EQ(dir.read("OLD.QLP"), old_file) << c.what;
    EXPECT_TRUE(dir.hidden_names().empty()) << c.what;
    int qlp = 0;
    for (const std::string& n : dir.names()) qlp += e2e::upper(n).find(".QLP") != std::string::npos;
    EXPECT_EQ(qlp, 1) << c.what;
  }
}

// The whole road: MAKE draws, SAVE stores; TYPE clears the area, LOAD puts
// the picture and the panel back as they were after SAVE.
TEST(PictureFilesFrontEnd, MadePictureSavedAndLoadedBack) {
  e2e::Scratch dir("picture-road");
  dir.copy_in("M-QUADBD.EXE");
  std::string script = kHead + kTypeButton + PickTyped("m-quadbd") + kMakeButton + "wait 2000\n" +
                       kSaveButton + PickTyped("road") + "wait 500\n" + Dump(dir, "saved.pgm") +
                       kTypeButton + PickTyped("m-quadbd") + "wait 300\n" + Dump(dir, "cleared.pgm") +
                       kLoadButton + kPickFirst + "wait 500\n" + Dump(dir, "loaded.pgm") + kExitButton;
  e2e::RunResult r = RunFrontEnd(dir, script);
  ASSERT_EQ(r.exit_code, 0) << r.err << r.out;
  e2e::Screen saved = e2e::read_pgm(dir.path("saved.pgm"));
  e2e::Screen cleared = e2e::read_pgm(dir.path("cleared.pgm"));
  e2e::Screen loaded = e2e::read_pgm(dir.path("loaded.pgm"));
  ASSERT_TRUE(saved.ok() && cleared.ok() && loaded.ok());
  EXPECT_EQ(PanelMismatches(saved, 13, "File ----- ROAD"), 0);
  EXPECT_EQ(PanelMismatches(cleared, 13, "File ----- NEW"), 0);
  EXPECT_GT(Differences(saved, cleared, 240, 35, 630, 325), 1000);  // a picture was there
  EXPECT_EQ(Differences(saved, loaded, 240, 35, 630, 325), 0);
  EXPECT_EQ(Differences(saved, loaded, 15, 165, 190, 325), 0);  // the info panel
  ASSERT_TRUE(dir.exists("ROAD.QLP"));
  std::string file = dir.read("ROAD.QLP");
  size_t header_end = 0;
  std::vector<std::string> lines = SplitCrLf(file, 10, &header_end);
  ASSERT_EQ(lines.size(), 10u);
  EXPECT_EQ(lines[0] + "|" + lines[1] + "|" + lines[3] + "|" + lines[9],
            "ROAD|M-QUADBD|-5.00000000000000E+0000|48");
  EXPECT_EQ(file.size(), header_end + kAreaBytes);
  // The pixels are the drawing area as the screen showed it.
  int wrong = 0;
  for (int y = 0; y < kAreaHeight; ++y)
    for (int x = 0; x < kAreaWidth; ++x)
      wrong += static_cast<uint8_t>(file[header_end + y * kAreaWidth + x]) != saved.at(240 + x, 35 + y);
  EXPECT_EQ(wrong, 0);
}

}  // namespace

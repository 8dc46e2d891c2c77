// DOS files of the current directory: name resolution without regard to case,
// read-only files, handles, a full disk, and directory search by mask.
#include "platform/dos_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "platform/machine.h"
#include "tests/support/e2e.h"
#include "tests/support/in_scratch.h"
#include "tests/support/test_machine.h"

namespace {

using vpc::DosAccess;
using vpc::DosHandle;

// Each test runs inside its own empty scratch folder as the current directory.
class DosFile : public ::testing::Test {
 protected:
  // The current directory is the scratch folder for as long as the fixture lives, so the bare
  // names the tests hand to the DOS calls and the host names checked through scratch_ meet in the
  // same folder.
  DosFile() : scratch_("dosfile"), cwd_(scratch_.dir()) {}

  void write(const std::string& name, const std::string& content) { scratch_.write(name, content); }
  std::string read(const std::string& name) { return scratch_.read(name); }
  bool exists(const std::string& name) { return scratch_.exists(name); }
  void make_dir(const std::string& name) { std::filesystem::create_directory(scratch_.path(name)); }
  // ASSERT_EQ returns from the enclosing function only, which is why this helper has to return
  // void. A failed chmod marks the test as failed, but the test body still runs on.
  void make_read_only(const std::string& name) { ASSERT_EQ(chmod(scratch_.path(name).c_str(), 0444), 0); }

  // The host names in the folder, to see that nothing was created by mistake.
  std::set<std::string> host_names() {
    // As a set the names compare without regard to the order in which the folder yields them.
    std::vector<std::string> names = scratch_.names();
    return {names.begin(), names.end()};
  }

  // Reads a whole file through the DOS service.
  std::string dos_read_all(const std::string& name) {
    // The open is checked with EXPECT, so a failure still runs on into the loop below with h at
    // -1.
    DosHandle h = -1;
    EXPECT_EQ(vpc::dos_open(name, DosAccess::Read, &h), vpc::kDosOk) << name;
    std::string out;
    // The buffer is small on purpose: a file of seven bytes or more needs several reads, which
    // shows that the handle keeps its position between calls.
    char buf[7];
    uint32_t done = 0;
    // A short count ends the loop. When the length is a multiple of seven, one more read returning
    // 0 is needed: "-5\r\n5\r\n" has exactly seven bytes, so it takes a full read and then an
    // empty one.
    do {
      EXPECT_EQ(vpc::dos_read(h, buf, sizeof buf, &done), vpc::kDosOk);
      out.append(buf, done);
    } while (done == sizeof buf);
    EXPECT_EQ(vpc::dos_close(h), vpc::kDosOk);
    return out;
  }

  // One search result. The defaulted comparison lets whole listings be checked at once, with name,
  // attributes and size all having to agree.
  struct Listed {
    std::string name;
    uint8_t attributes;
    uint32_t size;
    bool operator==(const Listed&) const = default;
  };
  // The whole listing of a search; also checks that the end stays the end.
  std::vector<Listed> list(const std::string& mask, uint8_t attributes) {
    std::vector<Listed> out;
    vpc::DosSearch s;
    // With no match the first call already returns kDosNoMoreFiles and the loop is skipped. A mask
    // that is refused as a path returns another code and fails the check after the loop, so such
    // masks have to be tested on dos_find_first directly.
    int rc = vpc::dos_find_first(mask, attributes, &s);
    while (rc == vpc::kDosOk) {
      out.push_back({s.name, s.found_attributes, s.size});
      rc = vpc::dos_find_next(&s);
    }
    EXPECT_EQ(rc, vpc::kDosNoMoreFiles) << mask;
    EXPECT_EQ(vpc::dos_find_next(&s), vpc::kDosNoMoreFiles) << mask;
    return out;
  }
  // Goes through list(), so the checks on how the search ends apply here as well; the order of the
  // results is kept.
  std::vector<std::string> names(const std::string& mask, uint8_t attributes) {
    std::vector<std::string> out;
    for (const Listed& l : list(mask, attributes)) out.push_back(l.name);
    return out;
  }

  // scratch_ has to stay declared before cwd_: members are built in the order of declaration, and
  // cwd_ is built from scratch_.dir(). They are destroyed in reverse, cwd_ first.
  e2e::Scratch scratch_;
  in_scratch::CurrentDir cwd_;
};

TEST_F(DosFile, NameReachesTheFileWhateverItsCase) {
  write("Fractal.dat", "-5\r\n5\r\n");
  EXPECT_EQ(dos_read_all("fractal.dat"), "-5\r\n5\r\n");
  EXPECT_EQ(dos_read_all("FRACTAL.DAT"), "-5\r\n5\r\n");

  std::string host;
  // The result is the spelling found on the host, not the one asked for and not an upper-case
  // form.
  ASSERT_TRUE(vpc::dos_resolve("fRaCtAl.DaT", &host));
  EXPECT_EQ(host, "Fractal.dat");
  // A name not there yet resolves to the upper-case form it is created under.
  ASSERT_TRUE(vpc::dos_resolve("new.qlp", &host));
  EXPECT_EQ(host, "NEW.QLP");
  ASSERT_TRUE(vpc::dos_resolve("noext", &host));
  EXPECT_EQ(host, "NOEXT");

  // Writing under one spelling and reading under another is the same file.
  DosHandle h = -1;
  // Creating over an existing file empties it and keeps its host spelling. A second file
  // FRACTAL.DAT beside Fractal.dat would show up in the set below.
  ASSERT_EQ(vpc::dos_create("FRACTAL.DAT", &h), vpc::kDosOk);
  uint32_t done = 0;
  ASSERT_EQ(vpc::dos_write(h, "48\r\n", 4, &done), vpc::kDosOk);
  EXPECT_EQ(done, 4u);
  ASSERT_EQ(vpc::dos_close(h), vpc::kDosOk);
  EXPECT_EQ(host_names(), (std::set<std::string>{"Fractal.dat"}));
  EXPECT_EQ(dos_read_all("fractal.dat"), "48\r\n");
}

// The three files are distinct only on a host file system that tells case apart. Which of them is
// picked is left open; the test demands that each spelling leads to the same one.
TEST_F(DosFile, SpellingsThatDifferOnlyInCaseAllReachOneFile) {
  write("abc.txt", "lower");
  write("Abc.txt", "mixed");
  write("ABC.TXT", "upper");
  std::string first;
  ASSERT_TRUE(vpc::dos_resolve("abc.txt", &first));
  for (const char* spelling : {"ABC.TXT", "Abc.Txt", "aBC.tXT"}) {
    std::string host;
    ASSERT_TRUE(vpc::dos_resolve(spelling, &host));
    EXPECT_EQ(host, first) << spelling;
  }
  // The contents differ from file to file, so this shows that opening a file picks the same one as
  // dos_resolve.
  EXPECT_EQ(dos_read_all("abc.TXT"), read(first));
  // The listing names the file once.
  EXPECT_EQ(names("*.TXT", 0x3F), (std::vector<std::string>{"ABC.TXT"}));
}

TEST_F(DosFile, NamesOutsideTheDirectoryOrNot83NameNoFile) {
  // Host entries that such names might wrongly reach.
  make_dir("sub");
  write("sub/a.txt", "inner");
  write("toolongname.exe", "long");
  write("a.b.c", "dots");
  write("a.long", "ext");
  write("with space", "blank");
  // Taken after the setup and before the calls, so any entry added or removed by a refused name
  // shows up as a difference.
  const std::set<std::string> before = host_names();

  struct Case {
    const char* name;
    bool leaves;  // a path: "path not found" on open too
  };
  const Case cases[] = {
      {"sub/a.txt", true}, {"sub\\a.txt", true}, {"..", true}, {"../a.txt", true},
      {"./a.txt", true},   {"c:a.txt", true},    {"", false},   {".", false},
      {".txt", false},     {"toolongname.exe", false}, {"a.b.c", false}, {"a.long", false},
      {"with space", false}, {"a*.txt", false},  {"a?.txt", false}, {"a+b.txt", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(vpc::dos_valid_name(c.name));
    std::string host = "unchanged";
    EXPECT_FALSE(vpc::dos_resolve(c.name, &host));
    DosHandle h = -1;
    int rc = vpc::dos_open(c.name, DosAccess::ReadWrite, &h);
    // A separator, a drive prefix or ".." makes the name a path and gives "path not found". Names
    // that are merely malformed, among them the empty one and ".", give "file not found".
    if (c.leaves) {
      EXPECT_EQ(rc, vpc::kDosPathNotFound);
    } else {
      EXPECT_EQ(rc, vpc::kDosFileNotFound);
    }
    EXPECT_EQ(vpc::dos_open(c.name, DosAccess::Read, &h), rc);
    // Unlike open, create answers "path not found" for both kinds of bad name.
    EXPECT_EQ(vpc::dos_create(c.name, &h), vpc::kDosPathNotFound);
    // Only the failure is fixed here, not which error code comes back.
    EXPECT_NE(vpc::dos_delete(c.name), vpc::kDosOk);
  }
  // Nothing was created, truncated or deleted.
  EXPECT_EQ(host_names(), before);
  // Equal names do not prove equal contents, since a truncated file keeps its name; hence the
  // reads.
  EXPECT_EQ(read("sub/a.txt"), "inner");
  EXPECT_EQ(read("toolongname.exe"), "long");
  EXPECT_EQ(read("a.b.c"), "dots");
}

TEST_F(DosFile, ValidNames) {
  // The list covers the edges of 8.3: a base of one character, bases of exactly eight such as
  // "!#$%&'()", an extension of one, a trailing dot, and a byte above 0x7F.
  for (const char* name : {"A", "ABCDEFGH.XYZ", "a-quadbd.exe", "x.y", "A.", "096.LUM", "!#$%&'()",
                           "-@^_`{}~.~", "\xff.QLP"}) {
    EXPECT_TRUE(vpc::dos_valid_name(name)) << name;
  }
  // A trailing dot means no extension, as on DOS.
  std::string host;
  ASSERT_TRUE(vpc::dos_resolve("abc.", &host));
  EXPECT_EQ(host, "ABC");
}

TEST_F(DosFile, ReadOnlyFileRefusesWritingEvenForRoot) {
  write("Locked.qlp", "keep me");
  make_read_only("Locked.qlp");
  DosHandle h = -1;
  // For root, Linux ignores the mode bits when it opens a file for writing, so a plain host open
  // would succeed here. The refusal has to rest on the file's permission bits themselves.
  EXPECT_EQ(vpc::dos_open("LOCKED.QLP", DosAccess::ReadWrite, &h), vpc::kDosAccessDenied);
  EXPECT_EQ(vpc::dos_open("LOCKED.QLP", DosAccess::Write, &h), vpc::kDosAccessDenied);
  EXPECT_EQ(vpc::dos_create("locked.qlp", &h), vpc::kDosAccessDenied);
  EXPECT_EQ(vpc::dos_delete("locked.QLP"), vpc::kDosAccessDenied);
  EXPECT_EQ(read("Locked.qlp"), "keep me");
  EXPECT_EQ(dos_read_all("locked.qlp"), "keep me");
  // Read-only files are listed even when the search asks for attribute 0. The 7 is the length of
  // "keep me".
  EXPECT_EQ(list("LOCKED.QLP", 0), (std::vector<Listed>{{"LOCKED.QLP", vpc::kDosAttrReadOnly, 7}}));
}

// Linux will not open a running program for writing; the file test of TYPE
// must still find an engine that another front end is running.
TEST_F(DosFile, RunningProgramFileCanBeOpenedForReadAndWrite) {
  std::filesystem::copy_file("/bin/sleep", scratch_.path("SLEEPER.EXE"));
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    // Five seconds is well beyond the 200 ms pause, so the program is still running when its file
    // is opened.
    execl(scratch_.path("SLEEPER.EXE").c_str(), "SLEEPER.EXE", "5", static_cast<char*>(nullptr));
    // Reached only if execl fails. _exit ends the child at once; returning would carry on with the
    // test in a second process, and exit would flush buffers copied from the parent.
    _exit(127);
  }
  usleep(200 * 1000);  // let the exec happen
  DosHandle h = -1;
  // EXPECT and not ASSERT: a failure must not return early, or the child would be neither killed
  // nor waited for.
  EXPECT_EQ(vpc::dos_open("sleeper.exe", DosAccess::ReadWrite, &h), vpc::kDosOk);
  if (h >= 0) {
    EXPECT_EQ(vpc::dos_close(h), vpc::kDosOk);
  }
  kill(pid, SIGKILL);
  // Collects the killed child so that it does not remain as a zombie.
  waitpid(pid, nullptr, 0);
}

TEST_F(DosFile, DirectoryIsNoFile) {
  make_dir("Pics.Dir");
  DosHandle h = -1;
  // The name does resolve, whatever its case, so the answer is "access denied" and not "file not
  // found".
  EXPECT_EQ(vpc::dos_open("PICS.DIR", DosAccess::Read, &h), vpc::kDosAccessDenied);
  EXPECT_EQ(vpc::dos_open("pics.dir", DosAccess::ReadWrite, &h), vpc::kDosAccessDenied);
  EXPECT_EQ(vpc::dos_create("pics.dir", &h), vpc::kDosAccessDenied);
  EXPECT_EQ(vpc::dos_delete("PICS.DIR"), vpc::kDosAccessDenied);
  EXPECT_TRUE(std::filesystem::is_directory("Pics.Dir"));
}

TEST_F(DosFile, CreateTruncatesOrMakesUpperCaseFile) {
  write("Data.Bin", "old contents");
  DosHandle h = -1;
  ASSERT_EQ(vpc::dos_create("DATA.BIN", &h), vpc::kDosOk);
  ASSERT_EQ(vpc::dos_close(h), vpc::kDosOk);
  EXPECT_EQ(read("Data.Bin"), "");

  ASSERT_EQ(vpc::dos_create("fresh.lum", &h), vpc::kDosOk);
  ASSERT_EQ(vpc::dos_close(h), vpc::kDosOk);
  EXPECT_EQ(host_names(), (std::set<std::string>{"Data.Bin", "FRESH.LUM"}));

  // A created file is open for reading too.
  ASSERT_EQ(vpc::dos_create("rw.dat", &h), vpc::kDosOk);
  uint32_t done = 0;
  ASSERT_EQ(vpc::dos_write(h, "abc", 3, &done), vpc::kDosOk);
  char buf[4];
  // Reading and writing share one position. After three bytes it stands at the end, so the read
  // succeeds with a count of 0.
  EXPECT_EQ(vpc::dos_read(h, buf, sizeof buf, &done), vpc::kDosOk);
  EXPECT_EQ(done, 0u);  // at the end of what was written
  ASSERT_EQ(vpc::dos_close(h), vpc::kDosOk);
}

TEST_F(DosFile, DeleteRemovesFileOrReportsItMissing) {
  write("Marker.lum", "");
  EXPECT_EQ(vpc::dos_delete("MARKER.LUM"), vpc::kDosOk);
  EXPECT_FALSE(exists("Marker.lum"));
  EXPECT_EQ(vpc::dos_delete("MARKER.LUM"), vpc::kDosFileNotFound);
  DosHandle h = -1;
  EXPECT_EQ(vpc::dos_open("MARKER.LUM", DosAccess::Read, &h), vpc::kDosFileNotFound);
}

TEST_F(DosFile, HandlesAreLimitedAndChecked) {
  write("a.txt", "0123456789");
  std::vector<DosHandle> open_handles;
  // Twenty files can be open at once. The twenty-first request is refused with its own error code,
  // whether it opens or creates.
  for (int i = 0; i < 20; ++i) {
    DosHandle h = -1;
    ASSERT_EQ(vpc::dos_open("A.TXT", DosAccess::Read, &h), vpc::kDosOk) << i;
    open_handles.push_back(h);
  }
  EXPECT_EQ(std::set<DosHandle>(open_handles.begin(), open_handles.end()).size(), 20u);
  DosHandle extra = -1;
  EXPECT_EQ(vpc::dos_open("A.TXT", DosAccess::Read, &extra), vpc::kDosTooManyOpenFiles);
  EXPECT_EQ(vpc::dos_create("B.TXT", &extra), vpc::kDosTooManyOpenFiles);
  // The limit has to be checked before the host file is made, or a refused create would leave an
  // empty B.TXT behind.
  EXPECT_FALSE(exists("B.TXT"));

  // Each handle has its own position.
  char buf[4];
  uint32_t done = 0;
  ASSERT_EQ(vpc::dos_read(open_handles[0], buf, 4, &done), vpc::kDosOk);
  ASSERT_EQ(vpc::dos_read(open_handles[1], buf, 2, &done), vpc::kDosOk);
  // The first handle has already read four bytes, yet the second still starts at the beginning of
  // the file.
  EXPECT_EQ(std::string(buf, 2), "01");

  for (DosHandle h : open_handles) ASSERT_EQ(vpc::dos_close(h), vpc::kDosOk);
  EXPECT_EQ(vpc::dos_close(open_handles[0]), vpc::kDosInvalidHandle);
  // Every handle opened above is closed by now, so none of these numbers can be in use. They cover
  // negative, low and far too large values, which must be turned away and not used as an index.
  for (DosHandle bad : {-1, 0, 1, 4, 25, 1000}) {
    EXPECT_EQ(vpc::dos_read(bad, buf, 1, &done), vpc::kDosInvalidHandle) << bad;
    EXPECT_EQ(vpc::dos_write(bad, buf, 1, &done), vpc::kDosInvalidHandle) << bad;
    EXPECT_EQ(vpc::dos_close(bad), vpc::kDosInvalidHandle) << bad;
  }

  // A handle only does what it was opened for.
  DosHandle r = -1, w = -1;
  ASSERT_EQ(vpc::dos_open("a.txt", DosAccess::Read, &r), vpc::kDosOk);
  ASSERT_EQ(vpc::dos_open("a.txt", DosAccess::Write, &w), vpc::kDosOk);
  EXPECT_EQ(vpc::dos_write(r, "x", 1, &done), vpc::kDosAccessDenied);
  EXPECT_EQ(vpc::dos_read(w, buf, 1, &done), vpc::kDosAccessDenied);
  // Opening for writing does not truncate; writing overwrites in place.
  ASSERT_EQ(vpc::dos_write(w, "AB", 2, &done), vpc::kDosOk);
  ASSERT_EQ(vpc::dos_close(w), vpc::kDosOk);
  ASSERT_EQ(vpc::dos_close(r), vpc::kDosOk);
  // "AB" replaced "01" and the other eight digits stayed.
  EXPECT_EQ(read("a.txt"), "AB23456789");
}

TEST_F(DosFile, ReadAtTheEndGivesShortCount) {
  write("short.dat", "abc");
  DosHandle h = -1;
  ASSERT_EQ(vpc::dos_open("SHORT.DAT", DosAccess::Read, &h), vpc::kDosOk);
  char buf[10];
  // Starts at a value the call cannot return for this buffer, so the check below proves that the
  // count was stored.
  uint32_t done = 99;
  EXPECT_EQ(vpc::dos_read(h, buf, sizeof buf, &done), vpc::kDosOk);
  EXPECT_EQ(done, 3u);
  // The end of the file is not an error: the code stays kDosOk and only the count tells. The loop
  // in dos_read_all relies on this.
  EXPECT_EQ(vpc::dos_read(h, buf, sizeof buf, &done), vpc::kDosOk);
  EXPECT_EQ(done, 0u);
  ASSERT_EQ(vpc::dos_close(h), vpc::kDosOk);
}

TEST_F(DosFile, FullDiskMakesWritesShort) {
  vpc::Machine* m = test_machine::machine_ptr();
  ASSERT_NE(m, nullptr);
  DosHandle h = -1;
  ASSERT_EQ(vpc::dos_create("FULL.QLP", &h), vpc::kDosOk);
  uint32_t done = 99;
  ASSERT_EQ(vpc::dos_write(h, "head", 4, &done), vpc::kDosOk);
  EXPECT_EQ(done, 4u);
  {
    // The lock is held for the assignment alone; its block closes before the next DOS call.
    vpc::MachineLock lock;
    m->disk_full = 1;
  }
  done = 99;
  // A full disk is no error code either: the write returns kDosOk with a count of 0, so a caller
  // has to compare the count with what it asked for.
  EXPECT_EQ(vpc::dos_write(h, "pixels", 6, &done), vpc::kDosOk);
  EXPECT_EQ(done, 0u);
  {
    vpc::MachineLock lock;
    m->disk_full = 0;
  }
  ASSERT_EQ(vpc::dos_write(h, "tail", 4, &done), vpc::kDosOk);
  EXPECT_EQ(done, 4u);
  ASSERT_EQ(vpc::dos_close(h), vpc::kDosOk);
  // The refused write left the position at 4, so "tail" follows "head" directly, with no gap and
  // no part of "pixels".
  EXPECT_EQ(read("FULL.QLP"), "headtail");
}

// Works on strings alone, so it needs no scratch folder and does without the fixture.
TEST(DosNameMatches, Masks) {
  struct Case {
    const char* name;
    const char* mask;
    bool matches;
  };
  const Case cases[] = {
      {"M-QUADBD.EXE", "?-??????.EXE", true},
      {"A-.EXE", "?-??????.EXE", true},
      {"j-lmbdcy.exe", "?-??????.EXE", true},
      {"AB.EXE", "?-??????.EXE", false},
      {"ABCDEFGHI.EXE", "?-??????.EXE", false},
      {"M-QUADBD.COM", "?-??????.EXE", false},
      {"-.EXE", "?-??????.EXE", false},
      {"M-QUADBD", "?-??????.EXE", false},
      {"PIC.QLP", "*.QLP", true},
      {"ABCDEFGH.QLP", "*.qlp", true},
      {"PIC.QL", "*.QLP", false},
      {"PIC.QLPX", "*.QLP", false},
      {"PIC", "*.QLP", false},
      {"096.LUM", "*.LUM", true},
      {"PIC.QLP", "*.*", true},
      {"PIC", "*.*", true},
      {"PIC", "*", true},
      {"PIC.QLP", "*", false},     // no extension in the mask: names without one only
      {"ABC.TXT", "A*Z.TXT", true},  // what follows '*' in a part is ignored
      {"A.TXT", "A?.T?T", true},
      {"AB.TXT", "A?.T?T", true},
      {"ABC.TXT", "A?.T?T", false},
      {"FRACTAL.DAT", "fractal.dat", true},
      {"FRACTAL.DAT", "FRACTAL", false},
      {"a.b.c", "*.*", false},
      {"toolongname.exe", "*.*", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(vpc::dos_name_matches(c.name, c.mask), c.matches) << c.name << " vs " << c.mask;
  }
}

TEST_F(DosFile, ListingByMask) {
  // The five bytes return as the size in the first listing below.
  write("m-quadbd.exe", "12345");
  write("A-.EXE", "");
  write("ab.exe", "");
  write("toolongname.exe", "");
  write("q-toolong.exe", "");  // base of nine characters
  write("a.b.c", "");
  write("x-notexe.com", "");
  write("Pic1.qlp", "");
  write("PIC2.QLP", "");
  write("pic3.qlpx", "");
  // A folder whose name fits the program mask, to show that the attributes decide whether it is
  // listed.
  make_dir("z-subdir.exe");
  make_dir("folder");

  // The results come in name order and upper case, although m-quadbd.exe was made first. The
  // vectors are compared in order, so the sorting is part of the check.
  EXPECT_EQ(list("?-??????.EXE", 0x3F),
            (std::vector<Listed>{{"A-.EXE", 0, 0},
                                 {"M-QUADBD.EXE", 0, 5},
                                 {"Z-SUBDIR.EXE", vpc::kDosAttrDirectory, 0}}));
  // Attribute 0: plain files only.
  EXPECT_EQ(names("?-??????.EXE", 0), (std::vector<std::string>{"A-.EXE", "M-QUADBD.EXE"}));
  EXPECT_EQ(names("*.QLP", 0x3F), (std::vector<std::string>{"PIC1.QLP", "PIC2.QLP"}));
  // A mask without an extension takes only names without one, and the folder is the only such
  // entry.
  EXPECT_EQ(names("*", 0x3F), (std::vector<std::string>{"FOLDER"}));
  // Four files are missing here because their names are not 8.3: toolongname.exe, q-toolong.exe,
  // a.b.c and pic3.qlpx.
  EXPECT_EQ(names("*.*", 0x3F),
            (std::vector<std::string>{"A-.EXE", "AB.EXE", "FOLDER", "M-QUADBD.EXE", "PIC1.QLP",
                                      "PIC2.QLP", "X-NOTEXE.COM", "Z-SUBDIR.EXE"}));
  EXPECT_TRUE(list("*.PAL", 0x3F).empty());
}

TEST_F(DosFile, SearchEndsAndRefusesPaths) {
  vpc::DosSearch s;
  EXPECT_EQ(vpc::dos_find_first("*.*", 0x3F, &s), vpc::kDosNoMoreFiles);  // "." and ".." are not listed
  make_dir("sub");
  write("sub/INNER.QLP", "");
  EXPECT_EQ(vpc::dos_find_first("sub/*.QLP", 0x3F, &s), vpc::kDosPathNotFound);
  EXPECT_EQ(vpc::dos_find_first("..", 0x3F, &s), vpc::kDosPathNotFound);
  // After a refused first call the search holds no results, so going on with it reports the end.
  EXPECT_EQ(vpc::dos_find_next(&s), vpc::kDosNoMoreFiles);
  // A listing made before a file appears is not changed by it.
  write("ONE.QLP", "");
  ASSERT_EQ(vpc::dos_find_first("*.QLP", 0, &s), vpc::kDosOk);
  EXPECT_EQ(s.name, "ONE.QLP");
  write("TWO.QLP", "");
  EXPECT_EQ(vpc::dos_find_next(&s), vpc::kDosNoMoreFiles);
}

}  // namespace

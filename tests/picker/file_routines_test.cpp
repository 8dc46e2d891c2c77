// FileExists, CreateEmptyFile and DeleteFileIfPresent on real files of a
// scratch folder (made the current directory for each test).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "frontend/file_picker.h"
#include "tests/support/e2e.h"
#include "tests/support/in_scratch.h"

namespace fs = std::filesystem;

namespace {

class FileRoutines : public ::testing::Test {
 protected:
  FileRoutines() : scratch_("file-routines"), cwd_(scratch_.dir()) {}

  void MakeReadOnly(const std::string& name) {
    fs::permissions(scratch_.path(name), fs::perms::owner_write | fs::perms::group_write |
                                             fs::perms::others_write,
                    fs::perm_options::remove);
  }

  e2e::Scratch scratch_;
  in_scratch::CurrentDir cwd_;
};

TEST_F(FileRoutines, FileExistsOnlyForFilesOpenForReadingAndWriting) {
  scratch_.write("PLAIN.QLP", "x");
  scratch_.write("lower.pal", "x");
  scratch_.write("LOCKED.EXE", "x");
  MakeReadOnly("LOCKED.EXE");
  fs::create_directory(scratch_.path("SUBDIR.QLP"));
  struct Case {
    const char* name;
    bool exists;
  };
  const Case cases[] = {
      {"PLAIN.QLP", true},   {"plain.qlp", true},    {"LOWER.PAL", true},
      {"LOCKED.EXE", false},  // read-only, also for root
      {"SUBDIR.QLP", false}, {"MISSING.QLP", false}, {"", false},
      {"../PLAIN.QLP", false},
  };
  for (const Case& c : cases) EXPECT_EQ(file_picker::FileExists(c.name), c.exists) << c.name;
}

// CreateEmptyFile makes a file only where no entry of that name exists; a
// user's file (any case, read-only or not), a folder or a name DOS cannot
// create is left alone and skipped.
TEST_F(FileRoutines, CreateEmptyFileNeverTouchesAnExistingEntry) {
  scratch_.write("Old.lum", "some content");
  scratch_.write("LOCKED.LUM", "locked");
  MakeReadOnly("LOCKED.LUM");
  fs::create_directory(scratch_.path("DIR.LUM"));
  for (const char* name : {"OLD.LUM", "LOCKED.LUM", "DIR.LUM", "NEW.LUM", "\xFF.LUM", "A*.LUM"})
    file_picker::CreateEmptyFile(name);
  EXPECT_EQ(scratch_.read("Old.lum"), "some content");
  EXPECT_EQ(scratch_.read("LOCKED.LUM"), "locked");
  EXPECT_EQ(fs::file_size(scratch_.path("NEW.LUM")), 0u);
  EXPECT_EQ(scratch_.names(), (std::vector<std::string>{"DIR.LUM", "LOCKED.LUM", "NEW.LUM", "Old.lum"}));
  for (const char* name : {"OLD.LUM", "LOCKED.LUM", "DIR.LUM", "NEW.LUM"}) file_picker::DeleteFileIfPresent(name);
}

// DeleteFileIfPresent deletes only what CreateEmptyFile made, once; a file
// the user put there under a marker's name stays.
TEST_F(FileRoutines, DeleteFileIfPresentDeletesOnlyTheFilesItMade) {
  scratch_.write("USER.LUM", "");
  file_picker::CreateEmptyFile("MADE.LUM");
  file_picker::CreateEmptyFile("USER.LUM");
  ASSERT_TRUE(scratch_.exists("MADE.LUM"));
  file_picker::DeleteFileIfPresent("USER.LUM");
  file_picker::DeleteFileIfPresent("MADE.LUM");
  EXPECT_EQ(scratch_.names(), std::vector<std::string>{"USER.LUM"});
  // Made again by someone else after it was deleted: not ours any more.
  scratch_.write("MADE.LUM", "theirs");
  file_picker::DeleteFileIfPresent("MADE.LUM");
  EXPECT_EQ(scratch_.read("MADE.LUM"), "theirs");
}

}  // namespace

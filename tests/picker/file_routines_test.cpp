// FileExists, CreateEmptyFile and DeleteFileIfPresent on real files of a
// scratch folder (made the current directory for each test).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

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

TEST_F(FileRoutines, CreateEmptyFileCutsAnExistingFile) {
  scratch_.write("OLD.LUM", "some content");
  file_picker::CreateEmptyFile("OLD.LUM");
  file_picker::CreateEmptyFile("NEW.LUM");
  EXPECT_EQ(fs::file_size(scratch_.path("OLD.LUM")), 0u);
  EXPECT_TRUE(file_picker::FileExists("NEW.LUM"));
  EXPECT_EQ(fs::file_size(scratch_.path("NEW.LUM")), 0u);
}

TEST_F(FileRoutines, DeleteFileIfPresentLeavesWhatTheTestCallsMissing) {
  scratch_.write("GONE.LUM", "");
  scratch_.write("KEPT.LUM", "");
  MakeReadOnly("KEPT.LUM");
  file_picker::DeleteFileIfPresent("gone.lum");
  file_picker::DeleteFileIfPresent("KEPT.LUM");
  file_picker::DeleteFileIfPresent("NEVER.LUM");
  EXPECT_FALSE(scratch_.exists("GONE.LUM"));
  EXPECT_TRUE(scratch_.exists("KEPT.LUM"));
}

}  // namespace

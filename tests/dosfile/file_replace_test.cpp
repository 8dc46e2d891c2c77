// Replacing a user's file: the old file stays whole until the new one is
// complete, refusals and failures leave no file behind, and a group of files
// is put in place all or none.
#include "platform/file_replace.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/machine.h"
#include "tests/support/e2e.h"
#include "tests/support/in_scratch.h"
#include "tests/support/test_machine.h"

namespace fs = std::filesystem;

namespace {

using vpc::FileReplacement;

class FileReplace : public ::testing::Test {
 protected:
  FileReplace() : scratch_("replace"), cwd_(scratch_.dir()) { test_machine::machine().disk_full = 0; }
  ~FileReplace() override { test_machine::machine().disk_full = 0; }

  int Write(FileReplacement* r, const std::string& text) {
    return vpc::replace_write(r, text.data(), static_cast<uint32_t>(text.size()));
  }
  // The whole road for one file: begin, write, finish, commit.
  int Replace(const std::string& name, const std::string& text) {
    FileReplacement r;
    int rc = vpc::replace_begin(name, &r);
    if (rc == vpc::kDosOk) Write(&r, text);
    if (rc == vpc::kDosOk) rc = vpc::replace_finish(&r);
    FileReplacement* files[] = {&r};
    if (rc == vpc::kDosOk) rc = vpc::replace_commit(files, 1);
    return rc;
  }

  e2e::Scratch scratch_;
  in_scratch::CurrentDir cwd_;
};

// The new file takes the old one's host name (any case) and its permission
// bits; a new name is created in upper case. Until the commit the old file
// is untouched, and the temporary file is hidden from DOS listings.
TEST_F(FileReplace, OldFileStaysWholeUntilTheCommit) {
  scratch_.write("Old.qlp", "old contents");
  ASSERT_EQ(chmod(scratch_.path("Old.qlp").c_str(), 0640), 0);
  FileReplacement r;
  ASSERT_EQ(vpc::replace_begin("OLD.QLP", &r), vpc::kDosOk);
  EXPECT_EQ(Write(&r, "new"), vpc::kDosOk);
  ASSERT_EQ(vpc::replace_finish(&r), vpc::kDosOk);
  EXPECT_EQ(scratch_.read("Old.qlp"), "old contents");
  ASSERT_EQ(scratch_.hidden_names().size(), 1u);
  vpc::DosSearch search;
  EXPECT_EQ(vpc::dos_find_first("*.*", 0x3F, &search), vpc::kDosOk);
  EXPECT_EQ(search.name, "OLD.QLP");
  EXPECT_EQ(vpc::dos_find_next(&search), vpc::kDosNoMoreFiles);
  FileReplacement* files[] = {&r};
  ASSERT_EQ(vpc::replace_commit(files, 1), vpc::kDosOk);
  EXPECT_EQ(scratch_.names(), std::vector<std::string>{"Old.qlp"});
  EXPECT_EQ(scratch_.read("Old.qlp"), "new");
  EXPECT_EQ(fs::status(scratch_.path("Old.qlp")).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);

  EXPECT_EQ(Replace("new.dat", "fresh"), vpc::kDosOk);
  EXPECT_EQ(scratch_.read("NEW.DAT"), "fresh");
}

// Refused as DOS refuses a create, before anything is made: a read-only
// file, a folder, names that are no printable 8.3 names.
TEST_F(FileReplace, RefusedNamesMakeNothing) {
  scratch_.write("LOCKED.QLP", "locked");
  ASSERT_EQ(chmod(scratch_.path("LOCKED.QLP").c_str(), 0444), 0);
  fs::create_directory(scratch_.path("DIR.QLP"));
  struct Case {
    std::string name;
    int error;
  };
  const Case cases[] = {{"LOCKED.QLP", vpc::kDosAccessDenied}, {"dir.qlp", vpc::kDosAccessDenied},
                        {".QLP", vpc::kDosPathNotFound},       {"\xFF.QLP", vpc::kDosPathNotFound},
                        {"A\x01.QLP", vpc::kDosPathNotFound},  {"TOOLONGNAME.QLP", vpc::kDosPathNotFound},
                        {"../X.QLP", vpc::kDosPathNotFound},   {"A*.QLP", vpc::kDosPathNotFound}};
  for (const Case& c : cases) {
    FileReplacement r;
    EXPECT_EQ(vpc::replace_begin(c.name, &r), c.error) << c.name;
    EXPECT_EQ(r.handle, -1) << c.name;
  }
  EXPECT_EQ(scratch_.names(), (std::vector<std::string>{"DIR.QLP", "LOCKED.QLP"}));
  EXPECT_EQ(scratch_.read("LOCKED.QLP"), "locked");
}

// A full disk: the write is cut short, the finish reports it, the old file
// is as it was and the temporary file is gone. Later writes do nothing.
TEST_F(FileReplace, FullDiskLeavesTheOldFile) {
  scratch_.write("OLD.QLP", "old contents");
  FileReplacement r;
  ASSERT_EQ(vpc::replace_begin("OLD.QLP", &r), vpc::kDosOk);
  EXPECT_EQ(Write(&r, "first part"), vpc::kDosOk);
  test_machine::machine().disk_full = 1;
  EXPECT_EQ(Write(&r, "second part"), vpc::kDosWriteFault);
  test_machine::machine().disk_full = 0;
  EXPECT_EQ(Write(&r, "third part"), vpc::kDosWriteFault);
  EXPECT_EQ(vpc::replace_finish(&r), vpc::kDosWriteFault);
  FileReplacement* files[] = {&r};
  EXPECT_EQ(vpc::replace_commit(files, 1), vpc::kDosWriteFault);
  EXPECT_EQ(scratch_.names(), std::vector<std::string>{"OLD.QLP"});
  EXPECT_EQ(scratch_.read("OLD.QLP"), "old contents");
}

// A group is put in place all or none: a target that became read-only after
// the start stops the commit before any rename, and a rename that fails half
// way puts back the files already renamed.
TEST_F(FileReplace, GroupIsPutInPlaceAllOrNone) {
  for (const char* how : {"second target read-only", "second rename fails"}) {
    scratch_.write("PIC.DAT", "old description");
    fs::remove(scratch_.path("PIC.PCX"));
    FileReplacement dat, pcx;
    ASSERT_EQ(vpc::replace_begin("PIC.DAT", &dat), vpc::kDosOk);
    ASSERT_EQ(vpc::replace_begin("PIC.PCX", &pcx), vpc::kDosOk);
    Write(&dat, "new description");
    Write(&pcx, "new image");
    ASSERT_EQ(vpc::replace_finish(&dat), vpc::kDosOk);
    ASSERT_EQ(vpc::replace_finish(&pcx), vpc::kDosOk);
    if (std::string(how) == "second target read-only") {
      scratch_.write("PIC.PCX", "old image");
      ASSERT_EQ(chmod(scratch_.path("PIC.PCX").c_str(), 0444), 0);
    } else {
      fs::remove(pcx.temporary);  // the image's rename can only fail
    }
    FileReplacement* files[] = {&dat, &pcx};
    EXPECT_NE(vpc::replace_commit(files, 2), vpc::kDosOk) << how;
    EXPECT_EQ(scratch_.read("PIC.DAT"), "old description") << how;
    EXPECT_TRUE(scratch_.hidden_names().empty()) << how;
    if (std::string(how) == "second target read-only") {
      EXPECT_EQ(scratch_.read("PIC.PCX"), "old image");
      ASSERT_EQ(chmod(scratch_.path("PIC.PCX").c_str(), 0644), 0);
    } else {
      EXPECT_FALSE(scratch_.exists("PIC.PCX"));
    }
  }
}

// A link is followed: the file it names is replaced beside itself, and the
// link stays a link.
TEST_F(FileReplace, LinkedFileIsReplacedWhereItLies) {
  fs::create_directory(scratch_.path("store"));
  scratch_.write("store/real.qlp", "old");
  fs::create_symlink("store/real.qlp", scratch_.path("LINKED.QLP"));
  EXPECT_EQ(Replace("linked.qlp", "new"), vpc::kDosOk);
  EXPECT_TRUE(fs::is_symlink(scratch_.path("LINKED.QLP")));
  EXPECT_EQ(scratch_.read("store/real.qlp"), "new");
  std::vector<std::string> in_store;
  for (const auto& e : fs::directory_iterator(scratch_.path("store"))) in_store.push_back(e.path().filename());
  EXPECT_EQ(in_store, std::vector<std::string>{"real.qlp"});
}

// A replacement dropped before its commit leaves nothing.
TEST_F(FileReplace, DiscardRemovesTheTemporaryFile) {
  FileReplacement r;
  ASSERT_EQ(vpc::replace_begin("NEW.QLP", &r), vpc::kDosOk);
  Write(&r, "never seen");
  vpc::replace_discard(&r);
  EXPECT_TRUE(scratch_.names().empty());
}

}  // namespace

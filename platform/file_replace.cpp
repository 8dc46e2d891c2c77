// Replacing a user's file: write a temporary file beside it, then rename it
// over the old one. See file_replace.h for the contract.
#include "platform/file_replace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

namespace vpc {

namespace {

// The folder part of a host name, with its separator ("" for a bare name).
std::string folder_of(const std::string& host) {
  size_t slash = host.rfind('/');
  return slash == std::string::npos ? std::string() : host.substr(0, slash + 1);
}

// A host name in the target's folder that is not in use and is no DOS name
// (it starts with a dot), so that neither a listing nor a user's file meets it.
std::string fresh_hidden_name(const std::string& folder, const char* kind) {
  static unsigned counter = 0;
  for (;;) {
    std::string name = folder + ".quasilum-" + std::to_string(getpid()) + "-" +
                       std::to_string(++counter) + "." + kind;
    // Taken names are passed over; any other answer ends the search, and the
    // exclusive create then reports what is wrong.
    struct stat st;
    if (lstat(name.c_str(), &st) != 0) return name;
  }
}

// Whether the target may be replaced, as DOS would let a create over it:
// absent, or a plain file with write permission (read-only even for root).
// A link is followed, so that the file it names is the one replaced.
// *mode gets the old file's permission bits; *exists whether there is one.
int check_target(std::string* target, bool* exists, mode_t* mode) {
  struct stat st;
  *exists = false;
  if (lstat(target->c_str(), &st) != 0) {
    return errno == ENOENT ? kDosOk : kDosAccessDenied;
  }
  if (S_ISLNK(st.st_mode)) {
    char* real = realpath(target->c_str(), nullptr);
    if (real == nullptr) return kDosAccessDenied;  // a dangling link names no file
    *target = real;
    std::free(real);
    if (stat(target->c_str(), &st) != 0) return kDosAccessDenied;
  }
  if (!S_ISREG(st.st_mode) || (st.st_mode & S_IWUSR) == 0) return kDosAccessDenied;
  *exists = true;
  *mode = st.st_mode & 07777;
  return kDosOk;
}

// The folder's entries are on the disk too once a rename is done.
void sync_folder(const std::string& target) {
  std::string folder = folder_of(target);
  int fd = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

int fail(FileReplacement* r, int error) {
  if (r->error == kDosOk) r->error = error;
  return r->error;
}

}  // namespace

int replace_begin(const std::string& name, FileReplacement* r) {
  *r = FileReplacement{};
  if (!dos_creatable_name(name) || !dos_resolve(name, &r->target)) return kDosPathNotFound;
  bool exists = false;
  mode_t mode = 0;
  if (int rc = check_target(&r->target, &exists, &mode); rc != kDosOk) return rc;
  std::string temporary = fresh_hidden_name(folder_of(r->target), "tmp");
  if (int rc = dos_create_host_file(temporary, &r->handle); rc != kDosOk) {
    r->handle = -1;
    return rc;
  }
  r->temporary = temporary;
  // The new file keeps the permissions of the one it replaces.
  if (exists) chmod(temporary.c_str(), mode);
  return kDosOk;
}

int replace_write(FileReplacement* r, const void* data, uint32_t size) {
  if (r->error != kDosOk) return r->error;
  if (r->handle < 0) return fail(r, kDosInvalidHandle);
  uint32_t done = 0;
  int rc = dos_write(r->handle, data, size, &done);
  if (rc != kDosOk) return fail(r, rc);
  if (done != size) return fail(r, kDosWriteFault);  // the disk is full
  return kDosOk;
}

int replace_finish(FileReplacement* r) {
  if (r->handle >= 0) {
    if (r->error == kDosOk) {
      if (int rc = dos_commit(r->handle); rc != kDosOk) fail(r, rc);
    }
    int rc = dos_close(r->handle);
    r->handle = -1;
    if (rc != kDosOk) fail(r, rc);
  } else if (r->temporary.empty()) {
    fail(r, kDosInvalidHandle);
  }
  if (r->error != kDosOk) replace_discard(r);
  return r->error;
}

int replace_commit(FileReplacement* const* files, int count) {
  auto discard_all = [&]() {
    for (int i = 0; i < count; ++i) replace_discard(files[i]);
  };
  // Every file finished, every target still one that may be replaced.
  std::vector<bool> had_old(static_cast<size_t>(count), false);
  for (int i = 0; i < count; ++i) {
    FileReplacement* r = files[i];
    mode_t mode = 0;
    bool exists = false;
    int rc = r->error;
    if (rc == kDosOk && (r->handle >= 0 || r->temporary.empty())) rc = kDosInvalidHandle;
    if (rc == kDosOk) rc = check_target(&r->target, &exists, &mode);
    if (rc != kDosOk) {
      fail(r, rc);
      discard_all();
      return rc;
    }
    had_old[static_cast<size_t>(i)] = exists;
  }
  // Before a rename that a later one may have to undo, the old file gets a
  // second (hidden) name to come back from.
  std::vector<std::string> backups(static_cast<size_t>(count));
  auto drop_backups = [&]() {
    for (const std::string& b : backups)
      if (!b.empty()) unlink(b.c_str());
  };
  for (int i = 0; i < count; ++i) {
    FileReplacement* r = files[i];
    const size_t k = static_cast<size_t>(i);
    if (i + 1 < count && had_old[k]) {
      std::string backup = fresh_hidden_name(folder_of(r->target), "old");
      if (link(r->target.c_str(), backup.c_str()) == 0) backups[k] = backup;
    }
    if (rename(r->temporary.c_str(), r->target.c_str()) != 0) {
      int rc = fail(r, kDosAccessDenied);
      for (int j = i - 1; j >= 0; --j) {
        const size_t m = static_cast<size_t>(j);
        if (!backups[m].empty()) {
          if (rename(backups[m].c_str(), files[j]->target.c_str()) == 0) backups[m].clear();
        } else if (!had_old[m]) {
          unlink(files[j]->target.c_str());
        }
      }
      drop_backups();
      discard_all();
      return rc;
    }
    r->temporary.clear();
  }
  drop_backups();
  for (int i = 0; i < count; ++i) sync_folder(files[i]->target);
  return kDosOk;
}

void replace_discard(FileReplacement* r) {
  if (r->handle >= 0) {
    dos_close(r->handle);
    r->handle = -1;
  }
  if (!r->temporary.empty()) {
    unlink(r->temporary.c_str());
    r->temporary.clear();
  }
}

}  // namespace vpc

// DOS-style files of the current directory on a host file system.
//
// DOS names are 8.3 names without regard to case; the host directory may hold
// any names in any case. A DOS name reaches the host entry whose name, read as
// an 8.3 name and upper-cased, is the same; when several host entries differ
// only in case, the one first in byte order wins, so every program that names
// the file in any spelling reaches the same one. Host entries whose names are
// not 8.3 names do not exist for DOS. Handles are small numbers from 5 up
// (0 to 4 are the standard devices on DOS), mapped to host descriptors.
#include "platform/dos_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>

#include "platform/machine.h"

namespace vpc {

namespace {

constexpr int kFirstHandle = 5;
constexpr int kMaxOpenFiles = 20;
constexpr size_t kBaseLength = 8;
constexpr size_t kExtLength = 3;

struct OpenFile {
  int fd = -1;
  DosAccess access = DosAccess::Read;
};

OpenFile g_files[kMaxOpenFiles];

// How a name given by a program stands to the current directory.
enum class NameKind { Valid, LeavesDirectory, Invalid };

char upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

std::string upper(const std::string& s) {
  std::string out = s;
  for (char& c : out) c = upper(c);
  return out;
}

// Characters DOS accepts in a file name: letters, digits, a few marks, and
// every code from 128 up.
bool legal_char(char ch) {
  unsigned char c = static_cast<unsigned char>(ch);
  if (c >= 0x80) return true;
  if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return true;
  return c != 0 && std::strchr("!#$%&'()-@^_`{}~", c) != nullptr;
}

// Splits an 8.3 name into base and extension. `wild` also takes '?' and '*'
// (masks). False when the name is not of that shape. A dot at the end of the
// name (an empty extension) is taken, as DOS takes it.
bool split_name(const std::string& name, bool wild, std::string* base, std::string* ext) {
  size_t dot = name.find('.');
  std::string b = name.substr(0, dot);
  std::string e = dot == std::string::npos ? std::string() : name.substr(dot + 1);
  if (e.find('.') != std::string::npos) return false;
  auto ok = [wild](const std::string& part) {
    for (char c : part) {
      if (!legal_char(c) && !(wild && (c == '?' || c == '*'))) return false;
    }
    return true;
  };
  if (!ok(b) || !ok(e)) return false;
  if (!wild && (b.empty() || b.size() > kBaseLength || e.size() > kExtLength)) return false;
  *base = b;
  *ext = e;
  return true;
}

NameKind classify(const std::string& name) {
  if (name.find('/') != std::string::npos || name.find('\\') != std::string::npos ||
      name.find(':') != std::string::npos || name == "..") {
    return NameKind::LeavesDirectory;
  }
  return dos_valid_name(name) ? NameKind::Valid : NameKind::Invalid;
}

// The upper-case DOS form of a valid name: NAME.EXT, or NAME without an
// extension. Empty when the name is not a valid 8.3 name.
std::string dos_form(const std::string& name) {
  std::string base, ext;
  if (!split_name(name, false, &base, &ext)) return std::string();
  return ext.empty() ? upper(base) : upper(base) + "." + upper(ext);
}

// The 11-character form of a name or mask: base padded with blanks to 8,
// extension to 3; '*' fills the rest of its part with '?'. Parts that are
// too long are cut, as DOS cuts them when it parses a mask.
bool fcb_form(const std::string& name, bool wild, std::string* fcb) {
  std::string base, ext;
  if (!split_name(name, wild, &base, &ext)) return false;
  auto fill = [](const std::string& part, size_t width) {
    std::string out;
    for (char c : part) {
      if (out.size() == width) break;
      if (c == '*') {
        out.append(width - out.size(), '?');
        break;
      }
      out += upper(c);
    }
    out.append(width - out.size(), ' ');
    return out;
  };
  *fcb = fill(base, kBaseLength) + fill(ext, kExtLength);
  return true;
}

// The entries of the current directory that have 8.3 names, sorted by their
// DOS form and then by host name; for each DOS form only the first host
// entry is kept.
struct HostEntry {
  std::string host;
  std::string dos;
};

std::vector<HostEntry> scan_directory() {
  std::vector<HostEntry> entries;
  DIR* dir = opendir(".");
  if (dir == nullptr) return entries;
  while (dirent* d = readdir(dir)) {
    std::string host = d->d_name;
    if (host == "." || host == "..") continue;
    std::string dos = dos_form(host);
    if (!dos.empty()) entries.push_back({host, dos});
  }
  closedir(dir);
  std::sort(entries.begin(), entries.end(), [](const HostEntry& a, const HostEntry& b) {
    return a.dos != b.dos ? a.dos < b.dos : a.host < b.host;
  });
  entries.erase(std::unique(entries.begin(), entries.end(),
                            [](const HostEntry& a, const HostEntry& b) { return a.dos == b.dos; }),
                entries.end());
  return entries;
}

// The host name of the existing entry that a valid DOS name reaches.
bool find_existing(const std::string& name, std::string* host) {
  std::string dos = dos_form(name);
  for (const HostEntry& e : scan_directory()) {
    if (e.dos == dos) {
      *host = e.host;
      return true;
    }
  }
  return false;
}

// The host name of an existing entry that a name given to open or delete
// reaches, or the DOS error for a name that reaches none.
int find_named_file(const std::string& name, std::string* host) {
  switch (classify(name)) {
    case NameKind::LeavesDirectory: return kDosPathNotFound;
    case NameKind::Invalid: return kDosFileNotFound;
    case NameKind::Valid: break;
  }
  return find_existing(name, host) ? kDosOk : kDosFileNotFound;
}

// A file without the owner's write permission is read-only, whoever asks
// (root included): the permission bits stand for the DOS read-only attribute.
bool read_only(const struct stat& st) { return (st.st_mode & S_IWUSR) == 0; }

int error_from_errno(int err, int otherwise) {
  switch (err) {
    case ENOENT: return kDosFileNotFound;
    case ENOTDIR: return kDosPathNotFound;
    case EMFILE:
    case ENFILE: return kDosTooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ETXTBSY:
    case ENXIO:
    case ELOOP: return kDosAccessDenied;
    default: return otherwise;
  }
}

int free_slot() {
  for (int i = 0; i < kMaxOpenFiles; ++i) {
    if (g_files[i].fd < 0) return i;
  }
  return -1;
}

OpenFile* file_of(DosHandle handle) {
  int i = handle - kFirstHandle;
  if (i < 0 || i >= kMaxOpenFiles || g_files[i].fd < 0) return nullptr;
  return &g_files[i];
}

// Takes an open host descriptor into a free handle slot (checked free before).
DosHandle take_slot(int slot, int fd, DosAccess access) {
  // The descriptor was opened non-blocking so that a FIFO cannot hang the
  // open; from here on reads and writes block as usual.
  int flags = fcntl(fd, F_GETFL);
  if (flags >= 0) fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  g_files[slot].fd = fd;
  g_files[slot].access = access;
  return slot + kFirstHandle;
}

bool disk_is_full() {
  Machine* m = machine();
  if (m == nullptr) return false;
  MachineLock lock;
  return m->disk_full != 0;
}

}  // namespace

bool dos_valid_name(const std::string& name) {
  std::string base, ext;
  return split_name(name, false, &base, &ext);
}

bool dos_creatable_name(const std::string& name) {
  if (!dos_valid_name(name)) return false;
  for (char ch : name) {
    unsigned char c = static_cast<unsigned char>(ch);
    if (c <= 32 || c >= 127) return false;
  }
  return true;
}

bool dos_resolve(const std::string& name, std::string* host_name) {
  if (classify(name) != NameKind::Valid) return false;
  std::string host;
  if (!find_existing(name, &host)) host = dos_form(name);
  if (host_name != nullptr) *host_name = host;
  return true;
}

bool dos_name_matches(const std::string& name, const std::string& mask) {
  std::string name_fcb, mask_fcb;
  if (!dos_valid_name(name) || !fcb_form(name, false, &name_fcb)) return false;
  if (!fcb_form(mask, true, &mask_fcb)) return false;
  for (size_t i = 0; i < name_fcb.size(); ++i) {
    if (mask_fcb[i] != '?' && mask_fcb[i] != name_fcb[i]) return false;
  }
  return true;
}

int dos_open(const std::string& name, DosAccess access, DosHandle* handle) {
  std::string host;
  if (int rc = find_named_file(name, &host); rc != kDosOk) return rc;
  int slot = free_slot();
  if (slot < 0) return kDosTooManyOpenFiles;
  int flags = access == DosAccess::Read ? O_RDONLY : access == DosAccess::Write ? O_WRONLY : O_RDWR;
  int fd = open(host.c_str(), flags | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0 && errno == ETXTBSY) {
    // Linux refuses to open a program file for writing while it runs (DOS
    // knows no such lock): open it for reading, so that the file test still
    // finds an engine that another front end is running; a write through this
    // handle then fails like any refused write.
    fd = open(host.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  }
  if (fd < 0) return error_from_errno(errno, kDosAccessDenied);
  struct stat st;
  int refusal = kDosOk;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    refusal = kDosAccessDenied;  // directories and devices are not files to open
  } else if (access != DosAccess::Read && read_only(st)) {
    refusal = kDosAccessDenied;
  }
  if (refusal != kDosOk) {
    close(fd);
    return refusal;
  }
  *handle = take_slot(slot, fd, access);
  return kDosOk;
}

int dos_create(const std::string& name, DosHandle* handle) {
  if (classify(name) != NameKind::Valid || !dos_creatable_name(name)) return kDosPathNotFound;
  int slot = free_slot();
  if (slot < 0) return kDosTooManyOpenFiles;
  std::string host;
  int fd = -1;
  if (find_existing(name, &host)) {
    struct stat st;
    // A dangling link, a directory or a device cannot be made a file here.
    if (stat(host.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || read_only(st)) return kDosAccessDenied;
    fd = open(host.c_str(), O_RDWR | O_TRUNC | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  } else {
    host = dos_form(name);
    fd = open(host.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0666);
  }
  if (fd < 0) return error_from_errno(errno, kDosAccessDenied);
  *handle = take_slot(slot, fd, DosAccess::ReadWrite);
  return kDosOk;
}

int dos_create_new(const std::string& name, DosHandle* handle) {
  if (classify(name) != NameKind::Valid || !dos_creatable_name(name)) return kDosPathNotFound;
  std::string host;
  if (find_existing(name, &host)) return kDosFileExists;
  return dos_create_host_file(dos_form(name), handle);
}

int dos_create_host_file(const std::string& host_name, DosHandle* handle) {
  int slot = free_slot();
  if (slot < 0) return kDosTooManyOpenFiles;
  // O_EXCL: an entry that appeared meanwhile (or a link of that name) is
  // never written through.
  int fd = open(host_name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0666);
  if (fd < 0) return errno == EEXIST ? kDosFileExists : error_from_errno(errno, kDosAccessDenied);
  *handle = take_slot(slot, fd, DosAccess::ReadWrite);
  return kDosOk;
}

int dos_commit(DosHandle handle) {
  OpenFile* f = file_of(handle);
  if (f == nullptr) return kDosInvalidHandle;
  if (fsync(f->fd) != 0 && errno != EINVAL && errno != EROFS) return kDosWriteFault;
  return kDosOk;
}

int dos_close(DosHandle handle) {
  OpenFile* f = file_of(handle);
  if (f == nullptr) return kDosInvalidHandle;
  int rc = close(f->fd);
  int err = errno;
  f->fd = -1;
  // Data that could not be written out shows up at the close on some file
  // systems; report it so that nothing is lost silently.
  if (rc != 0 && err != EINTR) return kDosWriteFault;
  return kDosOk;
}

int dos_read(DosHandle handle, void* buffer, uint32_t size, uint32_t* done) {
  uint32_t got = 0;
  if (done != nullptr) *done = 0;
  OpenFile* f = file_of(handle);
  if (f == nullptr) return kDosInvalidHandle;
  if (f->access == DosAccess::Write) return kDosAccessDenied;
  char* p = static_cast<char*>(buffer);
  while (got < size) {
    ssize_t n = read(f->fd, p + got, size - got);
    if (n < 0) {
      if (errno == EINTR) continue;
      if (done != nullptr) *done = got;
      return kDosReadFault;
    }
    if (n == 0) break;  // end of file: a short count, no error
    got += static_cast<uint32_t>(n);
  }
  if (done != nullptr) *done = got;
  return kDosOk;
}

int dos_write(DosHandle handle, const void* buffer, uint32_t size, uint32_t* done) {
  uint32_t put = 0;
  if (done != nullptr) *done = 0;
  OpenFile* f = file_of(handle);
  if (f == nullptr) return kDosInvalidHandle;
  if (f->access == DosAccess::Read) return kDosAccessDenied;
  // A full disk takes nothing: no error, a count of 0.
  if (disk_is_full()) return kDosOk;
  const char* p = static_cast<const char*>(buffer);
  while (put < size) {
    ssize_t n = write(f->fd, p + put, size - put);
    if (n < 0) {
      if (errno == EINTR) continue;
      if (done != nullptr) *done = put;
      // A host disk that is really full is a short count, as on DOS.
      if (errno == ENOSPC || errno == EDQUOT || errno == EFBIG) return kDosOk;
      return kDosWriteFault;
    }
    put += static_cast<uint32_t>(n);
  }
  if (done != nullptr) *done = put;
  return kDosOk;
}

int dos_delete(const std::string& name) {
  std::string host;
  if (int rc = find_named_file(name, &host); rc != kDosOk) return rc;
  struct stat st;
  if (lstat(host.c_str(), &st) != 0) return error_from_errno(errno, kDosAccessDenied);
  if (S_ISDIR(st.st_mode)) return kDosAccessDenied;
  if (S_ISREG(st.st_mode) && read_only(st)) return kDosAccessDenied;
  if (unlink(host.c_str()) != 0) return error_from_errno(errno, kDosAccessDenied);
  return kDosOk;
}

int dos_find_first(const std::string& mask, uint8_t attributes, DosSearch* search) {
  search->mask = mask;
  search->attributes = attributes;
  search->position = 0;
  search->entries.clear();
  search->name.clear();
  search->found_attributes = 0;
  search->size = 0;
  if (classify(mask) == NameKind::LeavesDirectory) return kDosPathNotFound;
  for (const HostEntry& e : scan_directory()) {
    if (!dos_name_matches(e.dos, mask)) continue;
    struct stat st;
    if (stat(e.host.c_str(), &st) != 0) continue;  // a dangling link names nothing
    DosFoundEntry found;
    found.name = e.dos;
    if (S_ISDIR(st.st_mode)) {
      if ((attributes & kDosAttrDirectory) == 0) continue;
      found.attributes = kDosAttrDirectory;
    } else if (S_ISREG(st.st_mode)) {
      if (read_only(st)) found.attributes = kDosAttrReadOnly;
      constexpr auto kMaxSize = std::numeric_limits<uint32_t>::max();
      found.size = st.st_size > static_cast<off_t>(kMaxSize) ? kMaxSize : static_cast<uint32_t>(st.st_size);
    } else {
      continue;  // devices, FIFOs and sockets are not DOS files
    }
    search->entries.push_back(found);
  }
  return dos_find_next(search);
}

int dos_find_next(DosSearch* search) {
  if (search->position < 0 || static_cast<size_t>(search->position) >= search->entries.size()) {
    return kDosNoMoreFiles;
  }
  const DosFoundEntry& e = search->entries[static_cast<size_t>(search->position++)];
  search->name = e.name;
  search->found_attributes = e.attributes;
  search->size = e.size;
  return kDosOk;
}

}  // namespace vpc

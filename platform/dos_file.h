// DOS-style files of the current directory. Names are DOS names: matched
// without regard to case, in 8.3 form; a name with a path separator, or one
// that is not a valid DOS name, names no file. A file without write
// permission is read-only even for root. Results are DOS error codes
// (0 = success).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vpc {

enum DosError : int {
  kDosOk = 0,
  kDosFileNotFound = 2,
  kDosPathNotFound = 3,
  kDosTooManyOpenFiles = 4,
  kDosAccessDenied = 5,
  kDosInvalidHandle = 6,
  kDosNoMoreFiles = 18,
  kDosWriteFault = 29,   // also: the disk is full (script: diskfull on)
  kDosReadFault = 30,
  kDosFileExists = 80,
};

enum class DosAccess : uint8_t { Read = 0, Write = 1, ReadWrite = 2 };

using DosHandle = int;

// Names that would leave the current directory (a separator, a drive, "..")
// give kDosPathNotFound; other names that are not 8.3 names name no file
// (open and delete: kDosFileNotFound; create: kDosPathNotFound). A read-only
// file or a directory gives kDosAccessDenied to open for writing, create and
// delete; a directory cannot be opened at all. Handles are 5 and up; at most
// 20 files are open at a time (then kDosTooManyOpenFiles). Reading at the end
// of a file gives a short count; while the disk is full a write takes nothing
// and gives a count of 0 without an error, as on DOS.
int dos_open(const std::string& name, DosAccess access, DosHandle* handle);  // 3Dh
int dos_create(const std::string& name, DosHandle* handle);                  // 3Ch: create or truncate
int dos_close(DosHandle handle);                                             // 3Eh
int dos_read(DosHandle handle, void* buffer, uint32_t size, uint32_t* done); // 3Fh
int dos_write(DosHandle handle, const void* buffer, uint32_t size, uint32_t* done);  // 40h
int dos_delete(const std::string& name);                                     // 41h
// 5Bh: creates a new file, only where no entry of that name exists (then
// kDosFileExists); otherwise as dos_create.
int dos_create_new(const std::string& name, DosHandle* handle);
// 68h: writes what the host still holds of the file out to the disk.
int dos_commit(DosHandle handle);

// Attribute bits of a directory search.
constexpr uint8_t kDosAttrReadOnly = 0x01;
constexpr uint8_t kDosAttrHidden = 0x02;
constexpr uint8_t kDosAttrSystem = 0x04;
constexpr uint8_t kDosAttrVolume = 0x08;
constexpr uint8_t kDosAttrDirectory = 0x10;
constexpr uint8_t kDosAttrArchive = 0x20;

// One entry found by a directory search.
struct DosFoundEntry {
  std::string name;        // NAME.EXT, upper case
  uint8_t attributes = 0;
  uint32_t size = 0;
};

// Directory search (4Eh / 4Fh). The record keeps the search position.
// Find-first lists the matching entries once, sorted by name; find-next
// hands them out one by one.
struct DosSearch {
  std::string mask;
  uint8_t attributes = 0;
  int position = 0;        // internal: next entry to look at
  std::string name;        // result: NAME.EXT, upper case, at most 12 characters
  uint8_t found_attributes = 0;
  uint32_t size = 0;
  std::vector<DosFoundEntry> entries;  // internal: what find-first found
};
// Attribute 0 lists plain files only (read-only ones too); kDosAttrDirectory
// in `attributes` adds subdirectories. "." and ".." are never listed. No
// (more) matching entry: kDosNoMoreFiles; a mask with a path: kDosPathNotFound.
int dos_find_first(const std::string& mask, uint8_t attributes, DosSearch* search);
int dos_find_next(DosSearch* search);

// DOS matching of an 8.3 name against a mask ('?' matches one character, or
// none at the end of a name part; '*' the rest of the part).
bool dos_name_matches(const std::string& name, const std::string& mask);
// The host name of the current directory's entry that the DOS name reaches
// (matched without regard to case); false when there is none or the name is
// not a valid DOS name. For a name that does not exist yet, *host_name gets
// the upper-case form under which it would be created.
bool dos_resolve(const std::string& name, std::string* host_name);
// True for a valid DOS 8.3 name (no separator, base 1..8, extension 0..3).
bool dos_valid_name(const std::string& name);
// True for a name under which dos_create makes a file: a valid 8.3 name of
// printable ASCII only. Other bytes (control codes, the codes from 127 up)
// may stand in names that are found, but no file is created under them.
bool dos_creatable_name(const std::string& name);

// For the file-replacing service: creates a new host file of this exact
// host name in the current directory (never one that exists) and gives it a
// DOS handle, so that writes to it meet a full disk as every DOS write does.
int dos_create_host_file(const std::string& host_name, DosHandle* handle);

}  // namespace vpc

// Replacing a user's file without ever losing it: the new contents go to a
// temporary file beside the old one, and that file takes the old one's name
// by a rename only after it was written, written out to the disk and closed
// without an error. The old file is never truncated or half-written, and on
// any failure the temporary file is removed. Temporary names are no DOS
// names, so no program of the machine (and no file picker) ever sees them.
#pragma once

#include <cstdint>
#include <string>

#include "platform/dos_file.h"

namespace vpc {

struct FileReplacement {
  std::string target;     // host name that the new file takes
  std::string temporary;  // host name of the temporary file; empty when none is left
  DosHandle handle = -1;  // the temporary file while it is open
  int error = kDosOk;     // the first failure; once set, writes are dropped
};

// Starts replacing the file of a DOS name. Refused as DOS refuses to create
// the file (nothing is left behind): a name that is no printable 8.3 name
// (kDosPathNotFound), an entry of that name that is read-only, a directory
// or no plain file (kDosAccessDenied), no free handle.
int replace_begin(const std::string& name, FileReplacement* r);
// Writes to the temporary file. A refused or short write (a full disk) is
// kDosWriteFault; the first failure sticks and later writes do nothing.
int replace_write(FileReplacement* r, const void* data, uint32_t size);
// Writes the temporary file out to the disk and closes it. Returns the first
// failure of the whole replacement; on a failure the temporary file is gone.
int replace_finish(FileReplacement* r);
// Puts finished files in place of their targets, in the given order, all or
// none: the targets are checked again first, and when a rename fails the ones
// already done are undone, so every old file is as it was. Every temporary
// file is gone afterwards.
int replace_commit(FileReplacement* const* files, int count);
// Drops a replacement: closes and removes its temporary file, if any.
void replace_discard(FileReplacement* r);

}  // namespace vpc

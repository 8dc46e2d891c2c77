// For tests of code that opens files by name in the current directory: a
// folder made the current directory for as long as the object lives.
#pragma once

#include <filesystem>
#include <string>

namespace in_scratch {

// Makes `dir` the current directory; the one before comes back when the
// object dies. A fixture declares it after its e2e::Scratch, so the folder
// is left before it is removed.
struct CurrentDir {
  explicit CurrentDir(const std::string& dir);
  ~CurrentDir();
  CurrentDir(const CurrentDir&) = delete;
  CurrentDir& operator=(const CurrentDir&) = delete;

  std::filesystem::path previous;
};

}  // namespace in_scratch

// A folder made the current directory for the life of an object.
#include "tests/support/in_scratch.h"

#include <gtest/gtest.h>

#include <system_error>

namespace in_scratch {

// Failing to enter the folder throws: the test then fails at once, before
// it can touch files of the folder the tests were started in.
CurrentDir::CurrentDir(const std::string& dir) : previous(std::filesystem::current_path()) {
  std::filesystem::current_path(dir);
}

CurrentDir::~CurrentDir() {
  std::error_code error;
  std::filesystem::current_path(previous, error);
  if (error) ADD_FAILURE() << "cannot return to " << previous << ": " << error.message();
}

}  // namespace in_scratch

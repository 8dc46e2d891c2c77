// DETAIL: chooses the iteration limit handed to the engines. Not built yet: the command does nothing.
#include "frontend/detail_command.h"

namespace detail_command {

void DetailCommand() {}

}  // namespace detail_command

// SIZE: chooses the window of the plane and the pivot point. Not built yet: the command does nothing.
#include "frontend/size_command.h"

namespace size_command {

void SizeCommand() {}

}  // namespace size_command

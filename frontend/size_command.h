// SIZE: chooses the window of the plane and the pivot point.
#pragma once

namespace size_command {

void SizeCommand();

}  // namespace size_command

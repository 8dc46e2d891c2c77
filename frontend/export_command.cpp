// EXPORT: writes the picture as a PCX image with a description beside it. Not built yet: the command does nothing.
#include "frontend/export_command.h"

namespace export_command {

void ExportCommand() {}

}  // namespace export_command

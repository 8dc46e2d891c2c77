// EXPORT: writes the picture as a PCX image with a description beside it.
#pragma once

namespace export_command {

void ExportCommand();

}  // namespace export_command

// EXPORT: writes the picture in the drawing area as a PCX image and, beside
// it, a description file that names the image and lists the picture's
// parameters.
#pragma once

#include <string>

namespace export_command {

// The command: refuses while no type is chosen, asks for a name, then writes
// name.DAT and name.PCX. Changes nothing of the picture state.
void ExportCommand();
// Creates or cuts name + ".DAT" and writes the fourteen description lines.
void WriteDescription(const std::string& name);

}  // namespace export_command

// EXPORT: writes the picture in the drawing area as a PCX image and, beside
// it, a description file that names the image and lists the picture's
// parameters.
#pragma once

#include <string>

#include "platform/textfile.h"

namespace export_command {

// The command: refuses while no type is chosen, asks for a name, then writes
// name.DAT and name.PCX. Changes nothing of the picture state.
void ExportCommand();
// Writes the fourteen description lines as a new file that is to replace
// name + ".DAT": complete and closed under a temporary name on success (0),
// for the caller to put in place; else the DOS error, nothing left behind.
int WriteDescription(const std::string& name, textfile::TextFile& file);

}  // namespace export_command

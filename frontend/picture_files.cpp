// Picture files: LOAD reads a saved picture and its parameters, SAVE writes them. Not built yet: the commands do nothing.
#include "frontend/picture_files.h"

namespace picture_files {

void LoadCommand() {}
void SaveCommand() {}

}  // namespace picture_files

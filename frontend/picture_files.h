// Picture files: LOAD reads a saved picture and its parameters, SAVE writes them.
#pragma once

namespace picture_files {

void LoadCommand();
void SaveCommand();

}  // namespace picture_files

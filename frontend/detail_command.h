// DETAIL: chooses the iteration limit handed to the engines, from ten
// presets offered through the file picker by marker files, or typed there.
#pragma once

#include <cstdint>
#include <string>

namespace detail_command {

void DetailCommand();

// The ten empty marker files 768.LUM, 672.LUM, ... 024.LUM that make the
// picker offer the presets; created and deleted in that order.
void CreateDetailMarkers();
void DeleteDetailMarkers();

// The picker's choice as a detail: its integer value (decimal or "$" hex,
// leading blanks skipped, 0 when it does not convert), low 16 bits signed.
int16_t ChoiceToDetail(const std::string& choice);

}  // namespace detail_command

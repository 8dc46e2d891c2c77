// The message box that tells the user about errors and notices, and the two
// progress icons shown in the info panel while a command works.
#pragma once

#include <cstdint>
#include <string>

namespace messages {

// Shows a two-line box (title, text) over the drawing area for the given
// number of milliseconds, then puts back what was under it.
void ShowMessage(const std::string& title, const std::string& text,
                 uint16_t milliseconds);
// The floppy-disk icon (LOAD, SAVE); the pointer is not hidden.
void DrawDiskIcon();
// The alarm-clock icon (EXPORT, MAKE); the pointer is not hidden.
void DrawBusyIcon();

}  // namespace messages

// Message box and progress icons (not drawn yet).
#include "frontend/messages.h"

namespace messages {

void ShowMessage(const std::string&, const std::string&, uint16_t) {}
void DrawDiskIcon() {}
void DrawBusyIcon() {}

}  // namespace messages

// TYPE and MAKE (not built yet: both do nothing).
#include "frontend/type_make.h"

namespace type_make {

void TypeCommand() {}
void MakeCommand() {}

}  // namespace type_make

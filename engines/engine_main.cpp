// Entry of one engine program; the build makes the twenty programs from this
// one file, choosing the map, the form and the colour table.
#include "engines/engine.h"

int main() {
  return engine::run_program({maps::MapKind::QL_ENGINE_MAP, maps::Form::QL_ENGINE_FORM,
                              colours::Kind::QL_ENGINE_TABLE, QL_ENGINE_NAME});
}

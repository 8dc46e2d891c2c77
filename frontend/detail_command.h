// DETAIL: chooses the iteration limit handed to the engines.
#pragma once

namespace detail_command {

void DetailCommand();

}  // namespace detail_command

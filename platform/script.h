// The vpc script: compiling its text into timed steps in the machine block,
// and taking the steps as virtual time reaches them.
#pragma once

#include <string>
#include <vector>

#include "platform/machine.h"

namespace vpc {

constexpr int kDefaultPaceMs = 100;

struct ScriptError {
  int line = 0;          // 1-based line of the script
  std::string message;   // what is wrong with it
};

// Compiles a script. Relative dump and screenshot names are made absolute
// against `cwd`. Date and time steps stay in the list (they take no turn);
// wait and pace are folded into the due times. False with *error on the
// first bad line.
bool compile_script(const std::string& text, const std::string& cwd,
                    std::vector<ScriptStep>* steps, ScriptError* error);

// Puts compiled steps into the machine (at most kMaxScriptSteps).
bool load_script(const std::vector<ScriptStep>& steps);

// Applies the date and time steps at the head of the script (before the
// program starts).
void script_apply_head();

// Takes the next step if it is due at the current virtual time (one step per
// call; date and time steps right after it act at once). Called by the clock.
void script_poll();

// Performs one step now (used by script_poll; also by tests).
void script_apply_step(const ScriptStep& step);

}  // namespace vpc

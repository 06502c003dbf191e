#pragma once
// The Options dialog over the main window: the run's one dialog.
#include "jotterwk/base/program_state.h"
#include "jotterwk/settings/options_dialog.h"

namespace jotterwk {

// The run's one Options dialog: it outlives every main window of the run.
FormOptions& OptionsDialogOf(ProgramState& state);

}  // namespace jotterwk

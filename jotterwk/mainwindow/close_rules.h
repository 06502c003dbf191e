#pragma once
// What the main window's close handler does for each way of closing it.
#include <string>

#include "jotterwk/base/preferences.h"

namespace jotterwk {

// The codes are part of the close handler's failure module name.
enum class CloseReason { frame = 0, program = 1, shutdown = 2, taskManager = 3 };

// The close box minimises instead of closing when MinOnClose is on.
bool MinimiseInsteadOfClose(CloseReason reason, const Preferences& prefs);
// "Are you sure you want to exit Jotterwick?" is asked.
bool AsksExitQuestion(CloseReason reason, const Preferences& prefs, bool reloading);
// "Form_QueryUnload(<cancel>,<reason>)": cancel is 0, or -1 when set.
std::string QueryUnloadModuleName(bool cancel, CloseReason reason);

}  // namespace jotterwk

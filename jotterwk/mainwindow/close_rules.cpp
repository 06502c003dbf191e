#include "jotterwk/mainwindow/close_rules.h"

namespace jotterwk {

bool MinimiseInsteadOfClose(CloseReason reason, const Preferences& prefs) {
  return reason == CloseReason::frame && prefs.bMinOnClose;
}

bool AsksExitQuestion(CloseReason reason, const Preferences& prefs, bool reloading) {
  return prefs.bConfirmClose && reason != CloseReason::shutdown && !reloading;
}

std::string QueryUnloadModuleName(bool cancel, CloseReason reason) {
  return "Form_QueryUnload(" + std::string(cancel ? "-1" : "0") + "," +
         std::to_string(static_cast<int>(reason)) + ")";
}

}  // namespace jotterwk

#include "setup/engine/command_line.h"

#include "setup/engine/installer_state.h"
#include "setup/engine/text.h"

namespace setup {

CommandLine ParseCommandLine(std::string_view arguments, const std::string& appPath) {
  const std::string text = LowerCase(arguments);
  CommandLine result;
  if (text.empty()) {
    result.action = kActionInstall;
    result.settingsFile = appPath + "setup.lst";
    return result;
  }
  size_t blank = text.find(' ');
  if (blank == std::string::npos) {
    result.action = kActionInstall;
    result.settingsFile = text;
    return result;
  }
  if (text.compare(0, 2, "/u") == 0) {
    result.action = kActionUninstall;
    result.settingsFile = text.substr(blank + 1);
    return result;
  }
  result.syntaxError = true;
  return result;
}

}  // namespace setup

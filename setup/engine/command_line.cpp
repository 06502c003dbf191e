#include "setup/engine/command_line.h"

#include "setup/engine/installer_state.h"
#include "setup/engine/text.h"

namespace setup {
namespace {

// A settings-file path in double quotes (as a shell or a shortcut writes one
// with blanks) without them; any other text unchanged, blanks kept.
std::string Unquoted(std::string_view text) {
  size_t first = text.find_first_not_of(' ');
  size_t last = text.find_last_not_of(' ');
  if (first == std::string_view::npos || text[first] != '"' || last == first || text[last] != '"') {
    return std::string(text);
  }
  return std::string(text.substr(first + 1, last - first - 1));
}

bool IsQuoted(std::string_view text) { return Unquoted(text) != text; }

}  // namespace

// The path keeps its case as written: the uninstall's messages show it, and
// lower-casing bytes of a double-byte code page would make another name.
CommandLine ParseCommandLine(std::string_view arguments, const std::string& appPath) {
  CommandLine result;
  if (arguments.empty()) {
    result.action = kActionInstall;
    result.settingsFile = appPath + "setup.lst";
    return result;
  }
  size_t blank = arguments.find(' ');
  if (blank == std::string_view::npos || IsQuoted(arguments)) {
    result.action = kActionInstall;
    result.settingsFile = Unquoted(arguments);
    return result;
  }
  if (LowerCase(arguments.substr(0, 2)) == "/u") {
    result.action = kActionUninstall;
    result.settingsFile = Unquoted(arguments.substr(blank + 1));
    return result;
  }
  result.syntaxError = true;
  return result;
}

}  // namespace setup

#include "setup/engine/command_line.h"

#include "setup/engine/installer_state.h"

namespace setup {
namespace {

// A settings-file path in double quotes (as a shell or a shortcut writes one
// with blanks) without them; any other text unchanged, blanks kept.
std::wstring Unquoted(std::wstring_view text) {
  size_t first = text.find_first_not_of(L' ');
  size_t last = text.find_last_not_of(L' ');
  if (first == std::wstring_view::npos || text[first] != L'"' || last == first || text[last] != L'"') {
    return std::wstring(text);
  }
  return std::wstring(text.substr(first + 1, last - first - 1));
}

bool IsQuoted(std::wstring_view text) { return Unquoted(text) != text; }

bool IsUninstallSwitch(std::wstring_view text) {
  return text.size() >= 2 && text[0] == L'/' && (text[1] == L'u' || text[1] == L'U');
}

}  // namespace

// The path keeps its case as written: the uninstall's messages show it.
CommandLine ParseCommandLine(std::wstring_view arguments, const std::wstring& appPath) {
  CommandLine result;
  if (arguments.empty()) {
    result.action = kActionInstall;
    result.settingsFile = appPath + L"setup.lst";
    return result;
  }
  size_t blank = arguments.find(L' ');
  if (blank == std::wstring_view::npos || IsQuoted(arguments)) {
    result.action = kActionInstall;
    result.settingsFile = Unquoted(arguments);
    return result;
  }
  if (IsUninstallSwitch(arguments)) {
    result.action = kActionUninstall;
    result.settingsFile = Unquoted(arguments.substr(blank + 1));
    return result;
  }
  result.syntaxError = true;
  return result;
}

}  // namespace setup

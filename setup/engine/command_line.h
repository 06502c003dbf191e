#pragma once
// The installer's command line: "[/u] settings_file".
#include <cstdint>
#include <string>
#include <string_view>

namespace setup {

struct CommandLine {
  int16_t action = 0;  // kActionInstall or kActionUninstall; 0 on a syntax error
  std::wstring settingsFile;
  bool syntaxError = false;
};

// Reads the argument text (everything after the program's own name). "/u"
// is recognised in any case; a text with a blank must begin with it (or be
// one path in double quotes), and everything after its first blank is then
// the settings file, blanks included, without surrounding double quotes.
// The settings file keeps its case and every character.
CommandLine ParseCommandLine(std::wstring_view arguments, const std::wstring& appPath);

}  // namespace setup

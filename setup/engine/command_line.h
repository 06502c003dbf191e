#pragma once
// The installer's command line: "[/u] settings_file".
#include <cstdint>
#include <string>
#include <string_view>

namespace setup {

struct CommandLine {
  int16_t action = 0;  // kActionInstall or kActionUninstall; 0 on a syntax error
  std::string settingsFile;
  bool syntaxError = false;
};

// Reads the argument text (everything after the program's own name). The
// whole text is lower-cased; a text with a blank must begin with "/u", and
// everything after its first blank is then the settings file, blanks included.
CommandLine ParseCommandLine(std::string_view arguments, const std::string& appPath);

}  // namespace setup

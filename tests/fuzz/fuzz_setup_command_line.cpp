// The installer's arguments come from the command line or the uninstall
// entry: "[/u] settings_file", "/u" in any case, the path as written (in
// double quotes or not), and the settings file's name is always what its
// path parts say.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "setup/engine/command_line.h"
#include "setup/engine/installer_state.h"
#include "setup/engine/paths.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

// Upper-case letters in the application path show that it is not lower-cased.
const std::string kAppPath = "C:\\Setup Disk\\";

std::string AsciiLower(std::string_view text) {
  std::string lower;
  for (char c : text) lower += (c >= 'A' && c <= 'Z') ? static_cast<char>(c + ('a' - 'A')) : c;
  return lower;
}

void CheckPathParts(const std::string& path) {
  const std::string dir = setup::GetPathPart(path), name = setup::GetFileName(path);
  FUZZ_CHECK(dir + name == path);
  FUZZ_CHECK(dir.empty() || dir.back() == '\\');
  FUZZ_CHECK(name.find('\\') == std::string::npos);
  const std::string withBackslash = setup::AddBackslash(path);
  FUZZ_CHECK(withBackslash.back() == '\\' && withBackslash.compare(0, path.size(), path) == 0);
  FUZZ_CHECK(withBackslash.size() == path.size() + (!path.empty() && path.back() == '\\' ? 0 : 1));
  // The copy in the program directory: the path's last part, a suffix of it.
  const std::string listName = setup::ListFileName(path);
  FUZZ_CHECK(listName.size() <= path.size() && path.compare(path.size() - listName.size(), listName.size(), listName) == 0);
  FUZZ_CHECK(listName.find_first_of("\\/:") == std::string::npos);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view arguments(reinterpret_cast<const char*>(data), size);
  const setup::CommandLine line = setup::ParseCommandLine(arguments, kAppPath);

  FUZZ_CHECK(line.action == 0 || line.action == setup::kActionInstall || line.action == setup::kActionUninstall);
  FUZZ_CHECK(line.syntaxError == (line.action == 0));
  if (line.syntaxError) FUZZ_CHECK(line.settingsFile.empty());

  const std::string lower = AsciiLower(arguments);
  const size_t blank = lower.find(' ');
  // One path in double quotes, blanks around it allowed: the text inside.
  const size_t first = arguments.find_first_not_of(' '), last = arguments.find_last_not_of(' ');
  const bool quoted = first != std::string_view::npos && arguments[first] == '"' && last > first &&
                      arguments[last] == '"';
  auto unquoted = [](std::string_view text) {
    const size_t from = text.find_first_not_of(' '), to = text.find_last_not_of(' ');
    if (from == std::string_view::npos || text[from] != '"' || to == from || text[to] != '"') return std::string(text);
    return std::string(text.substr(from + 1, to - from - 1));
  };
  if (arguments.empty()) {
    FUZZ_CHECK(line.action == setup::kActionInstall && line.settingsFile == kAppPath + "setup.lst");
  } else if (blank == std::string::npos || quoted) {
    FUZZ_CHECK(line.action == setup::kActionInstall && line.settingsFile == unquoted(arguments));
  } else if (lower.compare(0, 2, "/u") == 0) {
    // Everything after the first blank, further blanks included, as written.
    FUZZ_CHECK(line.action == setup::kActionUninstall && line.settingsFile == unquoted(arguments.substr(blank + 1)));
  } else {
    FUZZ_CHECK(line.syntaxError);
  }

  if (!arguments.empty()) {
    // Taken from the arguments as written: a part of them, never lower-cased.
    FUZZ_CHECK(arguments.find(line.settingsFile) != std::string_view::npos);
    // The case of the letters decides nothing but the case of the path.
    const setup::CommandLine again = setup::ParseCommandLine(lower, kAppPath);
    FUZZ_CHECK(again.action == line.action && again.settingsFile == AsciiLower(line.settingsFile) &&
          again.syntaxError == line.syntaxError);
  }
  CheckPathParts(line.settingsFile);
  CheckPathParts(std::string(arguments));
  return 0;
}

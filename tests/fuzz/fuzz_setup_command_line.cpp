// The installer's arguments come from the command line or the uninstall
// entry: "[/u] settings_file", "/u" in any case, the path as written (in
// double quotes or not), and the settings file's name is always what its
// path parts say.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "common/text/command_arguments.h"
#include "setup/engine/command_line.h"
#include "setup/engine/installer_state.h"
#include "setup/engine/paths.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

// Upper-case letters in the application path show that it is not lower-cased.
const std::wstring kAppPath = L"C:\\Setup Disk\\";

std::wstring AsciiLower(std::wstring_view text) {
  std::wstring lower;
  for (wchar_t c : text) lower += (c >= L'A' && c <= L'Z') ? static_cast<wchar_t>(c + (L'a' - L'A')) : c;
  return lower;
}

void CheckPathParts(const std::wstring& path) {
  const std::wstring dir = setup::GetPathPart(path), name = setup::GetFileName(path);
  FUZZ_CHECK(dir + name == path);
  FUZZ_CHECK(dir.empty() || dir.back() == L'\\');
  FUZZ_CHECK(name.find(L'\\') == std::wstring::npos);
  const std::wstring withBackslash = setup::AddBackslash(path);
  FUZZ_CHECK(withBackslash.back() == L'\\' && withBackslash.compare(0, path.size(), path) == 0);
  FUZZ_CHECK(withBackslash.size() == path.size() + (!path.empty() && path.back() == L'\\' ? 0 : 1));
  // The copy in the program directory: the path's last part, a suffix of it.
  const std::wstring listName = setup::ListFileName(path);
  FUZZ_CHECK(listName.size() <= path.size() && path.compare(path.size() - listName.size(), listName.size(), listName) == 0);
  FUZZ_CHECK(listName.find_first_of(L"\\/:") == std::wstring::npos);
}

// The arguments of a whole command line are its tail, after the program's name.
void CheckArgumentsOf(const std::wstring& commandLine) {
  const std::wstring_view arguments = common::ArgumentsOf(commandLine);
  FUZZ_CHECK(arguments.size() <= commandLine.size());
  FUZZ_CHECK(std::wstring_view(commandLine).substr(commandLine.size() - arguments.size()) == arguments);
  FUZZ_CHECK(arguments.empty() || (arguments[0] != L' ' && arguments[0] != L'\t'));
  // A quoted program name with blanks is skipped whole.
  const std::wstring quoted = L"\"C:\\kit dist\\Setup.exe\" " + commandLine;
  const std::wstring_view tail = common::ArgumentsOf(quoted);
  const size_t start = commandLine.find_first_not_of(L" \t");
  FUZZ_CHECK(tail == (start == std::wstring::npos ? std::wstring_view() : std::wstring_view(commandLine).substr(start)));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::wstring text = fuzz::WideFrom(std::string_view(reinterpret_cast<const char*>(data), size));
  const std::wstring_view arguments(text);
  const setup::CommandLine line = setup::ParseCommandLine(arguments, kAppPath);

  FUZZ_CHECK(line.action == 0 || line.action == setup::kActionInstall || line.action == setup::kActionUninstall);
  FUZZ_CHECK(line.syntaxError == (line.action == 0));
  if (line.syntaxError) FUZZ_CHECK(line.settingsFile.empty());

  const std::wstring lower = AsciiLower(arguments);
  const size_t blank = lower.find(L' ');
  // One path in double quotes, blanks around it allowed: the text inside.
  const size_t first = arguments.find_first_not_of(L' '), last = arguments.find_last_not_of(L' ');
  const bool quoted = first != std::wstring_view::npos && arguments[first] == L'"' && last > first &&
                      arguments[last] == L'"';
  auto unquoted = [](std::wstring_view text) {
    const size_t from = text.find_first_not_of(L' '), to = text.find_last_not_of(L' ');
    if (from == std::wstring_view::npos || text[from] != L'"' || to == from || text[to] != L'"') {
      return std::wstring(text);
    }
    return std::wstring(text.substr(from + 1, to - from - 1));
  };
  if (arguments.empty()) {
    FUZZ_CHECK(line.action == setup::kActionInstall && line.settingsFile == kAppPath + L"setup.lst");
  } else if (blank == std::wstring::npos || quoted) {
    FUZZ_CHECK(line.action == setup::kActionInstall && line.settingsFile == unquoted(arguments));
  } else if (lower.compare(0, 2, L"/u") == 0) {
    // Everything after the first blank, further blanks included, as written.
    FUZZ_CHECK(line.action == setup::kActionUninstall && line.settingsFile == unquoted(arguments.substr(blank + 1)));
  } else {
    FUZZ_CHECK(line.syntaxError);
  }

  if (!arguments.empty()) {
    // Taken from the arguments as written: a part of them, never lower-cased.
    FUZZ_CHECK(arguments.find(line.settingsFile) != std::wstring_view::npos);
    // The case of the letters decides nothing but the case of the path.
    const setup::CommandLine again = setup::ParseCommandLine(lower, kAppPath);
    FUZZ_CHECK(again.action == line.action && again.settingsFile == AsciiLower(line.settingsFile) &&
          again.syntaxError == line.syntaxError);
  }
  CheckPathParts(line.settingsFile);
  CheckPathParts(text);
  CheckArgumentsOf(text);
  return 0;
}

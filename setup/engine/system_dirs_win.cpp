#include "setup/engine/system_dirs.h"

#include "common/win32/seams.h"
#include "setup/engine/paths.h"

namespace setup {
namespace {

// Blanks trimmed at both ends, then the NULs that fill the buffer.
std::string CleanDirectory(std::string text) {
  size_t first = text.find_first_not_of(' ');
  text = first == std::string::npos ? std::string() : text.substr(first);
  size_t last = text.find_last_not_of(' ');
  text = last == std::string::npos ? std::string() : text.substr(0, last + 1);
  while (!text.empty() && text.back() == '\0') text.pop_back();
  return text;
}

std::string Directory(bool (seams::Places::*query)(std::string&)) {
  std::string text;
  if (!(seams::Current().places->*query)(text)) return {};
  // Nothing in the buffer is no directory, not "\" (the current drive's root).
  const std::string directory = CleanDirectory(text);
  return directory.empty() ? std::string() : AddBackslash(directory);
}

}  // namespace

std::string GetWindowsDir() { return Directory(&seams::Places::WindowsDirectory); }
std::string GetSystemDir() { return Directory(&seams::Places::SystemDirectory); }

}  // namespace setup

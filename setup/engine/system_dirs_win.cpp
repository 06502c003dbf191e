#include "setup/engine/system_dirs.h"

#include "common/win32/seams.h"
#include "setup/engine/paths.h"

namespace setup {
namespace {

// Blanks trimmed at both ends, then the NULs that fill the buffer.
std::wstring CleanDirectory(std::wstring text) {
  size_t first = text.find_first_not_of(L' ');
  text = first == std::wstring::npos ? std::wstring() : text.substr(first);
  size_t last = text.find_last_not_of(L' ');
  text = last == std::wstring::npos ? std::wstring() : text.substr(0, last + 1);
  while (!text.empty() && text.back() == L'\0') text.pop_back();
  return text;
}

std::wstring Directory(bool (seams::Places::*query)(std::wstring&)) {
  std::wstring text;
  if (!(seams::Current().places->*query)(text)) return {};
  // Nothing in the buffer is no directory, not "\" (the current drive's root).
  const std::wstring directory = CleanDirectory(text);
  return directory.empty() ? std::wstring() : AddBackslash(directory);
}

}  // namespace

std::wstring GetWindowsDir() { return Directory(&seams::Places::WindowsDirectoryWide); }
std::wstring GetSystemDir() { return Directory(&seams::Places::SystemDirectoryWide); }

}  // namespace setup

#include "common/win32/ansi_path.h"

#include <windows.h>

#include "common/win32/wide.h"

namespace win32 {

std::optional<std::string> ExactAnsi(std::wstring_view text) { return NarrowExactly(text); }

// The UTF-8 code page (a Windows option) takes neither the best-fit flag nor
// the stand-in: there every character has its form but a lone surrogate.
std::string AnsiWithoutLookAlikes(std::wstring_view text) {
  if (text.empty()) return std::string();
  const UINT codePage = GetACP();
  const bool utf8 = codePage == CP_UTF8;
  const DWORD flags = utf8 ? 0 : WC_NO_BEST_FIT_CHARS;
  const char* standIn = utf8 ? nullptr : "?";
  const int size = static_cast<int>(text.size());
  const int length = WideCharToMultiByte(codePage, flags, text.data(), size, nullptr, 0, standIn, nullptr);
  if (length <= 0) return std::string(text.size(), '?');
  std::string bytes(static_cast<size_t>(length), '\0');
  WideCharToMultiByte(codePage, flags, text.data(), size, bytes.data(), length, standIn, nullptr);
  return bytes;
}

std::optional<std::string> AnsiPath(const std::wstring& path) {
  if (std::optional<std::string> exact = ExactAnsi(path)) return exact;
  std::wstring shortPath(MAX_PATH, L'\0');
  DWORD length = GetShortPathNameW(path.c_str(), shortPath.data(), static_cast<DWORD>(shortPath.size()));
  if (length >= shortPath.size()) {
    shortPath.resize(length);
    length = GetShortPathNameW(path.c_str(), shortPath.data(), static_cast<DWORD>(shortPath.size()));
  }
  if (length == 0 || length >= shortPath.size()) return std::nullopt;
  shortPath.resize(length);
  return ExactAnsi(shortPath);
}

std::string AnsiArguments(std::wstring_view arguments) {
  std::string result;
  for (size_t start = 0;;) {
    const size_t blank = arguments.find(L' ', start);
    const std::wstring word(arguments.substr(start, blank == std::wstring_view::npos ? blank : blank - start));
    std::optional<std::string> exact = AnsiPath(word);
    result += exact ? *exact : AnsiWithoutLookAlikes(word);
    if (blank == std::wstring_view::npos) return result;
    result += ' ';
    start = blank + 1;
  }
}

}  // namespace win32

#pragma once
// What the fuzz targets share. A violated property ends the run: libFuzzer
// keeps the input that did it, and the line of the property shows in the log.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace fuzz {

inline void CheckAt(bool holds, const char* property, const char* file, int line) {
  if (holds) return;
  std::fprintf(stderr, "property failed: %s at %s:%d\n", property, file, line);
  std::abort();
}

// True when after is before with some of its spaces left out (where a
// line was cut) and nothing else changed.
inline bool LessSomeSpaces(std::wstring_view before, std::wstring_view after) {
  size_t kept = 0;
  for (wchar_t c : before) {
    if (kept < after.size() && after[kept] == c)
      ++kept;
    else if (c != L' ')
      return false;
  }
  return kept == after.size();
}

// UTF-16 text from fuzz bytes: each byte below 0xF0 is that character, so
// ASCII seeds keep their shape; a byte from 0xF0 takes the next two bytes
// as one 16-bit unit (any character, surrogates included).
inline std::wstring WideFrom(std::string_view bytes) {
  std::wstring text;
  for (size_t i = 0; i < bytes.size(); ++i) {
    const unsigned char b = static_cast<unsigned char>(bytes[i]);
    if (b < 0xF0 || i + 2 >= bytes.size()) {
      text += static_cast<wchar_t>(b);
      continue;
    }
    text += static_cast<wchar_t>((static_cast<unsigned char>(bytes[i + 1]) << 8) | static_cast<unsigned char>(bytes[i + 2]));
    i += 2;
  }
  return text;
}

}  // namespace fuzz

#define FUZZ_CHECK(property) ::fuzz::CheckAt((property), #property, __FILE__, __LINE__)

// A note's text is whatever the user typed or the data file held: wrap it at
// any width and search it for any text, and check what must always hold.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "jotterwk/find/find_text.h"
#include "jotterwk/print/wrap.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

constexpr wchar_t kAcute = 0x0301;  // COMBINING ACUTE ACCENT

std::wstring WithoutCrLf(std::wstring_view text) {
  std::wstring out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
      ++i;
      continue;
    }
    out += text[i];
  }
  return out;
}

void CheckWrap(std::wstring_view text, int width) {
  std::wstring wrapped = jotterwk::wrap(text, width);
  FUZZ_CHECK(wrapped.size() >= 2 && wrapped.compare(wrapped.size() - 2, 2, L"\r\n") == 0);
  // A line ends at a CR (and a LF right after it); no line is longer than the width.
  size_t count = 0;
  for (size_t i = 0; i < wrapped.size(); ++i) {
    if (wrapped[i] == '\r') {
      count = 0;
      if (i + 1 < wrapped.size() && wrapped[i + 1] == '\n') ++i;
      continue;
    }
    if (wrapped[i] == kAcute) continue;  // it takes no place
    FUZZ_CHECK(++count <= static_cast<size_t>(width));
  }
  // Without their CR LF pairs, the wrapped text is the text less some spaces.
  FUZZ_CHECK(fuzz::LessSomeSpaces(WithoutCrLf(text), WithoutCrLf(wrapped)));
}

// Each byte as the character of the same value; 0xF0 and the byte after it
// as one Deseret letter, so letters beyond the first plane meet the others;
// 0xCC as a combining accent, which joins the character before it.
std::wstring AsText(std::string_view bytes) {
  std::wstring text;
  for (size_t i = 0; i < bytes.size(); ++i) {
    const auto byte = static_cast<unsigned char>(bytes[i]);
    if (byte == 0xF0 && i + 2 < bytes.size()) {
      text += static_cast<wchar_t>(0x10400 + static_cast<unsigned char>(bytes[i + 1]) % 0x50);
      i += 1;
    } else if (byte == 0xCC) {
      text += kAcute;
    } else {
      text += static_cast<wchar_t>(byte);
    }
  }
  return text;
}

size_t ReferenceFind(std::wstring_view text, std::wstring_view needle, const jotterwk::CaseFolding& folding) {
  auto fold = [&](wchar_t c) { return folding.Folded(std::wstring(1, c)); };
  for (size_t at = 0; at + needle.size() <= text.size(); ++at) {
    size_t j = 0;
    while (j < needle.size() && fold(text[at + j]) == fold(needle[j])) ++j;
    if (j == needle.size()) return at;
  }
  return std::string_view::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  int width = 1 + data[0] % 80;
  size_t needleLength = 1 + data[1] % 8;
  std::string_view text(reinterpret_cast<const char*>(data + 2), size - 2);
  CheckWrap(AsText(text), width);

  const std::wstring wide = AsText(text);
  std::wstring_view needle = std::wstring_view(wide).substr(0, needleLength);
  std::wstring_view haystack = std::wstring_view(wide).substr(needle.size());
  if (needle.empty()) return 0;
  // Folding as a locale does: Latin-1 and Deseret letters in pairs.
  static const jotterwk::CaseFolding folding([](std::wstring_view in) {
    std::wstring out(in);
    for (wchar_t& c : out) {
      if ((c >= L'A' && c <= L'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) c = static_cast<wchar_t>(c + 32);
      if (c >= 0x10400 && c < 0x10428) c = static_cast<wchar_t>(c + 0x28);
    }
    return out;
  });
  jotterwk::CaseIgnoringMatcher matcher(needle, folding);
  FUZZ_CHECK(matcher.Find(haystack) == ReferenceFind(haystack, needle, folding));
  return 0;
}

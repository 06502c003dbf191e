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

std::string WithoutCrLf(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
      ++i;
      continue;
    }
    out += text[i];
  }
  return out;
}

void CheckWrap(std::string_view text, int width) {
  std::string wrapped = jotterwk::wrap(text, width);
  FUZZ_CHECK(wrapped.size() >= 2 && wrapped.compare(wrapped.size() - 2, 2, "\r\n") == 0);
  // A line ends at a CR (and a LF right after it); no line is longer than the width.
  size_t count = 0;
  for (size_t i = 0; i < wrapped.size(); ++i) {
    if (wrapped[i] == '\r') {
      count = 0;
      if (i + 1 < wrapped.size() && wrapped[i + 1] == '\n') ++i;
      continue;
    }
    FUZZ_CHECK(++count <= static_cast<size_t>(width));
  }
  // Without their CR LF pairs, the wrapped text is the text less some spaces.
  FUZZ_CHECK(fuzz::LessSomeSpaces(WithoutCrLf(text), WithoutCrLf(wrapped)));
}

size_t ReferenceFind(std::string_view text, std::string_view needle, const jotterwk::CaseFolding& folding) {
  for (size_t at = 0; at + needle.size() <= text.size(); ++at) {
    size_t j = 0;
    while (j < needle.size() && folding.Fold(text[at + j]) == folding.Fold(needle[j])) ++j;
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
  CheckWrap(text, width);

  std::string_view needle = text.substr(0, needleLength);
  std::string_view haystack = text.substr(needle.size());
  if (needle.empty()) return 0;
  jotterwk::CaseFolding folding;
  jotterwk::CaseIgnoringMatcher matcher(needle, folding);
  FUZZ_CHECK(matcher.Find(haystack) == ReferenceFind(haystack, needle, folding));
  return 0;
}

#include "jotterwk/settings/font_choices.h"

#include <cstdlib>

namespace jotterwk {

namespace {
constexpr double kLargestFontSize = 2048;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Digits with at most one decimal point, at least one digit.
bool IsPlainDecimal(const std::string& text) {
  bool digit = false, point = false;
  for (char c : text) {
    if (IsDigit(c)) {
      digit = true;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      return false;
    }
  }
  return digit;
}
}  // namespace

std::optional<double> FontSizeFromText(const std::string& text) {
  size_t first = 0, last = text.size();
  while (first < last && IsBlank(text[first])) ++first;
  while (last > first && IsBlank(text[last - 1])) --last;
  std::string number = text.substr(first, last - first);
  if (!IsPlainDecimal(number)) return std::nullopt;
  double size = std::strtod(number.c_str(), nullptr);
  if (!(size > 0) || size > kLargestFontSize) return std::nullopt;
  return size;
}

}  // namespace jotterwk

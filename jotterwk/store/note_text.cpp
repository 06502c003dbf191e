#include "jotterwk/store/note_text.h"

#include <algorithm>

namespace jotterwk {

std::string TrimTrailingSpaces(const std::string& text) {
  size_t end = text.find_last_not_of(' ');
  return end == std::string::npos ? std::string() : text.substr(0, end + 1);
}

std::string ShowableText(std::string_view note) {
  std::string text(note);
  std::replace(text.begin(), text.end(), '\0', ' ');
  return text;
}

}  // namespace jotterwk

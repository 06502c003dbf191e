#include "jotterwk/store/note_text.h"

namespace jotterwk {

std::string TrimTrailingSpaces(const std::string& text) {
  size_t end = text.find_last_not_of(' ');
  return end == std::string::npos ? std::string() : text.substr(0, end + 1);
}

}  // namespace jotterwk

#pragma once
// Text rules shared by the note store and the windows that show notes.
#include <string>

namespace jotterwk {

// The text with its trailing space characters removed (tabs and line breaks stay).
std::string TrimTrailingSpaces(const std::string& text);

}  // namespace jotterwk

#pragma once
// Word wrap of note texts for printing.
#include <string>
#include <string_view>

namespace jotterwk {

// The text with a CR LF at every cut that keeps lines at most maxWidth
// characters long (in place of the last space on the line, or before the
// character that would be one too many when the line has no space) and one
// CR LF at the end. Existing CR LF pairs end lines and are kept. A surrogate
// pair is one character, never cut. A mark, joiner or modifier goes with the
// character before it and is not counted, as it takes no place on paper.
// Empty when maxWidth is below 1; "ERROR" when the wrapping itself fails.
std::wstring wrap(std::wstring_view textIn, int maxWidth);

}  // namespace jotterwk

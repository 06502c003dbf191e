#pragma once
// Text rules shared by the note store and the windows that show notes.
#include <string>
#include <string_view>

namespace jotterwk {

// The text with its trailing space characters removed (tabs and line breaks stay).
std::string TrimTrailingSpaces(const std::string& text);

// The note as the editor can show it: a NUL byte would end the editor's text
// there and hide the rest, so each one is shown as a space. Only the user's
// typing makes this form the note's text.
std::string ShowableText(std::string_view note);

}  // namespace jotterwk

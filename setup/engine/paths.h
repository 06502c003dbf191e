#pragma once
// Path helpers of the installer, on backslash-separated Windows paths.
#include <string>

namespace setup {

// The text with a trailing "\" (an empty text gives "\").
std::string AddBackslash(const std::string& text);
// The path up to and including its last "\", or "" when it has none.
std::string GetPathPart(const std::string& path);
// The part after the last "\" (the whole path when it has none).
std::string GetFileName(const std::string& path);

}  // namespace setup

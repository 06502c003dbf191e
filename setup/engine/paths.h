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

// The last part of a path after any "\", "/" or drive colon: the name of the
// settings file as it is copied into the program directory.
std::string ListFileName(const std::string& path);

// True for a relative path that cannot lead out of the directory it is joined
// to: no ":" (drives, devices, streams), no leading "\" or "/", and no ".."
// component. Windows drops trailing dots and blanks of a component, so a
// component of only dots and blanks with two or more dots counts as "..".
bool StaysInside(const std::string& relativePath);

}  // namespace setup

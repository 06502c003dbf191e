#pragma once
// The Windows and system directories, as the installer copies into them.
#include <string>

namespace setup {

// With a trailing backslash, or "" when Windows reports failure or gives no path.
std::wstring GetWindowsDir();
std::wstring GetSystemDir();

}  // namespace setup

#pragma once
// A program's own command line, as the system hands it over whole.
#include <string_view>

namespace common {

// The arguments of a whole command line (as GetCommandLineW gives it): what
// follows the program's name, which is either quoted or ends at the first
// blank or tab, and the blanks and tabs after it.
std::wstring_view ArgumentsOf(std::wstring_view commandLine);

}  // namespace common

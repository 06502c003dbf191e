#pragma once
// Reading the note keeper's command line: the data file and the "/m" switch.
#include <string>
#include <string_view>

namespace jotterwk {

// The first word of the arguments (up to the first space), used as given:
// quotation marks stay and a path with spaces cannot be named.
std::string CandidatePath(std::string_view arguments);

// The candidate leaves the default data file in use: empty, "/m" or "/n".
bool MeansDefaultFile(std::string_view candidate);

// "/m" anywhere in the arguments (case-sensitive) asks for a minimised start.
bool AsksStartMinimized(std::string_view arguments);

class CodePage;

// False when the candidate holds a character no Windows file name can hold
// (wildcards, < > | " or control characters): such a name falls back to the
// default file. Read in the code page, so that no second byte of a
// double-byte character counts as one.
bool IsUsablePath(std::string_view candidate, const CodePage& codePage);

}  // namespace jotterwk

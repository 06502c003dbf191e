#pragma once
// The notes data file's text form: notes in index order, "###" lines between
// them, every line ended by CR LF.
#include <string>
#include <string_view>
#include <vector>

namespace jotterwk {

// The note texts held by the bytes of a non-empty data file. A line ends at
// CR LF or at a lone CR; a lone LF stays inside its line; a line that is
// exactly "###" separates two notes. Always at least one note.
std::vector<std::string> ParseNotes(std::string_view bytes);

// The bytes of a data file holding notes 0 to maxNote.
std::string FormatNotes(const std::vector<std::string>& notes, int maxNote);

// The note shown when the default data file does not exist yet.
std::string WelcomeNote();

}  // namespace jotterwk

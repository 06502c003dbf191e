#pragma once
// What the two print operations put on paper, line by line.
#include <string>
#include <string_view>
#include <vector>

namespace jotterwk {

constexpr int kPrintWidth = 76;

// CR LF, CR LF, 76 hyphens, CR LF: what precedes each note in Print all.
std::wstring PrintSeparator();

// The printed lines of one print call: every line break (CR LF, or a lone CR
// or LF) ends a line, and the call ends the last one; so "a\r\n" gives "a", "".
std::vector<std::wstring> PrintedLines(std::wstring_view text);

// One note printed alone: wrapped at the print width.
std::vector<std::wstring> NotePrintLines(std::wstring_view note);
// One note's part of Print all: the separator, then the wrapped note.
std::vector<std::wstring> AllNotesSectionLines(std::wstring_view note);

}  // namespace jotterwk

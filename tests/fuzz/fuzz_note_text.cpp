// A note's text comes from the data file or the keyboard and is shown as a
// title in the go-to list and Find, and printed line by line: the title is a
// piece of the first line, and the printed lines are the text, cut only at
// its breaks and at the print width.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "jotterwk/print/print_text.h"
#include "jotterwk/store/note_text.h"
#include "jotterwk/store/note_title.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

void CheckTitle(std::string_view text, bool noteCreated) {
  const std::string title = jotterwk::NoteTitle(text, noteCreated);
  const std::string_view firstLine = text.substr(0, text.find('\r'));
  // As the editor shows it: a NUL stands as a space.
  const std::string shown = jotterwk::ShowableText(firstLine.substr(0, 20));
  if (shown.find_first_not_of(' ') == std::string::npos) {
    FUZZ_CHECK(title == (noteCreated ? "<new>" : "<no title>"));
    return;
  }
  // The first 20 characters of the first line, less the spaces around them.
  FUZZ_CHECK(!title.empty() && title.size() <= 20 && title.front() != ' ' && title.back() != ' ');
  FUZZ_CHECK(title.find('\0') == std::string::npos);
  const size_t at = shown.find(title);
  FUZZ_CHECK(at != std::string::npos);
  FUZZ_CHECK(shown.substr(0, at).find_first_not_of(' ') == std::string::npos);
  FUZZ_CHECK(shown.substr(at + title.size()).find_first_not_of(' ') == std::string::npos);
}

// Every break (CR LF, a lone CR, a lone LF) as one LF.
std::wstring WithBreaksAsLf(std::wstring_view text) {
  std::wstring out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r') {
      out += '\n';
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

std::wstring JoinedByLf(const std::vector<std::wstring>& lines) {
  std::wstring out;
  for (size_t i = 0; i < lines.size(); ++i) {
    FUZZ_CHECK(lines[i].find_first_of(L"\r\n") == std::wstring::npos);
    if (i > 0) out += '\n';
    out += lines[i];
  }
  return out;
}

void CheckPrinted(std::wstring_view text) {
  FUZZ_CHECK(JoinedByLf(jotterwk::PrintedLines(text)) == WithBreaksAsLf(text));

  // Printed alone: no line wider than the paper, and the last line the empty
  // one after the wrap's closing CR LF.
  const std::vector<std::wstring> lines = jotterwk::NotePrintLines(text);
  FUZZ_CHECK(!lines.empty() && lines.back().empty());
  std::wstring printed;
  for (const std::wstring& line : lines) {
    FUZZ_CHECK(line.size() <= static_cast<size_t>(jotterwk::kPrintWidth));
    printed += line;
  }
  // Only breaks and spaces (where a line was cut) are lost on paper.
  std::wstring kept;
  for (wchar_t c : text) {
    if (c != '\r' && c != '\n') kept += c;
  }
  FUZZ_CHECK(fuzz::LessSomeSpaces(kept, printed));

  // In Print all the note follows the separator: two empty lines and a rule.
  const std::vector<std::wstring> section = jotterwk::AllNotesSectionLines(text);
  FUZZ_CHECK(section.size() == lines.size() + 3);
  FUZZ_CHECK(section[0].empty() && section[1].empty() &&
             section[2] == std::wstring(static_cast<size_t>(jotterwk::kPrintWidth), L'-'));
  FUZZ_CHECK(std::vector<std::wstring>(section.begin() + 3, section.end()) == lines);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  CheckTitle(text, true);
  CheckTitle(text, false);
  // Printed as the note's characters; each byte here stands for one.
  std::wstring characters;
  for (char c : text) characters += static_cast<wchar_t>(static_cast<unsigned char>(c));
  CheckPrinted(characters);
  return 0;
}

#include "jotterwk/print/print_text.h"

#include "jotterwk/print/wrap.h"

namespace jotterwk {

std::string PrintSeparator() { return "\r\n\r\n" + std::string(kPrintWidth, '-') + "\r\n"; }

std::vector<std::string> PrintedLines(std::string_view text) {
  std::vector<std::string> lines;
  size_t lineStart = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') continue;
    lines.emplace_back(text.substr(lineStart, i - lineStart));
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    lineStart = i + 1;
  }
  lines.emplace_back(text.substr(lineStart));
  return lines;
}

std::vector<std::string> NotePrintLines(std::string_view note) { return PrintedLines(wrap(note, kPrintWidth)); }

std::vector<std::string> AllNotesSectionLines(std::string_view note) {
  return PrintedLines(PrintSeparator() + wrap(note, kPrintWidth));
}

}  // namespace jotterwk

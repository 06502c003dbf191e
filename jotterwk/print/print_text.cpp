#include "jotterwk/print/print_text.h"

#include "jotterwk/print/wrap.h"

namespace jotterwk {

std::wstring PrintSeparator() { return L"\r\n\r\n" + std::wstring(kPrintWidth, L'-') + L"\r\n"; }

std::vector<std::wstring> PrintedLines(std::wstring_view text) {
  std::vector<std::wstring> lines;
  size_t lineStart = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != L'\r' && text[i] != L'\n') continue;
    lines.emplace_back(text.substr(lineStart, i - lineStart));
    if (text[i] == L'\r' && i + 1 < text.size() && text[i + 1] == L'\n') ++i;
    lineStart = i + 1;
  }
  lines.emplace_back(text.substr(lineStart));
  return lines;
}

std::vector<std::wstring> NotePrintLines(std::wstring_view note) { return PrintedLines(wrap(note, kPrintWidth)); }

std::vector<std::wstring> AllNotesSectionLines(std::wstring_view note) {
  return PrintedLines(PrintSeparator() + wrap(note, kPrintWidth));
}

}  // namespace jotterwk

#include "common/text/ansi_text.h"

namespace common {

LeadBytes LeadBytes::FromRanges(const unsigned char* ranges, size_t rangeCount) {
  LeadBytes lead;
  for (size_t i = 0; i < rangeCount; ++i) {
    for (unsigned byte = ranges[2 * i]; byte != 0 && byte <= ranges[2 * i + 1]; ++byte) lead.lead_[byte] = true;
  }
  return lead;
}

LeadBytes LeadBytes::OfCodePage(unsigned codePage) {
  static constexpr unsigned char kJapanese[] = {0x81, 0x9F, 0xE0, 0xFC};
  static constexpr unsigned char kChineseKorean[] = {0x81, 0xFE};
  switch (codePage) {
    case 932:
      return FromRanges(kJapanese, 2);
    case 936:  // simplified Chinese
    case 949:  // Korean
    case 950:  // traditional Chinese
      return FromRanges(kChineseKorean, 1);
    default:
      return {};
  }
}

size_t NextChar(std::string_view text, size_t at, const LeadBytes& lead) {
  if (at >= text.size()) return text.size();
  return lead(static_cast<unsigned char>(text[at])) && at + 1 < text.size() ? at + 2 : at + 1;
}

size_t FindFirstOf(std::string_view text, std::string_view asciiChars, size_t from, const LeadBytes& lead) {
  // Walked from the start: only there is it known where characters begin.
  for (size_t at = 0; at < text.size(); at = NextChar(text, at, lead)) {
    if (at >= from && asciiChars.find(text[at]) != std::string_view::npos) return at;
  }
  return std::string_view::npos;
}

size_t FindLastOf(std::string_view text, std::string_view asciiChars, const LeadBytes& lead) {
  size_t found = std::string_view::npos;
  for (size_t at = 0; at < text.size(); at = NextChar(text, at, lead)) {
    if (asciiChars.find(text[at]) != std::string_view::npos) found = at;
  }
  return found;
}

bool EndsInLoneLeadByte(std::string_view text, const LeadBytes& lead) {
  size_t at = 0;
  while (at < text.size() && NextChar(text, at, lead) < text.size()) at = NextChar(text, at, lead);
  return at + 1 == text.size() && lead(static_cast<unsigned char>(text[at]));
}

bool EndsWithChar(std::string_view text, char c, const LeadBytes& lead) {
  return !text.empty() && FindLastOf(text, std::string_view(&c, 1), lead) == text.size() - 1;
}

std::vector<std::string> SplitAtChars(std::string_view text, std::string_view asciiChars, const LeadBytes& lead) {
  std::vector<std::string> pieces;
  size_t start = 0;
  for (;;) {
    size_t end = FindFirstOf(text, asciiChars, start, lead);
    pieces.emplace_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) return pieces;
    start = end + 1;
  }
}

std::string LowerCase(std::string_view text, const LeadBytes& lead) {
  std::string lower(text);
  for (size_t at = 0; at < lower.size(); at = NextChar(lower, at, lead)) {
    char& c = lower[at];
    if (c >= 'A' && c <= 'Z' && NextChar(lower, at, lead) == at + 1) c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

bool EqualIgnoringCase(std::string_view a, std::string_view b, const LeadBytes& lead) {
  return a.size() == b.size() && LowerCase(a, lead) == LowerCase(b, lead);
}

}  // namespace common

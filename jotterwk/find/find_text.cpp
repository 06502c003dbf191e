#include "jotterwk/find/find_text.h"

#include <algorithm>

namespace jotterwk {

CaseFolding::CaseFolding() {
  for (size_t c = 0; c < folded_.size(); ++c)
    folded_[c] = static_cast<unsigned char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
}

CaseIgnoringMatcher::CaseIgnoringMatcher(std::string_view needle, const CaseFolding& folding)
    : needle_(needle), searcher_(needle_.cbegin(), needle_.cend(), Hash{&folding}, Equal{&folding}) {}

size_t CaseIgnoringMatcher::Find(std::string_view haystack, size_t from) const {
  if (from > haystack.size()) return std::string_view::npos;
  auto found = searcher_(haystack.begin() + from, haystack.end());
  if (found.first == haystack.end() && !needle_.empty()) return std::string_view::npos;
  return static_cast<size_t>(found.first - haystack.begin());
}

std::optional<TextMatch> FindNextInNote(ThisNoteSearch& search, std::string_view searchText,
                                        std::string_view noteText, const CaseFolding& folding) {
  size_t start = searchText != search.lastFindText ? 1 : std::max<size_t>(search.findStart, 1);
  size_t found = CaseIgnoringMatcher(searchText, folding).Find(noteText, start - 1);
  if (found == std::string_view::npos) {
    search.findStart = 1;
    return std::nullopt;
  }
  search.lastFindText = std::string(searchText);
  search.findStart = found + 1 + searchText.size();
  return TextMatch{found, searchText.size()};
}

std::vector<int> FindInAllNotes(const std::vector<std::string>& notes, const std::vector<int>& noteAtPosition,
                                std::string_view searchText, const CaseFolding& folding) {
  CaseIgnoringMatcher matcher(searchText, folding);
  std::vector<int> positions;
  for (size_t k = 0; k < noteAtPosition.size(); ++k) {
    int note = noteAtPosition[k];
    if (note < 0 || static_cast<size_t>(note) >= notes.size()) continue;
    if (matcher.FoundIn(notes[note])) positions.push_back(static_cast<int>(k));
  }
  return positions;
}

}  // namespace jotterwk

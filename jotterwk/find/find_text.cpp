#include "jotterwk/find/find_text.h"

#include <algorithm>
#include <bit>

#if defined(__SSE2__) || defined(_M_X64) || (defined(_M_IX86_FP) && _M_IX86_FP >= 2)
#include <emmintrin.h>
#define JW_FIND_SSE2 1
#else
#define JW_FIND_SSE2 0
#endif

namespace jotterwk {

CaseFolding::CaseFolding() {
  for (size_t c = 0; c < folded_.size(); ++c)
    folded_[c] = static_cast<unsigned char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
}

CaseIgnoringMatcher::CaseIgnoringMatcher(std::string_view needle, const CaseFolding& folding)
    : folding_(&folding) {
  for (char c : needle) folded_ += static_cast<char>(folding.Fold(c));
  if (folded_.empty()) return;
  int count = 0;
  for (int b = 0; b < 256 && count <= 2; ++b) {
    if (folding.Fold(static_cast<char>(b)) != static_cast<unsigned char>(folded_[0])) continue;
    if (count < 2) firstBytes_[count] = static_cast<char>(b);
    ++count;
  }
  if (count == 1) firstBytes_[1] = firstBytes_[0];
  twoFirstBytesAtMost_ = count >= 1 && count <= 2;
}

bool CaseIgnoringMatcher::RestMatchesAt(const char* start) const {
  for (size_t j = 1; j < folded_.size(); ++j)
    if (folding_->Fold(start[j]) != static_cast<unsigned char>(folded_[j])) return false;
  return true;
}

size_t CaseIgnoringMatcher::Find(std::string_view haystack, size_t from) const {
  const size_t m = folded_.size();
  if (from > haystack.size() || haystack.size() - from < m) return std::string_view::npos;
  if (m == 0) return from;
  const char* text = haystack.data();
  const size_t lastStart = haystack.size() - m;
  size_t at = from;
#if JW_FIND_SSE2
  if (twoFirstBytesAtMost_) {
    const __m128i first = _mm_set1_epi8(firstBytes_[0]), second = _mm_set1_epi8(firstBytes_[1]);
    for (; at + 15 <= lastStart; at += 16) {
      __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + at));
      auto candidates = static_cast<unsigned>(
          _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(block, first), _mm_cmpeq_epi8(block, second))));
      for (; candidates; candidates &= candidates - 1) {
        size_t candidate = at + static_cast<size_t>(std::countr_zero(candidates));
        if (RestMatchesAt(text + candidate)) return candidate;
      }
    }
  }
#endif
  for (; at <= lastStart; ++at)
    if (folding_->Fold(text[at]) == static_cast<unsigned char>(folded_[0]) && RestMatchesAt(text + at)) return at;
  return std::string_view::npos;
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

#include "jotterwk/find/find_text.h"

#include <algorithm>

#include "common/text/utf16.h"

namespace jotterwk {
namespace {

using common::IsHighSurrogate, common::IsLowSurrogate, common::IsSurrogate, common::kFirstSupplementary;
// The last plane with letters that have a case.
constexpr char32_t kLastWithCase = 0x1FFFF;

// True when text[at] is the second half of a surrogate pair: no match may
// start or end there, or its selection would hold half a character.
bool InsidePair(std::wstring_view text, size_t at) {
  if (at == 0 || at >= text.size()) return false;
  const auto unit = static_cast<char32_t>(text[at]), before = static_cast<char32_t>(text[at - 1]);
  return IsLowSurrogate(unit) && IsHighSurrogate(before);
}

// Where the needle next lies in the text at or after `from`, cutting no pair.
size_t FindWhole(std::wstring_view text, std::wstring_view needle, size_t from) {
  for (size_t found = text.find(needle, from); found != std::wstring_view::npos; found = text.find(needle, found + 1))
    if (!InsidePair(text, found) && !InsidePair(text, found + needle.size())) return found;
  return std::wstring_view::npos;
}

// wchar_t is UTF-16 on Windows and UTF-32 in the native tests: a character
// beyond the first plane is a surrogate pair in the first, one unit in the other.
constexpr bool kUtf16 = sizeof(wchar_t) == 2;

void AppendSupplementary(std::wstring& text, char32_t c) {
  if constexpr (kUtf16) {
    text += static_cast<wchar_t>(common::HighSurrogateOf(c));
    text += static_cast<wchar_t>(common::LowSurrogateOf(c));
  } else {
    text += static_cast<wchar_t>(c);
  }
}

// The supplementary character that starts text[at], or none.
std::optional<char32_t> SupplementaryAt(std::wstring_view text, size_t at) {
  const auto unit = static_cast<char32_t>(text[at]);
  if constexpr (kUtf16) {
    if (!IsHighSurrogate(unit) || at + 1 >= text.size()) return std::nullopt;
    const auto low = static_cast<char32_t>(text[at + 1]);
    if (!IsLowSurrogate(low)) return std::nullopt;
    return common::FromSurrogates(unit, low);
  } else {
    if (unit < kFirstSupplementary) return std::nullopt;
    return unit;
  }
}

// Folds each text of `pieces` (one character each) through `fold`, in one
// call when the answer keeps every length, else one character at a time; a
// character whose folded form has another length stays as it is.
std::vector<std::wstring> FoldEach(const std::vector<std::wstring>& pieces, const CaseFolding::TextFolder& fold) {
  std::wstring joined;
  for (const auto& piece : pieces) joined += piece;
  const std::wstring folded = fold(joined);
  std::vector<std::wstring> result;
  result.reserve(pieces.size());
  size_t at = 0;
  for (const auto& piece : pieces) {
    if (folded.size() == joined.size()) {
      result.push_back(folded.substr(at, piece.size()));
      at += piece.size();
      continue;
    }
    std::wstring alone = fold(piece);
    result.push_back(alone.size() == piece.size() ? alone : piece);
  }
  return result;
}

}  // namespace

CaseFolding::CaseFolding() : basic_(0x10000) {
  for (char32_t c = 0; c < basic_.size(); ++c) basic_[c] = static_cast<char16_t>(c >= 'A' && c <= 'Z' ? c + 32 : c);
}

CaseFolding::CaseFolding(const TextFolder& fold) : CaseFolding() {
  std::vector<std::wstring> basic, beyond;
  std::vector<char32_t> basicChars, beyondChars;
  for (char32_t c = 1; c < basic_.size(); ++c) {
    if (IsSurrogate(c)) continue;
    basic.emplace_back(1, static_cast<wchar_t>(c));
    basicChars.push_back(c);
  }
  for (char32_t c = kFirstSupplementary; c <= kLastWithCase; ++c) {
    std::wstring piece;
    AppendSupplementary(piece, c);
    beyond.push_back(std::move(piece));
    beyondChars.push_back(c);
  }
  const std::vector<std::wstring> basicFolded = FoldEach(basic, fold);
  for (size_t i = 0; i < basicChars.size(); ++i) {
    const auto to = static_cast<char32_t>(basicFolded[i][0]);
    // A character never folds into half of a pair.
    basic_[basicChars[i]] = static_cast<char16_t>(IsSurrogate(to) ? basicChars[i] : to);
  }
  const std::vector<std::wstring> beyondFolded = FoldEach(beyond, fold);
  for (size_t i = 0; i < beyondChars.size(); ++i) {
    std::optional<char32_t> to = SupplementaryAt(beyondFolded[i], 0);
    if (to && *to != beyondChars[i]) beyond_.emplace_back(beyondChars[i], *to);
  }
}

char32_t CaseFolding::FoldCodePoint(char32_t c) const {
  auto found = std::lower_bound(beyond_.begin(), beyond_.end(), std::pair<char32_t, char32_t>(c, 0));
  return found != beyond_.end() && found->first == c ? found->second : c;
}

void CaseFolding::FoldInPlace(std::wstring& text) const {
  for (size_t i = 0; i < text.size(); ++i) {
    const auto unit = static_cast<char32_t>(text[i]);
    if (!IsSurrogate(unit) && unit < kFirstSupplementary) {
      text[i] = static_cast<wchar_t>(basic_[unit]);
      continue;
    }
    std::optional<char32_t> c = SupplementaryAt(text, i);
    if (!c) continue;  // half of a pair alone stays as it is
    std::wstring folded;
    AppendSupplementary(folded, FoldCodePoint(*c));
    std::copy(folded.begin(), folded.end(), text.begin() + static_cast<std::ptrdiff_t>(i));
    i += folded.size() - 1;
  }
}

std::wstring CaseFolding::Folded(std::wstring_view text) const {
  std::wstring folded(text);
  FoldInPlace(folded);
  return folded;
}

CaseIgnoringMatcher::CaseIgnoringMatcher(std::wstring_view needle, const CaseFolding& folding)
    : folding_(&folding), folded_(folding.Folded(needle)) {}

size_t CaseIgnoringMatcher::Find(std::wstring_view haystack, size_t from) const {
  if (from > haystack.size()) return std::wstring_view::npos;
  return FindWhole(folding_->Folded(haystack), folded_, from);
}

bool CaseIgnoringMatcher::FoundInConsuming(std::wstring& haystack) const {
  folding_->FoldInPlace(haystack);
  return FindWhole(haystack, folded_, 0) != std::wstring_view::npos;
}

std::optional<TextMatch> FindNextInNote(ThisNoteSearch& search, std::wstring_view searchText,
                                        std::wstring_view noteText, const CaseFolding& folding) {
  size_t start = searchText != search.lastFindText ? 1 : std::max<size_t>(search.findStart, 1);
  size_t found = CaseIgnoringMatcher(searchText, folding).Find(noteText, start - 1);
  if (found == std::wstring_view::npos) {
    search.findStart = 1;
    return std::nullopt;
  }
  search.lastFindText = std::wstring(searchText);
  search.findStart = found + 1 + searchText.size();
  return TextMatch{found, searchText.size()};
}

std::vector<int> FindInAllNotes(int noteCount, const NoteTextSource& noteText, const std::vector<int>& noteAtPosition,
                                std::wstring_view searchText, const CaseFolding& folding) {
  CaseIgnoringMatcher matcher(searchText, folding);
  std::vector<int> positions;
  for (size_t k = 0; k < noteAtPosition.size(); ++k) {
    const int note = noteAtPosition[k];
    if (note < 0 || note >= noteCount) continue;
    std::wstring text = noteText(note);
    if (matcher.FoundInConsuming(text)) positions.push_back(static_cast<int>(k));
  }
  return positions;
}

}  // namespace jotterwk

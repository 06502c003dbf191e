#pragma once
// Case-ignoring text search for the Find window: the This-note steps with
// their remembered position, and the All-notes matching. Texts are wide
// (UTF-16 on Windows); positions count their units, as an edit control's
// selection does.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace jotterwk {

// Maps each character to the form that case-ignoring comparison uses, unit
// for unit, so a match's place in the folded text is its place in the text.
class CaseFolding {
 public:
  // Folds the ASCII letters only.
  CaseFolding();
  // A text's case-ignoring form, as long as the text. The Find window passes
  // the user's locale's mapping.
  using TextFolder = std::function<std::wstring(std::wstring_view)>;
  // Asks `fold` once for every character that has a case (the Basic
  // Multilingual Plane and the first supplementary plane; no later plane has
  // one). Where its answer has another length, each character is asked
  // alone, and one that still changes length keeps its own form.
  explicit CaseFolding(const TextFolder& fold);

  // The text folded in place; a surrogate pair folds as its character.
  void FoldInPlace(std::wstring& text) const;
  std::wstring Folded(std::wstring_view text) const;

 private:
  char32_t FoldCodePoint(char32_t c) const;

  std::vector<char16_t> basic_;                           // indexed by unit, 0 to 0xFFFF
  std::vector<std::pair<char32_t, char32_t>> beyond_;  // sorted; only the characters that change
};

// A search text prepared once for searching many texts. The folding must
// outlive the matcher.
class CaseIgnoringMatcher {
 public:
  CaseIgnoringMatcher(std::wstring_view needle, const CaseFolding& folding);
  // Where the needle next starts at or after `from` (counted from 0), or npos.
  size_t Find(std::wstring_view haystack, size_t from = 0) const;
  // The same test for a text the caller no longer needs: folded in place.
  bool FoundInConsuming(std::wstring& haystack) const;

 private:
  const CaseFolding* folding_;
  std::wstring folded_;
};

// Where This-note searching goes on from: the text of the last successful
// search and the position after its match, counted from 1 (0 before any).
// Positions are as wide as any note can be long.
struct ThisNoteSearch {
  std::wstring lastFindText;
  size_t findStart = 0;
};

struct TextMatch {
  size_t start;   // counted from 0, as an edit control's selection
  size_t length;
};

// One Find next in the shown note. A new search text (case counts) starts at
// the beginning, the same one after the previous match, so matches never
// overlap. Found: remembers text and the position after the match. Not found:
// the next search with the same text starts at the beginning again.
std::optional<TextMatch> FindNextInNote(ThisNoteSearch& search, std::wstring_view searchText,
                                        std::wstring_view noteText, const CaseFolding& folding);

// The text of note `index` as the user sees it.
using NoteTextSource = std::function<std::wstring(int index)>;

// The go-to list positions, in order, whose notes contain the search text.
// noteAtPosition[k] is the note index the go-to list holds at position k;
// indices outside 0 to noteCount - 1 are passed over.
std::vector<int> FindInAllNotes(int noteCount, const NoteTextSource& noteText, const std::vector<int>& noteAtPosition,
                                std::wstring_view searchText, const CaseFolding& folding);

}  // namespace jotterwk

#pragma once
// Case-ignoring text search for the Find window: the This-note steps with
// their remembered position, and the All-notes matching.
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace jotterwk {

// Maps each byte of the ANSI code page to the form that case-ignoring
// comparison uses. The default folds the ASCII letters only; the Find window
// builds one from the user's locale.
class CaseFolding {
 public:
  CaseFolding();
  explicit CaseFolding(const std::array<unsigned char, 256>& folded) : folded_(folded) {}
  unsigned char Fold(char c) const { return folded_[static_cast<unsigned char>(c)]; }

 private:
  std::array<unsigned char, 256> folded_;
};

// A search text prepared once for searching many texts. The folding must
// outlive the matcher.
class CaseIgnoringMatcher {
 public:
  CaseIgnoringMatcher(std::string_view needle, const CaseFolding& folding);
  // Where the needle next starts at or after `from` (counted from 0), or npos.
  size_t Find(std::string_view haystack, size_t from = 0) const;
  bool FoundIn(std::string_view haystack) const { return Find(haystack) != std::string_view::npos; }

 private:
  bool RestMatchesAt(const char* start) const;

  const CaseFolding* folding_;
  std::string folded_;
  // The bytes that fold to the needle's first character, when there are at
  // most two (a letter and its other case): candidates are found 16 at a time.
  std::array<char, 2> firstBytes_{};
  bool twoFirstBytesAtMost_ = false;
};

// Where This-note searching goes on from: the text of the last successful
// search and the position after its match, counted from 1 (0 before any).
// Positions are as wide as any note can be long.
struct ThisNoteSearch {
  std::string lastFindText;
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
std::optional<TextMatch> FindNextInNote(ThisNoteSearch& search, std::string_view searchText,
                                        std::string_view noteText, const CaseFolding& folding);

// The go-to list positions, in order, whose notes contain the search text.
// noteAtPosition[k] is the note index the go-to list holds at position k;
// indices outside `notes` are passed over.
std::vector<int> FindInAllNotes(const std::vector<std::string>& notes, const std::vector<int>& noteAtPosition,
                                std::string_view searchText, const CaseFolding& folding);

}  // namespace jotterwk

#include "jotterwk/find/find_text.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "jotterwk/find/find_placement.h"

namespace jotterwk {
namespace {

// Start positions (from 0) of successive Find next calls, -1 for "none".
std::vector<long> Steps(ThisNoteSearch& search, const std::string& searchText, const std::string& note, int calls,
                        const CaseFolding& folding = CaseFolding()) {
  std::vector<long> starts;
  for (int i = 0; i < calls; ++i) {
    auto match = FindNextInNote(search, searchText, note, folding);
    if (match) {
      EXPECT_EQ(match->length, searchText.size());
    }
    starts.push_back(match ? static_cast<long>(match->start) : -1);
  }
  return starts;
}

TEST(FindNextInNoteTest, StepsThroughNonOverlappingMatchesIgnoringCase) {
  struct Case {
    const char* note;
    const char* searchText;
    int calls;
    std::vector<long> starts;
  };
  const Case cases[] = {
      {"xABCx", "abc", 1, {1}},
      {"xabcx", "ABC", 1, {1}},
      // After the last one: none, then from the beginning again.
      {"a.A.a", "a", 5, {0, 2, 4, -1, 0}},
      {"aaaa", "aa", 4, {0, 2, -1, 0}},
      {"nothing here", "zz", 2, {-1, -1}},
      {"ab", "abc", 1, {-1}},
  };
  for (const auto& c : cases) {
    ThisNoteSearch search;
    EXPECT_EQ(Steps(search, c.searchText, c.note, c.calls), c.starts) << c.note << " / " << c.searchText;
  }
}

TEST(FindNextInNoteTest, RemembersTextAndNextPosition) {
  ThisNoteSearch search;
  ASSERT_TRUE(FindNextInNote(search, "cd", "abcdcd", CaseFolding()));
  EXPECT_EQ(search.lastFindText, "cd");
  EXPECT_EQ(search.findStart, 5u);  // counted from 1: the character after the match

  // Not found keeps the text and starts over at 1.
  ASSERT_TRUE(FindNextInNote(search, "cd", "abcdcd", CaseFolding()));
  EXPECT_FALSE(FindNextInNote(search, "cd", "abcdcd", CaseFolding()));
  EXPECT_EQ(search.lastFindText, "cd");
  EXPECT_EQ(search.findStart, 1u);
}

TEST(FindNextInNoteTest, AnotherTextEvenInCaseOnlyStartsAtTheBeginning) {
  ThisNoteSearch search;
  const std::string note = "ab ab ab";
  EXPECT_EQ(Steps(search, "ab", note, 2), (std::vector<long>{0, 3}));
  EXPECT_EQ(Steps(search, "AB", note, 1), (std::vector<long>{0}));
  EXPECT_EQ(search.lastFindText, "AB");
}

TEST(FindNextInNoteTest, GoesOnInAnotherNoteFromTheRememberedPosition) {
  ThisNoteSearch search;
  EXPECT_EQ(Steps(search, "x", "..x..", 1), (std::vector<long>{2}));
  // A shorter note than the remembered position: nothing, then its start.
  EXPECT_EQ(Steps(search, "x", "x", 2), (std::vector<long>{-1, 0}));
  EXPECT_EQ(Steps(search, "x", "xx.x", 2), (std::vector<long>{1, 3}));
}

TEST(FindNextInNoteTest, PositionsBeyondSixteenBits) {
  std::string note = std::string(100000, '.') + "Needle" + std::string(10, '.') + "needle";
  ThisNoteSearch search;
  EXPECT_EQ(Steps(search, "NEEDLE", note, 3), (std::vector<long>{100000, 100016, -1}));
}

TEST(FindNextInNoteTest, UsesTheGivenFolding) {
  std::array<unsigned char, 256> table{};
  for (int c = 0; c < 256; ++c) table[c] = static_cast<unsigned char>(c);
  table[0xC4] = 0xE4;  // A with diaeresis, as a Western locale folds it
  CaseFolding western(table);
  ThisNoteSearch search;
  EXPECT_EQ(Steps(search, "\xE4", "x\xC4x", 1, western), (std::vector<long>{1}));
  ThisNoteSearch plain;
  EXPECT_EQ(Steps(plain, "\xE4", "x\xC4x", 1), (std::vector<long>{-1}));
  // The western table folds no ASCII letters: case then counts.
  ThisNoteSearch asciiOnly;
  EXPECT_EQ(Steps(asciiOnly, "a", "A", 1, western), (std::vector<long>{-1}));
}

TEST(FindInAllNotesTest, ListsPositionsInTheGoToListsOrder) {
  const std::vector<std::string> notes = {"Shopping\r\nmilk", "Work\r\nMILK run", "Ideas", "shopping\r\nmilk"};
  // A sorted list: Ideas, Shopping, shopping, Work.
  const std::vector<int> sorted = {2, 0, 3, 1};
  CaseFolding folding;
  EXPECT_EQ(FindInAllNotes(notes, sorted, "milk", folding), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(FindInAllNotes(notes, {0, 1, 2, 3}, "Milk", folding), (std::vector<int>{0, 1, 3}));
  EXPECT_EQ(FindInAllNotes(notes, sorted, "absent", folding), (std::vector<int>{}));
  // An entry naming no note is passed over.
  EXPECT_EQ(FindInAllNotes(notes, {7, 0, -1}, "milk", folding), (std::vector<int>{1}));
}

TEST(CaseIgnoringMatcherTest, FindsFromAnOffset) {
  CaseFolding folding;
  CaseIgnoringMatcher matcher("Ab", folding);
  EXPECT_EQ(matcher.Find("abxAB", 0), 0u);
  EXPECT_EQ(matcher.Find("abxAB", 1), 3u);
  EXPECT_EQ(matcher.Find("abxAB", 4), std::string_view::npos);
  EXPECT_EQ(matcher.Find("abxAB", 9), std::string_view::npos);
  EXPECT_FALSE(matcher.FoundIn("a"));
}

// Every start position tried in turn: what the matcher must agree with.
size_t ReferenceFind(std::string_view text, std::string_view needle, size_t from, const CaseFolding& folding) {
  for (size_t at = from; at + needle.size() <= text.size(); ++at) {
    size_t j = 0;
    while (j < needle.size() && folding.Fold(text[at + j]) == folding.Fold(needle[j])) ++j;
    if (j == needle.size()) return at;
  }
  return std::string_view::npos;
}

TEST(CaseIgnoringMatcherTest, AgreesWithTryingEveryPositionOnLongTexts) {
  // Three bytes that fold alike, so some first characters have more than two forms.
  std::array<unsigned char, 256> table{};
  for (int c = 0; c < 256; ++c) table[c] = static_cast<unsigned char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
  table[0xC4] = 'a';
  const CaseFolding foldings[] = {CaseFolding(), CaseFolding(table)};
  const char alphabet[] = {'a', 'A', 'b', 'B', '.', '\xC4', ' '};
  std::mt19937 random(7);
  for (const auto& folding : foldings) {
    for (int round = 0; round < 4000; ++round) {
      std::string text, needle;
      for (size_t i = random() % 90; i > 0; --i) text += alphabet[random() % std::size(alphabet)];
      for (size_t i = 1 + random() % 4; i > 0; --i) needle += alphabet[random() % std::size(alphabet)];
      size_t from = random() % (text.size() + 2);
      CaseIgnoringMatcher matcher(needle, folding);
      ASSERT_EQ(matcher.Find(text, from), ReferenceFind(text, needle, from, folding))
          << "text [" << text << "] needle [" << needle << "] from " << from;
    }
  }
}

TEST(PlaceFindWindowTest, BelowTheMainWindowAndOnTheScreen) {
  struct Case {
    const char* name;
    WindowBox main;
    WindowPlace expected;
  };
  // Find window 300 x 100 on a 1000 x 800 screen.
  const Case cases[] = {
      {"below, right edges aligned", {100, 50, 400, 300}, {200, 350}},
      {"above the screen's top", {100, -500, 400, 300}, {200, 0}},
      {"bottom edge on the screen's bottom", {100, 500, 400, 300}, {200, 700}},
      {"left edge kept at 0", {-200, 50, 400, 300}, {0, 350}},
      {"right edge kept on the screen", {800, 50, 400, 300}, {700, 350}},
  };
  for (const auto& c : cases) {
    WindowPlace place = PlaceFindWindow(c.main, 300, 100, 1000, 800);
    EXPECT_EQ(place.left, c.expected.left) << c.name;
    EXPECT_EQ(place.top, c.expected.top) << c.name;
  }
}

}  // namespace
}  // namespace jotterwk

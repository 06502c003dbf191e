#include "jotterwk/find/find_text.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "jotterwk/find/find_placement.h"

namespace jotterwk {
namespace {

// A locale's folding as the Find window gets it: upper case to lower case,
// the final sigma to sigma; one letter beyond the first plane (Deseret).
std::wstring LocaleFold(std::wstring_view text) {
  std::wstring out(text);
  for (wchar_t& c : out) {
    if (c >= L'A' && c <= L'Z') c = static_cast<wchar_t>(c + 32);
    if (c == L'\u00C4') c = L'\u00E4';                                // Ä ä
    if (c == L'\u03A3' || c == L'\u03C2') c = L'\u03C3';             // Σ ς σ
    if (c == L'\u038A') c = L'\u03AF';                                // Ί ί
    if (c >= L'\u0391' && c <= L'\u03A9' && c != L'\u03A2') c = static_cast<wchar_t>(c + 32);
    if (c >= L'\u0410' && c <= L'\u042F') c = static_cast<wchar_t>(c + 32);  // Cyrillic
    if (static_cast<char32_t>(c) == 0x10400) c = static_cast<wchar_t>(0x10428);
  }
  return out;
}

const CaseFolding& Locale() {
  static const CaseFolding folding(LocaleFold);
  return folding;
}

// Start positions (from 0) of successive Find next calls, -1 for "none".
std::vector<long> Steps(ThisNoteSearch& search, const std::wstring& searchText, const std::wstring& note, int calls,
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
    const wchar_t* note;
    const wchar_t* searchText;
    int calls;
    std::vector<long> starts;
  };
  const Case cases[] = {
      {L"xABCx", L"abc", 1, {1}},
      {L"xabcx", L"ABC", 1, {1}},
      // After the last one: none, then from the beginning again.
      {L"a.A.a", L"a", 5, {0, 2, 4, -1, 0}},
      {L"aaaa", L"aa", 4, {0, 2, -1, 0}},
      {L"nothing here", L"zz", 2, {-1, -1}},
      {L"ab", L"abc", 1, {-1}},
      {L"na\u00EFve \u2713 \u4E2D\u6587", L"\u4E2D\u6587", 2, {8, -1}},
  };
  for (const auto& c : cases) {
    ThisNoteSearch search;
    EXPECT_EQ(Steps(search, c.searchText, c.note, c.calls), c.starts);
  }
}

TEST(FindNextInNoteTest, RemembersTextAndNextPosition) {
  ThisNoteSearch search;
  ASSERT_TRUE(FindNextInNote(search, L"cd", L"abcdcd", CaseFolding()));
  EXPECT_EQ(search.lastFindText, L"cd");
  EXPECT_EQ(search.findStart, 5u);  // counted from 1: the character after the match

  // Not found keeps the text and starts over at 1.
  ASSERT_TRUE(FindNextInNote(search, L"cd", L"abcdcd", CaseFolding()));
  EXPECT_FALSE(FindNextInNote(search, L"cd", L"abcdcd", CaseFolding()));
  EXPECT_EQ(search.lastFindText, L"cd");
  EXPECT_EQ(search.findStart, 1u);
}

TEST(FindNextInNoteTest, AnotherTextEvenInCaseOnlyStartsAtTheBeginning) {
  ThisNoteSearch search;
  const std::wstring note = L"ab ab ab";
  EXPECT_EQ(Steps(search, L"ab", note, 2), (std::vector<long>{0, 3}));
  EXPECT_EQ(Steps(search, L"AB", note, 1), (std::vector<long>{0}));
  EXPECT_EQ(search.lastFindText, L"AB");
  // Another case of a letter beyond ASCII is another text too.
  EXPECT_EQ(Steps(search, L"\u00E4", L"\u00C4\u00E4", 1, Locale()), (std::vector<long>{0}));
  EXPECT_EQ(Steps(search, L"\u00C4", L"\u00C4\u00E4", 1, Locale()), (std::vector<long>{0}));
}

TEST(FindNextInNoteTest, GoesOnInAnotherNoteFromTheRememberedPosition) {
  ThisNoteSearch search;
  EXPECT_EQ(Steps(search, L"x", L"..x..", 1), (std::vector<long>{2}));
  // A shorter note than the remembered position: nothing, then its start.
  EXPECT_EQ(Steps(search, L"x", L"x", 2), (std::vector<long>{-1, 0}));
  EXPECT_EQ(Steps(search, L"x", L"xx.x", 2), (std::vector<long>{1, 3}));
}

TEST(FindNextInNoteTest, PositionsBeyondSixteenBits) {
  std::wstring note = std::wstring(100000, L'.') + L"Needle" + std::wstring(10, L'.') + L"needle";
  ThisNoteSearch search;
  EXPECT_EQ(Steps(search, L"NEEDLE", note, 3), (std::vector<long>{100000, 100016, -1}));
}

// Each row: the note, the search text, where the locale's folding finds it
// and where ASCII folding alone does (-1: not at all).
TEST(FindNextInNoteTest, IgnoresCaseInEveryScriptTheFoldingKnows) {
  struct Case {
    const wchar_t* note;
    const wchar_t* searchText;
    long withLocale, asciiOnly;
  };
  const Case cases[] = {
      {L"Stra\u00C4e", L"\u00E4", 4, -1},                                  // Ä found by ä
      {L"Stra\u00E4e", L"\u00C4", 4, -1},                                  // and the other way
      {L"mythe: \u03A3\u038A\u03A3\u03A5\u03A6\u039F\u03A3", L"\u03C3\u03AF\u03C3\u03C5\u03C6\u03BF\u03C2", 7, -1},
      {L"x\u0416\u0423\u041A", L"\u0436\u0443\u043A", 1, -1},          // ЖУК found by жук
      {L"\u4E2D\u6587 \u4E2D\u6587", L"\u6587", 1, 1},                  // no case: as it is
      {L"ABC", L"abc", 0, 0},
      {L"\u00E4", L"a", -1, -1},                                           // an accent is no case
  };
  for (const auto& c : cases) {
    ThisNoteSearch withLocale, asciiOnly;
    EXPECT_EQ(Steps(withLocale, c.searchText, c.note, 1, Locale())[0], c.withLocale);
    EXPECT_EQ(Steps(asciiOnly, c.searchText, c.note, 1)[0], c.asciiOnly);
  }
}

TEST(CaseFoldingTest, FoldsCharactersBeyondTheFirstPlaneAsOneCharacter) {
  // One unit here; the Win32 tests search the pairs Windows holds.
  const std::wstring upper(1, static_cast<wchar_t>(0x10400)), lower(1, static_cast<wchar_t>(0x10428));
  const std::wstring smile(1, static_cast<wchar_t>(0x1F600));
  EXPECT_EQ(Locale().Folded(upper), lower);
  EXPECT_EQ(Locale().Folded(smile), smile);
  ThisNoteSearch search;
  const std::wstring note = L"a" + smile + L"b" + upper + L"c";
  EXPECT_EQ(Steps(search, lower + L"C", note, 1, Locale()), (std::vector<long>{3}));
}

TEST(CaseFoldingTest, ACharacterWhoseFoldedFormHasAnotherLengthKeepsItsOwn) {
  // As a full case mapping would give it: sharp s as "ss".
  auto fold = [](std::wstring_view text) {
    std::wstring out;
    for (wchar_t c : text) {
      if (c == L'\u00DF') out += L"ss";
      else out += c >= L'A' && c <= L'Z' ? static_cast<wchar_t>(c + 32) : c;
    }
    return out;
  };
  const CaseFolding folding(fold);
  EXPECT_EQ(folding.Folded(L"Stra\u00DFE"), L"stra\u00DFe") << "the others are still folded";
  ThisNoteSearch search;
  EXPECT_EQ(Steps(search, L"ss", L"Stra\u00DFe", 1, folding), (std::vector<long>{-1}));
}

TEST(CaseFoldingTest, HalfOfAPairAloneStaysAsItIs) {
  std::wstring text = L"A";
  text += static_cast<wchar_t>(0xD801);
  text += L"B";
  EXPECT_EQ(Locale().Folded(text), L"a" + std::wstring(1, static_cast<wchar_t>(0xD801)) + L"b");
}

TEST(FindInAllNotesTest, ListsPositionsInTheGoToListsOrder) {
  const std::vector<std::wstring> notes = {L"Shopping\r\nmilk", L"Work\r\nMILK run", L"Ideas", L"shopping\r\nmilk",
                                           L"\u0416\u0443\u043A"};
  auto text = [&](int index) { return notes.at(static_cast<size_t>(index)); };
  const int count = static_cast<int>(notes.size());
  // A sorted list: Ideas, Shopping, shopping, Work, Жук.
  const std::vector<int> sorted = {2, 0, 3, 1, 4};
  EXPECT_EQ(FindInAllNotes(count, text, sorted, L"milk", Locale()), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(FindInAllNotes(count, text, {0, 1, 2, 3, 4}, L"Milk", Locale()), (std::vector<int>{0, 1, 3}));
  EXPECT_EQ(FindInAllNotes(count, text, sorted, L"\u0436\u0423", Locale()), (std::vector<int>{4}));
  EXPECT_EQ(FindInAllNotes(count, text, sorted, L"absent", Locale()), (std::vector<int>{}));
  // An entry naming no note is passed over.
  EXPECT_EQ(FindInAllNotes(count, text, {7, 0, -1}, L"milk", Locale()), (std::vector<int>{1}));
}

TEST(CaseIgnoringMatcherTest, FindsFromAnOffset) {
  CaseFolding folding;
  CaseIgnoringMatcher matcher(L"Ab", folding);
  EXPECT_EQ(matcher.Find(L"abxAB", 0), 0u);
  EXPECT_EQ(matcher.Find(L"abxAB", 1), 3u);
  EXPECT_EQ(matcher.Find(L"abxAB", 4), std::wstring_view::npos);
  EXPECT_EQ(matcher.Find(L"abxAB", 9), std::wstring_view::npos);
  std::wstring shortText = L"a";
  EXPECT_FALSE(matcher.FoundInConsuming(shortText));
}

// Half of a pair in the Find box (its limit can cut a pasted emoji) matches
// no half of a character in the note: a selection there would split it.
TEST(CaseIgnoringMatcherTest, NoMatchCutsASurrogatePair) {
  CaseFolding folding;
  const wchar_t high = static_cast<wchar_t>(0xD83D), grin = static_cast<wchar_t>(0xDE00);
  const wchar_t heart = static_cast<wchar_t>(0xDC9C);
  // "a😀 💜 " and a lone half
  const std::wstring note = std::wstring(L"a") + high + grin + L" " + high + heart + L" " + high;
  EXPECT_EQ(CaseIgnoringMatcher(std::wstring(1, high), folding).Find(note), 7u);
  EXPECT_EQ(CaseIgnoringMatcher(std::wstring(1, grin), folding).Find(note), std::wstring_view::npos);
  EXPECT_EQ(CaseIgnoringMatcher(std::wstring(1, high) + heart, folding).Find(note), 4u);
  EXPECT_EQ(CaseIgnoringMatcher(std::wstring(L"a") + high, folding).Find(note), std::wstring_view::npos);
  std::wstring consumed = std::wstring(L"x") + high + grin;
  EXPECT_FALSE(CaseIgnoringMatcher(std::wstring(1, high), folding).FoundInConsuming(consumed));
}

// Every start position tried in turn, each character folded alone: what the
// matcher must agree with.
size_t ReferenceFind(std::wstring_view text, std::wstring_view needle, size_t from) {
  auto fold = [](wchar_t c) { return LocaleFold(std::wstring(1, c))[0]; };
  for (size_t at = from; at + needle.size() <= text.size(); ++at) {
    size_t j = 0;
    while (j < needle.size() && fold(text[at + j]) == fold(needle[j])) ++j;
    if (j == needle.size()) return at;
  }
  return std::wstring_view::npos;
}

TEST(CaseIgnoringMatcherTest, AgreesWithTryingEveryPositionOnLongTexts) {
  // Three forms of sigma, so some first characters have more than two forms.
  const wchar_t alphabet[] = {L'a', L'A', L'b', L'.', L' ', L'\u00C4', L'\u00E4', L'\u03A3', L'\u03C3', L'\u03C2',
                              L'\u4E2D', static_cast<wchar_t>(0x10400), static_cast<wchar_t>(0x10428)};
  std::mt19937 random(7);
  for (int round = 0; round < 4000; ++round) {
    std::wstring text, needle;
    for (size_t i = random() % 90; i > 0; --i) text += alphabet[random() % std::size(alphabet)];
    for (size_t i = 1 + random() % 4; i > 0; --i) needle += alphabet[random() % std::size(alphabet)];
    size_t from = random() % (text.size() + 2);
    CaseIgnoringMatcher matcher(needle, Locale());
    ASSERT_EQ(matcher.Find(text, from), ReferenceFind(text, needle, from)) << "round " << round;
  }
}

TEST(PlaceFindWindowTest, BelowTheMainWindowAndOnTheScreen) {
  struct Case {
    const char* name;
    WindowBox main;
    FindWindowOrigin expected;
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
    FindWindowOrigin place = PlaceFindWindow(c.main, 300, 100, 1000, 800);
    EXPECT_EQ(place.left, c.expected.left) << c.name;
    EXPECT_EQ(place.top, c.expected.top) << c.name;
  }
}

}  // namespace
}  // namespace jotterwk

#include "jotterwk/print/wrap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "jotterwk/print/print_text.h"

namespace jotterwk {
namespace {

const std::wstring kCrLf = L"\r\n";
const std::wstring kAcute = L"\u0301";  // COMBINING ACUTE ACCENT

std::wstring Repeat(wchar_t c, size_t count) { return std::wstring(count, c); }

struct WrapCase {
  const char* name;
  std::wstring text;
  int width;
  std::wstring expected;
};

TEST(WrapTest, CutsAsTheRulesSay) {
  std::wstring hundred = Repeat('a', 69) + L" " + Repeat('b', 30);
  const std::vector<WrapCase> cases = {
      {"empty note", L"", 76, kCrLf},
      {"exactly 76 then CR LF", Repeat('x', 76) + kCrLf, 76, Repeat('x', 76) + kCrLf + kCrLf},
      {"80 without spaces", Repeat('x', 80), 76, Repeat('x', 76) + kCrLf + Repeat('x', 4) + kCrLf},
      {"100 with its only space at 70", hundred, 76, Repeat('a', 69) + kCrLf + Repeat('b', 30) + kCrLf},
      {"short line before a long one", L"ab cd" + kCrLf + Repeat('x', 80), 76,
       L"ab cd" + kCrLf + Repeat('x', 76) + kCrLf + Repeat('x', 4) + kCrLf},
      {"tabs count one each", Repeat('\t', 80), 76, Repeat('\t', 76) + kCrLf + Repeat('\t', 4) + kCrLf},
      {"space right at the cut is dropped", Repeat('x', 76) + L" yyy", 76, Repeat('x', 76) + kCrLf + L"yyy" + kCrLf},
      {"spaces before the cut space stay", L"ab  cdefg", 5, L"ab " + kCrLf + L"cdefg" + kCrLf},
      {"words carried over count on the new line", L"aaa bbb ccc", 5, L"aaa" + kCrLf + L"bbb" + kCrLf + L"ccc" + kCrLf},
      {"a lone line feed counts as a character", L"abc\ndef", 4, L"abc\n" + kCrLf + L"def" + kCrLf},
      {"width below 1", L"anything", 0, L""},
      {"negative width", L"anything", -3, L""},
      {"letters of any script count one each", Repeat(L'\u4E2D', 80), 76,
       Repeat(L'\u4E2D', 76) + kCrLf + Repeat(L'\u4E2D', 4) + kCrLf},
      {"a character beyond the first plane is one", Repeat('x', 75) + L"\U0001F600\U0001F600", 76,
       Repeat('x', 75) + L"\U0001F600" + kCrLf + L"\U0001F600" + kCrLf},
  };
  for (const auto& c : cases) EXPECT_EQ(wrap(c.text, c.width), c.expected) << c.name;
}

// What prints as part of the character before it stays on its line and
// takes no place there.
TEST(WrapTest, MarksJoinersAndModifiersGoWithTheirCharacter) {
  const std::wstring x75 = Repeat('x', 75);
  std::wstring thai;  // KO KAI with SARA I above it, 40 times: 40 places, 80 code points
  for (int i = 0; i < 40; ++i) thai += L"\u0E01\u0E34";
  const std::vector<WrapCase> cases = {
      {"a combining accent at the cut", x75 + L"e\u0301yy", 76, x75 + L"e\u0301" + kCrLf + L"yy" + kCrLf},
      {"marks take no place", thai, 76, thai + kCrLf},
      {"an emoji sequence with joiners", x75 + L"\U0001F469\u200D\U0001F4BBy", 76,
       x75 + L"\U0001F469\u200D\U0001F4BB" + kCrLf + L"y" + kCrLf},
      {"a skin-tone modifier", x75 + L"\U0001F44D\U0001F3FDy", 76, x75 + L"\U0001F44D\U0001F3FD" + kCrLf + L"y" + kCrLf},
      {"a variation selector", x75 + L"\u2764\uFE0Fy", 76, x75 + L"\u2764\uFE0F" + kCrLf + L"y" + kCrLf},
      {"a word with a mark carried over at a space", L"ab c\u0301d", 3, L"ab" + kCrLf + L"c\u0301d" + kCrLf},
      {"a mark that opens the text", L"\u0301abc", 3, L"\u0301abc" + kCrLf},
      {"a joiner before a space joins nothing", L"a\u200D b", 2, L"a\u200D" + kCrLf + L"b" + kCrLf},
  };
  for (const auto& c : cases) EXPECT_EQ(wrap(c.text, c.width), c.expected) << c.name;
}

// Splits at CR LF only; the texts below contain no other line breaks.
std::vector<std::wstring> LinesOf(const std::wstring& text) {
  std::vector<std::wstring> lines;
  size_t start = 0;
  for (size_t at; (at = text.find(kCrLf, start)) != std::wstring::npos; start = at + 2)
    lines.push_back(text.substr(start, at - start));
  lines.push_back(text.substr(start));
  return lines;
}

std::wstring WithoutLineBreaks(const std::wstring& text) {
  std::wstring out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text.compare(i, 2, kCrLf) == 0) {
      ++i;
      continue;
    }
    out += text[i];
  }
  return out;
}

size_t CountLineBreaks(const std::wstring& text) { return LinesOf(text).size() - 1; }

TEST(WrapTest, NoLineTooLongAndOnlyCutSpacesLost) {
  std::mt19937 random(20261222);
  const std::wstring alphabet[] = {L"a", L"\u4E2D", L" ", L" ", L"\t", kCrLf, L"e" + kAcute};
  for (int round = 0; round < 3000; ++round) {
    int width = 1 + static_cast<int>(random() % 12);
    std::wstring text;
    size_t length = random() % 60;
    for (size_t i = 0; i < length; ++i) text += alphabet[random() % std::size(alphabet)];

    std::wstring wrapped = wrap(text, width);
    SCOPED_TRACE("width " + std::to_string(width));
    ASSERT_GE(wrapped.size(), 2u);
    EXPECT_EQ(wrapped.substr(wrapped.size() - 2), kCrLf);
    for (const auto& line : LinesOf(wrapped)) {
      // The accent takes no place, and stays with its letter.
      EXPECT_LE(line.size() - std::count(line.begin(), line.end(), kAcute[0]), static_cast<size_t>(width));
      EXPECT_NE(line.substr(0, 1), kAcute) << "an accent cut from its letter";
    }

    // Every character of the text is still there, in order, except spaces
    // that a cut replaced: at most one per added line break.
    std::wstring before = WithoutLineBreaks(text), after = WithoutLineBreaks(wrapped);
    size_t j = 0, dropped = 0;
    for (wchar_t c : before) {
      if (j < after.size() && after[j] == c) {
        ++j;
      } else {
        ASSERT_EQ(c, ' ') << "lost a character that is not a space";
        ++dropped;
      }
    }
    EXPECT_EQ(j, after.size()) << "added characters";
    size_t addedBreaks = CountLineBreaks(wrapped) - CountLineBreaks(text) - 1;
    EXPECT_LE(dropped, addedBreaks);
  }
}

TEST(PrintTextTest, LinesOfOnePrintCall) {
  EXPECT_EQ(PrintedLines(L""), (std::vector<std::wstring>{L""}));
  EXPECT_EQ(PrintedLines(L"a\r\n"), (std::vector<std::wstring>{L"a", L""}));
  EXPECT_EQ(PrintedLines(L"a\r\n\r\nb"), (std::vector<std::wstring>{L"a", L"", L"b"}));
  EXPECT_EQ(PrintedLines(L"a\rb\nc"), (std::vector<std::wstring>{L"a", L"b", L"c"}));
}

TEST(PrintTextTest, PrintAllLaysOutSeparatorsAndNotes) {
  std::wstring hyphens(76, '-');
  std::vector<std::wstring> printed;
  for (std::wstring note : {L"one", L"two\r\nlines"}) {
    auto section = AllNotesSectionLines(note);
    printed.insert(printed.end(), section.begin(), section.end());
  }
  // Two empty lines and the hyphen line open the page; three empty lines
  // part one note's last line from the next hyphen line.
  EXPECT_EQ(printed, (std::vector<std::wstring>{L"", L"", hyphens, L"one", L"", L"", L"", hyphens, L"two", L"lines", L""}));
  EXPECT_EQ(NotePrintLines(L""), (std::vector<std::wstring>{L"", L""}));
  EXPECT_EQ(NotePrintLines(std::wstring(80, 'x')),
            (std::vector<std::wstring>{std::wstring(76, 'x'), std::wstring(4, 'x'), L""}));
}

}  // namespace
}  // namespace jotterwk

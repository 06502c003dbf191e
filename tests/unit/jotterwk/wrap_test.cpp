#include "jotterwk/print/wrap.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "jotterwk/print/print_text.h"

namespace jotterwk {
namespace {

const std::string kCrLf = "\r\n";

std::string Repeat(char c, size_t count) { return std::string(count, c); }

struct WrapCase {
  const char* name;
  std::string text;
  int width;
  std::string expected;
};

TEST(WrapTest, CutsAsTheRulesSay) {
  std::string hundred = Repeat('a', 69) + " " + Repeat('b', 30);
  const std::vector<WrapCase> cases = {
      {"empty note", "", 76, kCrLf},
      {"exactly 76 then CR LF", Repeat('x', 76) + kCrLf, 76, Repeat('x', 76) + kCrLf + kCrLf},
      {"80 without spaces", Repeat('x', 80), 76, Repeat('x', 76) + kCrLf + Repeat('x', 4) + kCrLf},
      {"100 with its only space at 70", hundred, 76, Repeat('a', 69) + kCrLf + Repeat('b', 30) + kCrLf},
      {"short line before a long one", "ab cd" + kCrLf + Repeat('x', 80), 76,
       "ab cd" + kCrLf + Repeat('x', 76) + kCrLf + Repeat('x', 4) + kCrLf},
      {"tabs count one each", Repeat('\t', 80), 76, Repeat('\t', 76) + kCrLf + Repeat('\t', 4) + kCrLf},
      {"space right at the cut is dropped", Repeat('x', 76) + " yyy", 76, Repeat('x', 76) + kCrLf + "yyy" + kCrLf},
      {"spaces before the cut space stay", "ab  cdefg", 5, "ab " + kCrLf + "cdefg" + kCrLf},
      {"words carried over count on the new line", "aaa bbb ccc", 5, "aaa" + kCrLf + "bbb" + kCrLf + "ccc" + kCrLf},
      {"a lone line feed counts as a character", "abc\ndef", 4, "abc\n" + kCrLf + "def" + kCrLf},
      {"width below 1", "anything", 0, ""},
      {"negative width", "anything", -3, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(wrap(c.text, c.width), c.expected) << c.name;
}

// Splits at CR LF only; the texts below contain no other line breaks.
std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t at; (at = text.find(kCrLf, start)) != std::string::npos; start = at + 2)
    lines.push_back(text.substr(start, at - start));
  lines.push_back(text.substr(start));
  return lines;
}

std::string WithoutLineBreaks(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text.compare(i, 2, kCrLf) == 0) {
      ++i;
      continue;
    }
    out += text[i];
  }
  return out;
}

size_t CountLineBreaks(const std::string& text) { return LinesOf(text).size() - 1; }

TEST(WrapTest, NoLineTooLongAndOnlyCutSpacesLost) {
  std::mt19937 random(20261222);
  const std::string alphabet[] = {"a", "b", " ", " ", "\t", kCrLf};
  for (int round = 0; round < 3000; ++round) {
    int width = 1 + static_cast<int>(random() % 12);
    std::string text;
    size_t length = random() % 60;
    for (size_t i = 0; i < length; ++i) text += alphabet[random() % std::size(alphabet)];

    std::string wrapped = wrap(text, width);
    SCOPED_TRACE("width " + std::to_string(width) + " text [" + text + "]");
    ASSERT_GE(wrapped.size(), 2u);
    EXPECT_EQ(wrapped.substr(wrapped.size() - 2), kCrLf);
    for (const auto& line : LinesOf(wrapped)) EXPECT_LE(line.size(), static_cast<size_t>(width));

    // Every character of the text is still there, in order, except spaces
    // that a cut replaced: at most one per added line break.
    std::string before = WithoutLineBreaks(text), after = WithoutLineBreaks(wrapped);
    size_t j = 0, dropped = 0;
    for (char c : before) {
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
  EXPECT_EQ(PrintedLines(""), (std::vector<std::string>{""}));
  EXPECT_EQ(PrintedLines("a\r\n"), (std::vector<std::string>{"a", ""}));
  EXPECT_EQ(PrintedLines("a\r\n\r\nb"), (std::vector<std::string>{"a", "", "b"}));
  EXPECT_EQ(PrintedLines("a\rb\nc"), (std::vector<std::string>{"a", "b", "c"}));
}

TEST(PrintTextTest, PrintAllLaysOutSeparatorsAndNotes) {
  std::string hyphens(76, '-');
  std::vector<std::string> printed;
  for (std::string note : {"one", "two\r\nlines"}) {
    auto section = AllNotesSectionLines(note);
    printed.insert(printed.end(), section.begin(), section.end());
  }
  // Two empty lines and the hyphen line open the page; three empty lines
  // part one note's last line from the next hyphen line.
  EXPECT_EQ(printed, (std::vector<std::string>{"", "", hyphens, "one", "", "", "", hyphens, "two", "lines", ""}));
  EXPECT_EQ(NotePrintLines(""), (std::vector<std::string>{"", ""}));
  EXPECT_EQ(NotePrintLines(std::string(80, 'x')),
            (std::vector<std::string>{std::string(76, 'x'), std::string(4, 'x'), ""}));
}

}  // namespace
}  // namespace jotterwk

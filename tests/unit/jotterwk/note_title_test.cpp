#include "jotterwk/store/note_title.h"

#include <gtest/gtest.h>

#include "code_page_tables.h"

namespace jotterwk {
namespace {

TEST(NoteTitle, FirstTwentyCharactersOfTheFirstLineWithoutOuterSpaces) {
  const std::pair<std::string, std::string> cases[] = {
      {"  Shopping list for the weekend", "Shopping list for"},
      {"Call Bob\r\nabout the car", "Call Bob"},
      {"exactly twenty chars", "exactly twenty chars"},
      {"twenty-one characters", "twenty-one character"},
      {"\tTabbed\t\r\nx", "\tTabbed\t"},
      {"a lone CR\rsecond", "a lone CR"},
      {"  padded  ", "padded"},
      {"line\nfeed only", "line\nfeed only"},
  };
  for (const auto& [text, title] : cases) {
    EXPECT_EQ(NoteTitle(text, false), title) << text;
    EXPECT_EQ(NoteTitle(text, true), title) << text;
  }
}

TEST(NoteTitle, EmptyFirstLineDependsOnWhetherANoteWasCreated) {
  for (const char* text : {"", "   ", "\r\nsecond line", "    \r\nx", "                     x"}) {
    EXPECT_EQ(NoteTitle(text, false), "<no title>") << '"' << text << '"';
    EXPECT_EQ(NoteTitle(text, true), "<new>") << '"' << text << '"';
  }
  EXPECT_EQ(NoteTitle("\t", false), "\t");
}

TEST(NoteTitle, ANulCountsAsASpaceAsTheEditorShowsIt) {
  using namespace std::string_literals;
  EXPECT_EQ(NoteTitle("before\0after\r\nline2"s, false), "before after");
  EXPECT_EQ(NoteTitle("\0\0 x\0"s, false), "x");
  EXPECT_EQ(NoteTitle("\0\0\r\nx"s, true), "<new>");
}

template <class Text>
Text Repeated(const Text& text, int times) {
  Text repeated;
  for (int i = 0; i < times; ++i) repeated += text;
  return repeated;
}
std::string Repeated(const char* text, int times) { return Repeated(std::string(text), times); }
std::wstring Repeated(const wchar_t* text, int times) { return Repeated(std::wstring(text), times); }

// The windows' titles: the same rule over characters, in the note's encoding.
TEST(WideNoteTitle, TwentyCharactersOfTheFirstLineInTheFilesEncoding) {
  using jotterwk::FileEncoding;
  const testing::Cp1252 cp1252;
  const testing::Cp932 cp932;
  struct Case {
    std::string bytes;
    FileEncoding encoding;
    const CodePage& codePage;
    std::wstring title;
  } cases[] = {
      {"na\xC3\xAFve \xE2\x9C\x93 \xE4\xB8\xAD\xE6\x96\x87\r\nline 2", FileEncoding::kUtf8, cp1252,
       L"na\u00EFve \u2713 \u4E2D\u6587"},
      // 22 characters of three bytes each: cut after 20 characters, not 20 bytes.
      {Repeated("\xE4\xB8\xAD", 22), FileEncoding::kUtf8, cp1252, std::wstring(20, L'\u4E2D')},
      {"  caf\xE9 na\xEFve  \r\n", FileEncoding::kAnsi, cp1252, L"caf\u00E9 na\u00EFve"},
      {"\x93\xfa\x96\x7b \x82\xa0", FileEncoding::kAnsi, cp932, L"\u65E5\u672C \u3042"},
      {"bad \xFF byte", FileEncoding::kUtf8, cp1252, L"bad \uFFFD byte"},
      {std::string("nul\0inside", 10), FileEncoding::kUtf8, cp1252, L"nul inside"},
      // ASCII: the first 20 bytes are the 20 characters, whatever follows them.
      {std::string(20, 'a') + "\xE9", FileEncoding::kAnsi, cp1252, std::wstring(20, L'a')},
      {std::string(20, 'a') + "\xE4\xB8\xAD", FileEncoding::kUtf8, cp1252, std::wstring(20, L'a')},
      {"ends with spaces at the cut", FileEncoding::kAnsi, cp932, L"ends with spaces at"},
      {std::string("\0 lead\0x", 8), FileEncoding::kAnsi, cp1252, L"lead x"},
      // An emoji is one character, two UTF-16 units on Windows.
      {"\xF0\x9F\x98\x80" + std::string(25, 'a'), FileEncoding::kUtf8, cp1252,
       std::wstring(L"\U0001F600") + std::wstring(19, L'a')},
      // A mark or a joined picture goes with its character and counts for none.
      {std::string(19, 'a') + "e\xCC\x81xyz", FileEncoding::kUtf8, cp1252, std::wstring(19, L'a') + L"e\u0301"},
      {Repeated("e\xCC\x81", 22), FileEncoding::kUtf8, cp1252, Repeated(L"e\u0301", 20)},
      {std::string(19, 'a') + "\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x92\xBB!", FileEncoding::kUtf8, cp1252,
       std::wstring(19, L'a') + L"\U0001F469\u200D\U0001F4BB"},
      // Marks past the bytes a title reads: none is shown cut in two.
      {"a" + Repeated("\xCC\x81", 200), FileEncoding::kUtf8, cp1252, L"a" + Repeated(L"\u0301", 159)},
  };
  // A title told apart from the note without being made gets the same answer.
  auto hasTitle = [](const std::wstring& title, const Case& c, bool noteCreated) {
    return jotterwk::HasWideNoteTitle(title, c.bytes, c.encoding, c.codePage, noteCreated);
  };
  for (const auto& c : cases) {
    EXPECT_EQ(WideNoteTitle(c.bytes, c.encoding, c.codePage, false), c.title) << c.bytes;
    EXPECT_EQ(WideNoteTitle(c.bytes, c.encoding, c.codePage, true), c.title) << c.bytes;
    std::wstring otherUnit = c.title;
    otherUnit.back() ^= 1;
    EXPECT_TRUE(hasTitle(c.title, c, false)) << c.bytes;
    EXPECT_FALSE(hasTitle(c.title.substr(0, c.title.size() - 1), c, false)) << c.bytes;
    EXPECT_FALSE(hasTitle(c.title + L"a", c, true)) << c.bytes;
    EXPECT_FALSE(hasTitle(otherUnit, c, true)) << c.bytes;
  }
  for (const char* empty : {"", "   \r\nx"}) {
    EXPECT_EQ(WideNoteTitle(empty, FileEncoding::kAnsi, cp932, false), L"<no title>") << empty;
    EXPECT_EQ(WideNoteTitle(empty, FileEncoding::kAnsi, cp932, true), L"<new>") << empty;
    const Case c{empty, FileEncoding::kAnsi, cp932, L""};
    EXPECT_TRUE(hasTitle(L"<new>", c, true)) << empty;
    EXPECT_FALSE(hasTitle(L"<new>", c, false)) << empty;
    EXPECT_FALSE(hasTitle(L"", c, false)) << empty;
  }
}

}  // namespace
}  // namespace jotterwk

#include "jotterwk/store/note_title.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace jotterwk

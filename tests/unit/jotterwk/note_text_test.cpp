#include "jotterwk/store/note_text.h"

#include <gtest/gtest.h>

namespace jotterwk {
namespace {

TEST(TrimTrailingSpaces, RemovesOnlySpacesAtTheEnd) {
  const std::pair<std::string, std::string> cases[] = {
      {"", ""}, {"   ", ""}, {"abc  ", "abc"}, {"  abc", "  abc"}, {"a b ", "a b"},
      {"abc\t ", "abc\t"}, {"abc\r\n  ", "abc\r\n"}, {"abc \r\n", "abc \r\n"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(TrimTrailingSpaces(in), out) << '"' << in << '"';
}

TEST(ShowableText, ShowsEachNulAsASpaceAndKeepsEveryOtherByte) {
  using namespace std::string_literals;
  const std::pair<std::string, std::string> cases[] = {
      {"", ""},
      {"before\0after\r\nline2"s, "before after\r\nline2"},
      {"\0\0"s, "  "},
      {"\x01\x7f\x81\xff\r\n\t\n\r"s, "\x01\x7f\x81\xff\r\n\t\n\r"s},
  };
  for (const auto& [note, shown] : cases) EXPECT_EQ(ShowableText(note), shown);
}

}  // namespace
}  // namespace jotterwk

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

}  // namespace
}  // namespace jotterwk

#include "common/text/line_fit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace common {
namespace {

// Ideographs twice as wide as letters, as on paper; a surrogate pair's
// halves each half a picture's width.
int WidthOf(std::wstring_view text) {
  int width = 0;
  for (wchar_t unit : text) width += unit < 0x80 ? 1 : unit >= 0xD800 && unit <= 0xDFFF ? 1 : 2;
  return width;
}

// The pieces a line is printed in on a page `width` wide.
std::vector<std::wstring> Pieces(std::wstring_view line, int width) {
  std::vector<std::wstring> pieces;
  do {
    const size_t length = FittingLength(line, width, [&](size_t n) { return WidthOf(line.substr(0, n)); });
    pieces.emplace_back(line.substr(0, length));
    line.remove_prefix(length);
  } while (!line.empty());
  return pieces;
}

TEST(FittingLength, APrintedLineGoesOnInPiecesThatFitTheWidthAndLoseNothing) {
  const std::wstring ideographs(76, L'\u65e5');
  const struct {
    std::wstring line;
    int width;
    std::vector<std::wstring> pieces;
  } cases[] = {
      {std::wstring(76, L'a'), 80, {std::wstring(76, L'a')}},
      {L"", 80, {L""}},
      {ideographs, 80, {std::wstring(40, L'\u65e5'), std::wstring(36, L'\u65e5')}},
      {ideographs, 81, {std::wstring(40, L'\u65e5'), std::wstring(36, L'\u65e5')}},
      {L"ab\U0001F600cd", 3, {L"ab", L"\U0001F600c", L"d"}},  // the pair is never cut
      {L"\U0001F600\U0001F600", 1, {L"\U0001F600", L"\U0001F600"}},  // too wide alone: one a piece
      {L"\u65e5\u65e5", 1, {L"\u65e5", L"\u65e5"}},
  };
  for (const auto& c : cases) EXPECT_EQ(Pieces(c.line, c.width), c.pieces) << c.width << " " << c.line.size();
}

}  // namespace
}  // namespace common

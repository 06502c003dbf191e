#include "common/text/line_fit.h"

#include "common/text/utf16.h"

namespace common {

size_t FittingLength(std::wstring_view line, int width, const std::function<int(size_t length)>& widthOfStart) {
  if (line.empty() || widthOfStart(line.size()) <= width) return line.size();
  // The longest start that fits: fits[low], not fits[high].
  size_t low = 0, high = line.size();
  while (high - low > 1) {
    const size_t middle = low + (high - low) / 2;
    (widthOfStart(middle) <= width ? low : high) = middle;
  }
  if (low > 0 && IsLowSurrogate(line[low])) --low;  // the pair goes on the next line whole
  if (low == 0) low = line.size() > 1 && IsHighSurrogate(line[0]) && IsLowSurrogate(line[1]) ? 2 : 1;
  return low;
}

}  // namespace common

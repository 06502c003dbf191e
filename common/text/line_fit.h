#pragma once
// Fitting a printed line to the page's width, measured by the caller.
#include <cstddef>
#include <functional>
#include <string_view>

namespace common {

// How many UTF-16 units at the start of `line` fit `width`, given the width
// of any start of it (which grows with its length): all of them when the
// line fits; else the most that fit, but never half of a surrogate pair, and
// at least one character, so that every piece of a line makes progress.
size_t FittingLength(std::wstring_view line, int width, const std::function<int(size_t length)>& widthOfStart);

}  // namespace common

#pragma once
// What the font and colour dialog offers.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace jotterwk {

// 8 to 18 in steps of 2, then 20 to 48 in steps of 4.
constexpr std::array<int, 14> kFontSizes = {8, 10, 12, 14, 16, 18, 20, 24, 28, 32, 36, 40, 44, 48};

// The eight swatches of each colour row, by index: white, black, red,
// yellow, green, cyan, blue, magenta.
constexpr std::array<uint32_t, 8> kSwatchColours = {16777215, 0, 255, 65535, 65280, 16776960, 16711680, 16711935};

// A size typed or chosen in the size box: the whole text a number (blanks
// around it allowed), above 0 and no larger than a font can be.
std::optional<double> FontSizeFromText(const std::string& text);

}  // namespace jotterwk

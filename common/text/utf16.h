#pragma once
// UTF-16's surrogate pairs: a character beyond the first 65,536 takes two
// units, a high half and then a low half.
namespace common {

constexpr char32_t kFirstSupplementary = 0x10000;

constexpr bool IsHighSurrogate(char32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
constexpr bool IsLowSurrogate(char32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }
constexpr bool IsSurrogate(char32_t unit) { return unit >= 0xD800 && unit <= 0xDFFF; }

// The character of a pair's two halves.
constexpr char32_t FromSurrogates(char32_t high, char32_t low) {
  return kFirstSupplementary + ((high - 0xD800) << 10) + (low - 0xDC00);
}
// The two halves of a character beyond the first plane.
constexpr char32_t HighSurrogateOf(char32_t c) { return 0xD800 + ((c - kFirstSupplementary) >> 10); }
constexpr char32_t LowSurrogateOf(char32_t c) { return 0xDC00 + ((c - kFirstSupplementary) & 0x3FF); }

}  // namespace common

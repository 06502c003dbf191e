#pragma once
// Code points that belong to the character before them: combining marks, the
// zero-width joiners, variation selectors, skin-tone modifiers and tag
// characters. A cut between them and their base (a printed line's end, a
// title's) would leave the mark alone or drop it.
#include <cstddef>
#include <string_view>

#include "common/text/utf16.h"

namespace jotterwk {

bool ExtendsCharacterBefore(char32_t codePoint);

constexpr char32_t kJoiner = 0x200D;  // ZERO WIDTH JOINER

// The code point at text[at] and how many UTF-16 units it takes: a pair is one.
inline char32_t CodePointAt(std::wstring_view text, size_t at, size_t& units) {
  const bool pair = sizeof(wchar_t) == 2 && at + 1 < text.size() && common::IsHighSurrogate(text[at]) &&
                    common::IsLowSurrogate(text[at + 1]);
  units = pair ? 2 : 1;
  if (!pair) return static_cast<char32_t>(text[at]);
  return common::FromSurrogates(text[at], text[at + 1]);
}

// Part of the character before it: a mark, a joiner, a modifier, or the
// picture a zero-width joiner joins on. It takes no place of its own.
inline bool JoinsCharacterBefore(char32_t codePoint, char32_t before) {
  return ExtendsCharacterBefore(codePoint) || (before == kJoiner && codePoint > U' ');
}

}  // namespace jotterwk

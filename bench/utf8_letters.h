#pragma once
// The UTF-8 rows' notes: the same words with one lower-case letter in eight
// beyond ASCII, a two-byte e-acute or a three-byte CJK character.
#include <string>
#include <vector>

namespace bench {

inline void WithUtf8Letters(std::vector<std::string>& notes) {
  for (std::string& note : notes) {
    std::string text;
    text.reserve(note.size() + note.size() / 8);
    for (size_t i = 0; i < note.size(); ++i) {
      const bool letter = note[i] >= 'a' && note[i] <= 'z';
      if (letter && i % 16 == 5) text += "\xC3\xA9";
      else if (letter && i % 16 == 13) text += "\xE4\xB8\xAD";
      else text += note[i];
    }
    note = std::move(text);
  }
}

}  // namespace bench

#pragma once
// Code points that belong to the character before them on paper: combining
// marks, the zero-width joiners, variation selectors, skin-tone modifiers and
// tag characters. A cut between them and their base would print the mark
// alone at the start of a line.
namespace jotterwk {

bool ExtendsCharacterBefore(char32_t codePoint);

}  // namespace jotterwk

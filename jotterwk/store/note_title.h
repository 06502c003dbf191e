#pragma once
// The title a note shows in the go-to list and in Find's results.
#include <string>
#include <string_view>

#include "jotterwk/store/note_state.h"

namespace jotterwk {

// At most the first 20 characters of the note's first line (up to its first
// CR; a NUL counts as a space, as the editor shows it), without spaces at
// either end; "<new>" or "<no title>" when that leaves nothing, depending on
// whether a note has been created since the start.
std::string NoteTitle(std::string_view text, bool noteCreated);

// The entry a note gets in the go-to list: the title of its first 20 characters.
std::string EntryTitle(const NoteState& state, int note);

}  // namespace jotterwk

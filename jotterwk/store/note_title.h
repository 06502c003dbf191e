#pragma once
// The title a note shows in the go-to list and in Find's results.
#include <string>
#include <string_view>

#include "jotterwk/store/note_state.h"
#include "jotterwk/store/text_encoding.h"

namespace jotterwk {

// At most the first 20 characters of the note's first line (up to its first
// CR; a NUL counts as a space, as the editor shows it), without spaces at
// either end; "<new>" or "<no title>" when that leaves nothing, depending on
// whether a note has been created since the start.
std::string NoteTitle(std::string_view text, bool noteCreated);

// The entry a note gets in the go-to list: the title of its first 20 characters.
std::string EntryTitle(const NoteState& state, int note);

// The same title as the windows show it: the note's first line in its
// file's encoding, at most 20 characters (a surrogate pair is one), without
// spaces at either end. Invalid bytes show as U+FFFD, a NUL as a space.
std::wstring WideNoteTitle(std::string_view text, FileEncoding encoding, const CodePage& codePage, bool noteCreated);
std::wstring WideEntryTitle(const NoteState& state, int note, const CodePage& codePage);

// Whether WideNoteTitle would give `title`, told mostly without making it:
// a refill after a save finds nearly every note's title as it was.
bool HasWideNoteTitle(std::wstring_view title, std::string_view text, FileEncoding encoding, const CodePage& codePage,
                      bool noteCreated);
bool HasWideEntryTitle(std::wstring_view title, const NoteState& state, int note, const CodePage& codePage);

}  // namespace jotterwk

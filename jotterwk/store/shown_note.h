#pragma once
// Storing the editor's text as the shown note: the text the user typed goes
// into the notes in the data file's encoding, which becomes UTF-8 when a
// character does not fit the code page.
#include <string_view>

#include "jotterwk/store/note_state.h"
#include "jotterwk/store/text_encoding.h"

namespace jotterwk {

struct ShownNoteStore {
  StoreOutcome outcome = StoreOutcome::kStored;
  // Refused: the note whose bytes are no text in the code page, so the file
  // cannot become UTF-8 without losing them; -1 when the typed text itself
  // holds no character (half of a surrogate pair).
  int damagedNote = -1;
};

// Saving and moving away store the text without its trailing spaces; Delete
// keeps the text as it stands.
enum class TrailingSpaces { kRemoved, kKept };

// Stores the editor's text as notes(currentNote); a switch to UTF-8 converts
// the deleted note's text too, for Undelete. Refused, nothing changes: the
// text is still only in the editor.
ShownNoteStore StoreShownNote(NoteState& state, std::wstring_view editorText, const CodePage& codePage,
                              TrailingSpaces spaces = TrailingSpaces::kRemoved);

// The notes as the user sees them, the editor's text in place of the shown
// note (spaces kept), for a rescue that must lose no typed character. Where
// the notes cannot take the text exactly, every note is UTF-8, invalid bytes
// as U+FFFD: the data file itself still holds those bytes.
DataFileNotes NotesAsEdited(const NoteState& state, std::wstring_view editorText, const CodePage& codePage);

}  // namespace jotterwk

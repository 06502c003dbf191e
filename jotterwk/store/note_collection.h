#pragma once
// Operations on the note array and its counters that need no window.
#include <cstdint>
#include <string>

#include "jotterwk/store/note_state.h"
#include "jotterwk/store/text_encoding.h"

namespace jotterwk {

// Back to the state of a fresh start; a LoadNotes must follow. Preferences
// (bOnTop) and controls are the caller's to reset.
void ResetAll(NoteState& state);

// Appends a note as the new last one and marks that a note was created.
// Throws std::length_error when the collection already holds kMaxNotes notes.
void AppendNote(NoteState& state, std::string text);

// Removes notes(currentNote), moving the later notes down by one. When it is
// the only note, it becomes empty instead.
void RemoveShownNote(NoteState& state);

// The list position to select after a delete left p selected in a list of
// maxNote + 1 entries: p itself, or the entry before it when p fell off the end.
int SelectionAfterDelete(int p, int maxNote);

// The index nearest to `index` that holds a note (0 to maxNote).
int16_t IndexWithin(int index, int maxNote);

// The list position Save All selects after LoadNotes, p having been selected
// before (-1: none). The same file keeps p, as it is; another file (the
// default one, after the data file could not be read back) gets the position
// nearest to p that it holds, so one of its own notes replaces the editor's text.
int PositionAfterReload(int p, int maxNote, bool sameFile);

// The notes are now in state.encoding, no longer in `before`: so is the note
// that Delete set aside and Undelete brings back among them, where it has an
// exact form there (otherwise it keeps its bytes, as merged notes do).
void KeepDeletedNoteIn(NoteState& state, FileEncoding before, const CodePage& codePage);

}  // namespace jotterwk

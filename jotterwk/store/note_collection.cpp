#include "jotterwk/store/note_collection.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace jotterwk {

void ResetAll(NoteState& state) {
  // One empty note keeps notes(0) readable until LoadNotes refills the array.
  state = NoteState{};
}

void AppendNote(NoteState& state, std::string text) {
  if (state.maxNote + 1 >= kMaxNotes) throw std::length_error("too many notes");
  ++state.maxNote;
  size_t index = static_cast<size_t>(state.maxNote);
  if (state.notes.size() <= index) state.notes.resize(index + 1);
  state.notes[index] = std::move(text);
  state.noteCreated = true;
}

void RemoveShownNote(NoteState& state) {
  if (state.maxNote <= 0) {
    state.notes[0].clear();
    return;
  }
  for (int i = state.currentNote; i < state.maxNote; ++i) state.notes[i] = std::move(state.notes[i + 1]);
  state.notes[state.maxNote].clear();
  --state.maxNote;
}

int SelectionAfterDelete(int p, int maxNote) {
  int position = p <= maxNote ? p : p - 1;
  return position < 0 ? 0 : position;
}

int16_t IndexWithin(int index, int maxNote) {
  return static_cast<int16_t>(std::clamp(index, 0, std::max(maxNote, 0)));
}

int PositionAfterReload(int p, int maxNote, bool sameFile) { return sameFile ? p : IndexWithin(p, maxNote); }

void KeepDeletedNoteIn(NoteState& state, FileEncoding before, const CodePage& codePage) {
  if (state.encoding == before || state.deletedText.empty()) return;
  if (auto converted = ReencodeNote(state.deletedText, before, state.encoding, codePage))
    state.deletedText = std::move(*converted);
}

}  // namespace jotterwk

#include "jotterwk/store/shown_note.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "common/text/utf16.h"
#include "jotterwk/store/note_collection.h"

namespace jotterwk {
namespace {

std::wstring_view WithoutTrailingSpaces(std::wstring_view text) {
  const size_t last = text.find_last_not_of(L' ');
  return text.substr(0, last == std::wstring_view::npos ? 0 : last + 1);
}

size_t NotesHeld(const NoteState& state) {
  return std::min(state.notes.size(), static_cast<size_t>(std::max<int>(state.maxNote, 0)) + 1);
}

// Half of a surrogate pair is no character and has no UTF-8 form: U+FFFD.
std::wstring WithLoneHalvesReplaced(std::wstring text) {
  using common::IsHighSurrogate, common::IsSurrogate, common::IsLowSurrogate;
  for (size_t i = 0; i < text.size(); ++i) {
    if (IsHighSurrogate(text[i]) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) ++i;
    else if (IsSurrogate(text[i])) text[i] = L'\xFFFD';
  }
  return text;
}

int FirstDamagedNote(const NoteState& state, std::wstring_view text, const CodePage& codePage) {
  auto damaged = [&](size_t i) { return !DecodeNote(state.notes[i], state.encoding, codePage); };
  // The shown note's own damage first, where the editor still holds its
  // stand-ins: they refuse the text in every encoding.
  const auto shown = static_cast<size_t>(state.currentNote);
  const bool shownDamaged = shown < NotesHeld(state) && damaged(shown);
  if (shownDamaged && text.find(L'\xFFFD') != std::wstring_view::npos) return state.currentNote;
  // Another note's damage refuses only the switch to UTF-8 of a file in the code page.
  for (size_t i = 0; !IsUtf8(state.encoding) && i < NotesHeld(state); ++i) {
    if (i != shown && damaged(i)) return static_cast<int>(i);
  }
  return shownDamaged ? state.currentNote : -1;
}

// The notes as read were in the code page; each note just turned UTF-8 that
// is unchanged since is known again by its new bytes, so that a merge with
// another program's version does not add it as an edited note.
NoteHashSet NotesAsReadInUtf8(const NoteState& state, const CodePage& codePage) {
  std::vector<size_t> hashes;
  for (size_t i = 0; i < NotesHeld(state); ++i) {
    const std::optional<std::string> asRead =
        ReencodeNote(state.notes[i], FileEncoding::kUtf8, FileEncoding::kAnsi, codePage);
    if (asRead && state.notesAsRead.contains(ContentHash(*asRead))) hashes.push_back(ContentHash(state.notes[i]));
  }
  return NoteHashSet(hashes);
}

}  // namespace

ShownNoteStore StoreShownNote(NoteState& state, std::wstring_view editorText, const CodePage& codePage,
                              TrailingSpaces spaces) {
  ShownNoteStore result;
  const std::wstring_view text = spaces == TrailingSpaces::kRemoved ? WithoutTrailingSpaces(editorText) : editorText;
  result.outcome = StoreTypedText(state.notes, state.maxNote, state.encoding, static_cast<size_t>(state.currentNote),
                                  text, codePage);
  // Half a character typed fits no file, whatever the notes hold: no note is to blame.
  if (result.outcome == StoreOutcome::kRefused)
    result.damagedNote = WideToUtf8(text) ? FirstDamagedNote(state, text, codePage) : -1;
  // The deleted note comes back into these notes: in their encoding now.
  if (result.outcome == StoreOutcome::kSwitchedToUtf8) {
    KeepDeletedNoteIn(state, FileEncoding::kAnsi, codePage);
    state.notesAsRead = NotesAsReadInUtf8(state, codePage);
  }
  return result;
}

DataFileNotes NotesAsEdited(const NoteState& state, std::wstring_view editorText, const CodePage& codePage) {
  DataFileNotes edited{state.encoding, std::vector<std::string>(state.notes.begin(),
                                                                 state.notes.begin() + NotesHeld(state))};
  const int maxNote = static_cast<int>(edited.notes.size()) - 1;
  const size_t shown = static_cast<size_t>(std::clamp<int>(state.currentNote, 0, maxNote));
  if (StoreTypedText(edited.notes, maxNote, edited.encoding, shown, editorText, codePage) != StoreOutcome::kRefused)
    return edited;
  for (size_t i = 0; i < edited.notes.size(); ++i)
    edited.notes[i] = *WideToUtf8(WithLoneHalvesReplaced(i == shown ? std::wstring(editorText)
                                      : ShowableWideText(state.notes[i], state.encoding, codePage)));
  edited.encoding = FileEncoding::kUtf8;
  return edited;
}

}  // namespace jotterwk

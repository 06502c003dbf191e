#include "jotterwk/store/shown_note.h"

#include <gtest/gtest.h>

#include "code_page_tables.h"

namespace jotterwk {
namespace {

using Notes = std::vector<std::string>;

NoteState NotesIn(FileEncoding encoding, Notes notes) {
  NoteState state;
  state.encoding = encoding;
  state.notes = std::move(notes);
  state.maxNote = static_cast<int16_t>(state.notes.size() - 1);
  state.currentNote = 1;
  return state;
}

// What storing the editor's text does to the notes and their encoding.
TEST(StoreShownNote, StoresInTheFilesEncodingOrTurnsTheFileIntoUtf8) {
  const testing::Cp1252 cp1252;
  struct Case {
    const char* name;
    FileEncoding encoding;
    Notes notes;
    std::wstring typed;
    StoreOutcome outcome;
    FileEncoding after;
    Notes stored;
  } cases[] = {
      {"fits the code page", FileEncoding::kAnsi, {"caf\xE9", "x", "na\xEFve"}, L"\u00E9t\u00E9  ",
       StoreOutcome::kStored, FileEncoding::kAnsi, {"caf\xE9", "\xE9t\xE9", "na\xEFve"}},
      {"needs UTF-8: every note converted", FileEncoding::kAnsi, {"caf\xE9", "x", "na\xEFve"},
       L"\u2713 \u4E2D\u6587 ", StoreOutcome::kSwitchedToUtf8, FileEncoding::kUtf8,
       {"caf\xC3\xA9", "\xE2\x9C\x93 \xE4\xB8\xAD\xE6\x96\x87", "na\xC3\xAFve"}},
      {"a UTF-8 file stays UTF-8", FileEncoding::kUtf8, {"caf\xC3\xA9", "x", "\xFF"}, L"Gr\u00FC\u00DFe\t ",
       StoreOutcome::kStored, FileEncoding::kUtf8, {"caf\xC3\xA9", "Gr\xC3\xBC\xC3\x9F" "e\t", "\xFF"}},
  };
  for (const auto& c : cases) {
    NoteState state = NotesIn(c.encoding, c.notes);
    state.deletedText = c.encoding == FileEncoding::kAnsi ? "d\xE9j\xE0" : "d\xC3\xA9j\xC3\xA0";
    const ShownNoteStore result = StoreShownNote(state, c.typed, cp1252);
    // Undelete brings the deleted note back into these notes, in their encoding.
    EXPECT_EQ(state.deletedText, c.after == FileEncoding::kAnsi ? "d\xE9j\xE0" : "d\xC3\xA9j\xC3\xA0") << c.name;
    EXPECT_EQ(result.outcome, c.outcome) << c.name;
    EXPECT_EQ(state.encoding, c.after) << c.name;
    EXPECT_EQ(state.notes, c.stored) << c.name;
  }
}

TEST(StoreShownNote, DeleteKeepsTheTrailingSpaces) {
  const testing::Cp1252 cp1252;
  NoteState state = NotesIn(FileEncoding::kAnsi, {"a", "b", "c"});
  StoreShownNote(state, L"kept  ", cp1252, TrailingSpaces::kKept);
  EXPECT_EQ(state.notes[1], "kept  ");
}

// A switch that would lose a note's bytes is refused and names that note;
// a typed half of a surrogate pair fits no file.
TEST(StoreShownNote, RefusedLeavesEveryNoteAsItWasAndNamesTheDamagedNote) {
  const testing::Cp932 cp932;
  const Notes damaged{"\x93\xfa", "x", "cut \x93"};  // the last ends in half a character
  NoteState state = NotesIn(FileEncoding::kAnsi, damaged);
  ShownNoteStore result = StoreShownNote(state, L"\u2713", cp932);
  EXPECT_EQ(result.outcome, StoreOutcome::kRefused);
  EXPECT_EQ(result.damagedNote, 2);
  EXPECT_EQ(state.notes, damaged);
  EXPECT_EQ(state.encoding, FileEncoding::kAnsi);

  // The shown note's own cut character, its stand-in still in the editor.
  const Notes shownDamaged{"\x93\xfa", "cut \x93", "x"};
  NoteState shown = NotesIn(FileEncoding::kAnsi, shownDamaged);
  result = StoreShownNote(shown, L"cut \uFFFD typed", cp932);
  EXPECT_EQ(result.outcome, StoreOutcome::kRefused);
  EXPECT_EQ(result.damagedNote, 1);
  EXPECT_EQ(shown.notes, shownDamaged);

  // The shown note's own stand-in is named before another damaged note:
  // where the code page is UTF-8 no switch is needed, and in any code page
  // the stand-in must go whatever the other note holds.
  const testing::Utf8AnsiCodePage utf8Ansi;
  for (const CodePage* codePage : {static_cast<const CodePage*>(&cp932), static_cast<const CodePage*>(&utf8Ansi)}) {
    const Notes bothDamaged{"caf\xe9", "na\xefve", "x"};
    NoteState both = NotesIn(FileEncoding::kAnsi, bothDamaged);
    result = StoreShownNote(both, L"na\uFFFDve typed", *codePage);
    EXPECT_EQ(result.outcome, StoreOutcome::kRefused);
    EXPECT_EQ(result.damagedNote, 1);
    EXPECT_EQ(both.notes, bothDamaged);
  }

  // A typed half character is the cause even where other notes, or the
  // shown one, are damaged: the user is not sent to delete an innocent note.
  const std::wstring halfCharacter(1, static_cast<wchar_t>(0xD800));
  for (FileEncoding encoding : {FileEncoding::kAnsi, FileEncoding::kUtf8}) {
    for (const Notes& notes : {Notes{"a", "b", "c"}, damaged, shownDamaged}) {
      NoteState whole = NotesIn(encoding, notes);
      result = StoreShownNote(whole, halfCharacter, cp932);
      EXPECT_EQ(result.outcome, StoreOutcome::kRefused);
      EXPECT_EQ(result.damagedNote, -1) << notes[2];
      EXPECT_EQ(whole.notes, notes);
    }
  }
}

// A rescue loses no typed character: where the notes cannot take the text,
// the rescue is UTF-8 (the data file keeps the damaged bytes).
TEST(NotesAsEdited, TheEditorsTextInPlaceOfTheShownNote) {
  const testing::Cp932 cp932;
  NoteState state = NotesIn(FileEncoding::kAnsi, {"\x93\xfa", "x", "y"});
  DataFileNotes edited = NotesAsEdited(state, L"\u3042  ", cp932);
  EXPECT_EQ(edited.encoding, FileEncoding::kAnsi);
  EXPECT_EQ(edited.notes, (Notes{"\x93\xfa", "\x82\xa0  ", "y"}));
  EXPECT_EQ(state.notes[1], "x");  // the state itself is left alone

  state.notes[2] = "cut \x93";
  edited = NotesAsEdited(state, L"\u2713", cp932);
  EXPECT_EQ(edited.encoding, FileEncoding::kUtf8);
  EXPECT_EQ(edited.notes, (Notes{"\xE6\x97\xA5", "\xE2\x9C\x93", "cut \xEF\xBF\xBD"}));
}

}  // namespace
}  // namespace jotterwk

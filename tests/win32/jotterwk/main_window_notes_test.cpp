// Showing, moving between, creating, deleting and saving notes in the real
// main window and its go-to lists.
#include <windows.h>

#include <algorithm>

#include "jotterwk/store/note_collection.h"
#include "jotterwk/store/note_file.h"
#include "jotterwk/store/note_title.h"
#include "main_window_fixture.h"

namespace jotterwk_tests {
namespace {

using testing_support::ReadFileBytes;
using Texts = std::vector<std::string>;

TEST_F(MainWindowTest, ShowsFirstEntryAndKeepsButtonsInsideTheList) {
  Open({"one", "two", "three"});
  EXPECT_EQ(EditorText(), "one");
  EXPECT_EQ(CountText(), "1 of 3");
  EXPECT_FALSE(Enabled(IDC_BTNFIRST));
  EXPECT_FALSE(Enabled(IDC_BTNPREV));
  EXPECT_TRUE(Enabled(IDC_BTNNEXT));
  EXPECT_TRUE(Enabled(IDC_BTNLAST));
  EXPECT_FALSE(Enabled(IDC_BTNSAVE));

  UserSelects(2);
  EXPECT_EQ(EditorText(), "three");
  EXPECT_EQ(state.note.currentNote, 2);
  EXPECT_EQ(CountText(), "3 of 3");
  EXPECT_TRUE(Enabled(IDC_BTNFIRST));
  EXPECT_FALSE(Enabled(IDC_BTNNEXT));
  EXPECT_FALSE(Enabled(IDC_BTNLAST));
}

TEST_F(MainWindowTest, OneNoteDisablesAllNavigation) {
  Open({"only"});
  EXPECT_EQ(CountText(), "1 of 1");
  for (int id : {IDC_BTNFIRST, IDC_BTNPREV, IDC_BTNNEXT, IDC_BTNLAST}) EXPECT_FALSE(Enabled(id)) << id;
}

TEST_F(MainWindowTest, SortedListShowsTitlesInOrderWithNoteIndexes) {
  Open({"mango", "Apple", "zebra"}, true);
  EXPECT_EQ(Entries(), (Texts{"Apple", "mango", "zebra"}));
  EXPECT_EQ(window->GoTo().ItemData(0), 1);
  EXPECT_EQ(EditorText(), "Apple");
  EXPECT_TRUE(IsWindowVisible(window->GoTo().Combo(0)));
  EXPECT_FALSE(IsWindowVisible(window->GoTo().Combo(1)));
  EXPECT_EQ(SendMessageA(window->GoTo().Combo(1), CB_GETCOUNT, 0, 0), 0);
}

TEST_F(MainWindowTest, LeavingAnEditedNoteStoresItAndRetitlesItsEntry) {
  Open({"alpha", "bravo", "charlie"});
  TypeInEditor("alpine  ");
  UserSelects(1);
  EXPECT_EQ(state.note.notes[0], "alpine");  // trailing spaces go
  EXPECT_EQ(Entries(), (Texts{"alpine", "bravo", "charlie"}));
  EXPECT_EQ(EditorText(), "bravo");  // the unsorted list shows the chosen note
  EXPECT_EQ(CountText(), "2 of 3");
  EXPECT_FALSE(state.note.notesChanged);
  EXPECT_TRUE(Enabled(IDC_BTNSAVE));  // stored, but not yet in the file
}

TEST_F(MainWindowTest, SortedReselectShowsTheNoteNowAtTheChosenPosition) {
  Open({"mango", "apple", "zebra"}, true);  // apple, mango, zebra
  ASSERT_EQ(EditorText(), "apple");
  TypeInEditor("yak");
  UserSelects(1);  // the user chose mango; the edited note now sorts there
  EXPECT_EQ(Entries(), (Texts{"mango", "yak", "zebra"}));
  EXPECT_EQ(EditorText(), "yak");
  EXPECT_EQ(state.note.currentNote, 1);
  EXPECT_EQ(window->GoTo().SelectedPosition(), 1);
  EXPECT_EQ(CountText(), "2 of 3");
}

TEST_F(MainWindowTest, SelectingTheSelectedEntryRunsNothing) {
  Open({"one", "two"});
  TypeInEditor("one edited");
  window->SelectPosition(0);
  EXPECT_EQ(state.note.notes[0], "one");
  EXPECT_TRUE(state.note.notesChanged);
  EXPECT_EQ(EditorText(), "one edited");
}

struct NavigationCase {
  int from;
  int button;
  int to;
};

TEST_F(MainWindowTest, NavigationButtonsMoveThroughTheListOrder) {
  const NavigationCase cases[] = {
      {2, IDC_BTNFIRST, 0}, {2, IDC_BTNPREV, 1}, {2, IDC_BTNNEXT, 3}, {1, IDC_BTNLAST, 3},
      {1, IDC_BTNPREV, 0},  {2, IDC_BTNLAST, 3}, {0, IDC_BTNNEXT, 1},
  };
  Open({"d", "c", "b", "a"}, true);  // a b c d: positions run against the indexes
  for (const auto& c : cases) {
    UserSelects(c.from);
    Press(c.button);
    EXPECT_EQ(window->GoTo().SelectedPosition(), c.to) << c.from << " " << c.button;
    EXPECT_EQ(EditorText(), std::string(1, static_cast<char>('a' + c.to))) << c.from << " " << c.button;
  }
}

TEST_F(MainWindowTest, PrevAndNextAfterTypingInTheListFieldStartFromTheShownNote) {
  Open({"one", "two", "three", "four"});
  UserSelects(2);
  TypeInListField("t");
  ASSERT_EQ(window->GoTo().SelectedPosition(), -1);
  Press(IDC_BTNNEXT);
  EXPECT_EQ(EditorText(), "four");
  UserSelects(2);
  TypeInListField("xyz");
  Press(IDC_BTNPREV);
  EXPECT_EQ(EditorText(), "two");
}

TEST_F(MainWindowTest, ChangeTrackingEnablesSaveAllAndNeverClearsIt) {
  Open({"one", "two"});
  EXPECT_FALSE(Enabled(IDC_BTNSAVE));
  Press(IDC_BTNNEXT);  // showing a note is no change
  EXPECT_FALSE(Enabled(IDC_BTNSAVE));
  EXPECT_FALSE(state.note.notesChanged);
  TypeInEditor("two!");
  EXPECT_TRUE(state.note.notesChanged);
  EXPECT_TRUE(Enabled(IDC_BTNSAVE));
  TypeInEditor("two");  // back to the stored text by hand
  EXPECT_TRUE(state.note.notesChanged);
  EXPECT_TRUE(Enabled(IDC_BTNSAVE));
}

TEST_F(MainWindowTest, NewStoresTheTypedNoteAndShowsAnEmptyLastNote) {
  Open({"one", "two"});
  TypeInEditor("typed");
  Press(IDC_BTNNEW);
  EXPECT_EQ(state.note.notes[0], "typed");
  EXPECT_EQ(Entries(), (Texts{"typed", "two", "<new>"}));
  EXPECT_EQ(EditorText(), "");
  EXPECT_EQ(CountText(), "3 of 3");
  EXPECT_EQ(GetFocus(), window->Editor());
  EXPECT_TRUE(Enabled(IDC_BTNSAVE));  // from the typing, not from New
}

TEST_F(MainWindowTest, NewAloneIsNoUnsavedChange) {
  Open({"one"});
  Press(IDC_BTNNEW);
  EXPECT_EQ(state.note.maxNote, 1);
  EXPECT_FALSE(Enabled(IDC_BTNSAVE));
}

struct DeleteCase {
  const char* name;
  bool sorted;
  Texts notes;
  int position;
  std::string shownAfter;
  std::string countAfter;
};

TEST_F(MainWindowTest, DeleteShowsTheNoteAtTheSamePositionAndUndeleteAppendsIt) {
  const DeleteCase cases[] = {
      {"first", false, {"one", "two", "three"}, 0, "two", "1 of 2"},
      {"middle", false, {"one", "two", "three"}, 1, "three", "2 of 2"},
      {"last", false, {"one", "two", "three"}, 2, "two", "2 of 2"},
      {"sorted middle", true, {"b", "c", "a"}, 1, "c", "2 of 2"},
      {"sorted last", true, {"b", "c", "a"}, 2, "b", "2 of 2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Discard();
    state = jotterwk::ProgramState{};
    Open(c.notes, c.sorted);
    UserSelects(c.position);
    TypeInEditor("gone  ");
    Press(IDC_BTNDELETE);
    EXPECT_EQ(EditorText(), c.shownAfter);
    EXPECT_EQ(CountText(), c.countAfter);
    EXPECT_EQ(state.note.maxNote, 1);
    EXPECT_TRUE(Enabled(IDC_BTNSAVE));
    EXPECT_TRUE(window->UndeleteShown());
    EXPECT_EQ(GetMenuItemID(window->OptionsMenu(), 0), static_cast<UINT>(IDM_UNDELETE));
    // Nothing was stored into the deleted note's index.
    for (int i = 0; i <= state.note.maxNote; ++i) EXPECT_NE(state.note.notes[i], "gone");

    SendMessageA(Main(), WM_COMMAND, IDM_UNDELETE, 0);
    EXPECT_EQ(state.note.maxNote, 2);
    EXPECT_EQ(state.note.notes[2], "gone  ");  // as it stood in the editor
    EXPECT_EQ(EditorText(), "gone  ");
    EXPECT_FALSE(window->UndeleteShown());
    EXPECT_NE(GetMenuItemID(window->OptionsMenu(), 0), static_cast<UINT>(IDM_UNDELETE));
  }
}

// The file no longer holds the note once a save came between: bringing it
// back is a change, so closing asks and Save All writes it.
TEST_F(MainWindowTest, ANoteUndeletedAfterASaveIsSavedWithTheNotes) {
  Open({"one", "two"});
  Press(IDC_BTNDELETE);
  Press(IDC_BTNSAVE);
  ASSERT_EQ(ReadFileBytes(DataFile()), "two\r\n");
  ASSERT_FALSE(Enabled(IDC_BTNSAVE));
  SendMessageA(Main(), WM_COMMAND, IDM_UNDELETE, 0);
  EXPECT_EQ(EditorText(), "one");
  EXPECT_TRUE(Enabled(IDC_BTNSAVE));
  EXPECT_TRUE(window->HasUnsavedChanges());
  Press(IDC_BTNSAVE);
  EXPECT_EQ(ReadFileBytes(DataFile()), "two\r\n###\r\none\r\n");
}

TEST_F(MainWindowTest, DeletingTheOnlyNoteLeavesOneEmptyNewNote) {
  Open({"solo"});
  Press(IDC_BTNDELETE);
  EXPECT_EQ(EditorText(), "");
  EXPECT_EQ(Entries(), (Texts{"<new>"}));
  EXPECT_EQ(CountText(), "1 of 1");
  EXPECT_EQ(state.note.maxNote, 0);
  EXPECT_EQ(state.note.notes[0], "");
  EXPECT_TRUE(window->UndeleteShown());
  EXPECT_EQ(state.note.deletedIndex, -1);
  SendMessageA(Main(), WM_COMMAND, IDM_UNDELETE, 0);
  EXPECT_EQ(EditorText(), "solo");
  EXPECT_EQ(CountText(), "2 of 2");
}

TEST_F(MainWindowTest, DeleteAsksWhenConfirmDeleteIsOn) {
  Open({"one", "two"});
  state.prefs.bConfirmDelete = true;
  seams.asker.Answer(IDNO);
  Press(IDC_BTNDELETE);
  ASSERT_EQ(seams.asker.questions().size(), 1u);
  EXPECT_EQ(seams.asker.questions()[0].text, "Are you sure you want to delete this note?");
  EXPECT_EQ(seams.asker.questions()[0].title, "Jotterwick Confirmation");
  EXPECT_EQ(seams.asker.questions()[0].style, 36u);
  EXPECT_EQ(state.note.maxNote, 1);
  EXPECT_FALSE(window->UndeleteShown());
  seams.asker.Answer(IDYES);
  Press(IDC_BTNDELETE);
  EXPECT_EQ(state.note.maxNote, 0);
  EXPECT_EQ(EditorText(), "two");
}

// A save in mid-sentence (Ctrl+S, autosave) leaves the note being typed as the
// user left it: shown, at its new place in the sorted list, with the caret,
// the scroll and the trailing spaces where they were, so the next keys go on
// where the last ones went.
TEST_F(MainWindowTest, SaveAllKeepsTheNoteBeingTypedAsTheUserLeftIt) {
  Open({"b", "d", "f"}, true);
  std::string typed = "x";  // b becomes x, which sorts after d
  for (int line = 0; line < 60; ++line) typed += "\r\nline " + std::to_string(line);
  TypeInEditor(typed + "  ");
  HWND editor = window->Editor();
  SendMessageA(editor, EM_SETSEL, 5, 5);
  SendMessageA(editor, EM_LINESCROLL, 0, 30);
  const LRESULT firstLine = SendMessageA(editor, EM_GETFIRSTVISIBLELINE, 0, 0);
  ASSERT_GT(firstLine, 0);
  Press(IDC_BTNSAVE);
  EXPECT_EQ(ReadFileBytes(DataFile()), typed + "\r\n###\r\nd\r\n###\r\nf\r\n");
  EXPECT_EQ(Entries(), (Texts{"d", "f", "x"}));
  EXPECT_EQ(window->GoTo().SelectedPosition(), 2);
  EXPECT_EQ(CountText(), "3 of 3");
  EXPECT_EQ(EditorText(), typed + "  ");
  DWORD start = 0, end = 0;
  SendMessageA(editor, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  EXPECT_EQ(start, 5u);
  EXPECT_EQ(end, 5u);
  EXPECT_EQ(SendMessageA(editor, EM_GETFIRSTVISIBLELINE, 0, 0), firstLine);
  EXPECT_FALSE(Enabled(IDC_BTNSAVE));
  EXPECT_FALSE(state.note.notesChanged);
  // Typing on is an edit of that note again.
  SendMessageA(editor, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>("!"));
  EXPECT_TRUE(Enabled(IDC_BTNSAVE));
  Press(IDC_BTNSAVE);
  EXPECT_EQ(ReadFileBytes(DataFile()), typed.substr(0, 5) + "!" + typed.substr(5) + "\r\n###\r\nd\r\n###\r\nf\r\n");
}

// A note that the file gives back otherwise than it was written is shown
// anew, at the position the list had.
TEST_F(MainWindowTest, SaveAllShowsANoteTheFileGaveBackOtherwiseAnew) {
  Open({"b", "d", "f"}, true);
  TypeInEditor("x\r\n###\r\na");  // read back as the notes "x" and "a"
  Press(IDC_BTNSAVE);
  EXPECT_EQ(Entries(), (Texts{"a", "d", "f", "x"}));
  EXPECT_EQ(window->GoTo().SelectedPosition(), 0);
  EXPECT_EQ(EditorText(), "a");  // the position is kept, not the note
  EXPECT_FALSE(Enabled(IDC_BTNSAVE));
}

TEST_F(MainWindowTest, SaveAllFollowsANewNoteToItsSortedPlace) {
  Open({"b", "d"}, true);
  Press(IDC_BTNNEW);
  ASSERT_EQ(window->GoTo().FieldText(), L"<new>");
  TypeInEditor("zzz");
  Press(IDC_BTNSAVE);
  EXPECT_EQ(ReadFileBytes(DataFile()), "b\r\n###\r\nd\r\n###\r\nzzz\r\n");
  EXPECT_EQ(Entries(), (Texts{"b", "d", "zzz"}));
  EXPECT_EQ(window->GoTo().SelectedPosition(), 2);
  EXPECT_EQ(EditorText(), "zzz");
  EXPECT_EQ(CountText(), "3 of 3");
}

// The saved note comes back as two notes; the editor's text that was just
// written must not be stored again over the first of them, or the second
// part would be in the notes twice at the next save.
TEST_F(MainWindowTest, SaveAllOfANoteWithASeparatorLineKeepsTheNotesItBecame) {
  Open({"first", "other"});
  TypeInEditor("a\r\n###\r\nb");
  Press(IDC_BTNSAVE);
  const std::string written = "a\r\n###\r\nb\r\n###\r\nother\r\n";
  EXPECT_EQ(ReadFileBytes(DataFile()), written);
  EXPECT_EQ(Texts(state.note.notes.begin(), state.note.notes.begin() + state.note.maxNote + 1),
            (Texts{"a", "b", "other"}));
  EXPECT_EQ(EditorText(), "a");
  EXPECT_EQ(CountText(), "1 of 3");
  EXPECT_FALSE(Enabled(IDC_BTNSAVE));
  window->btnSave_Click();  // Ctrl+S: the same notes again
  EXPECT_EQ(ReadFileBytes(DataFile()), written);
}

TEST_F(MainWindowTest, SaveAllWithNothingChangedStillWritesTheFile) {
  Open({"one", "two"});
  DeleteFileA(DataFile().c_str());
  window->btnSave_Click();
  EXPECT_EQ(ReadFileBytes(DataFile()), "one\r\n###\r\ntwo\r\n");
  EXPECT_EQ(EditorText(), "one");
}

TEST_F(MainWindowTest, SaveAllWithNoSelectedEntryKeepsTheEditorText) {
  Open({"one", "two"});
  TypeInEditor("one more");
  TypeInListField("q");
  Press(IDC_BTNSAVE);
  EXPECT_EQ(ReadFileBytes(DataFile()), "one more\r\n###\r\ntwo\r\n");
  EXPECT_EQ(window->GoTo().SelectedPosition(), -1);
  EXPECT_EQ(EditorText(), "one more");
}

// The note came back from the file as two notes: the editor shows the first
// of them, and moving on stores nothing over it.
TEST_F(MainWindowTest, SaveAllWithNoSelectedEntryShowsANoteTheFileGaveBackOtherwise) {
  Open({"one", "two"});
  UserSelects(1);
  TypeInEditor("x\r\n###\r\na");
  TypeInListField("q");
  Press(IDC_BTNSAVE);
  EXPECT_EQ(ReadFileBytes(DataFile()), "one\r\n###\r\nx\r\n###\r\na\r\n");
  EXPECT_EQ(EditorText(), "x");
  Press(IDC_BTNPREV);
  EXPECT_EQ(state.note.notes, (std::vector<std::string>{"one", "x", "a"}));
  EXPECT_FALSE(Enabled(IDC_BTNSAVE));
}

using Entry = std::pair<std::wstring, int>;

// Each entry's text and note.
std::vector<Entry> EntriesOf(const jotterwk::GoToList& list) {
  std::vector<Entry> entries;
  for (int p = 0; p < list.Count(); ++p) entries.emplace_back(list.EntryText(p), list.ItemData(p));
  return entries;
}

// The entries a list filled from scratch holds for the notes.
std::vector<Entry> RebuiltEntries(HWND parent, jotterwk::NoteState& note, bool sorted) {
  jotterwk::GoToList fresh;
  fresh.Create(parent, 0, 0, 100, 100, 900, nullptr);
  fresh.InitList(note, sorted);
  std::vector<Entry> entries = EntriesOf(fresh);
  DestroyWindow(fresh.Combo(0));
  DestroyWindow(fresh.Combo(1));
  return entries;
}

// The list in use stands as one filled from scratch would, entry for entry
// (equal titles too stand in one order): every note once, under its title,
// nothing selected.
void ExpectAsRebuilt(jotterwk::GoToList& list, HWND parent, jotterwk::NoteState& note, bool sorted,
                     const std::string& step) {
  EXPECT_EQ(EntriesOf(list), RebuiltEntries(parent, note, sorted)) << step;
  std::vector<int> notes;
  for (int p = 0; p < list.Count(); ++p) {
    notes.push_back(list.ItemData(p));
    EXPECT_EQ(list.EntryText(p), jotterwk::WideEntryTitle(note, list.ItemData(p), jotterwk::WindowsCodePage()))
        << step << " " << p;
  }
  std::sort(notes.begin(), notes.end());
  for (int i = 0; i < static_cast<int>(notes.size()); ++i) EXPECT_EQ(notes[i], i) << step;
  EXPECT_EQ(static_cast<int>(notes.size()), note.maxNote + 1) << step;
  EXPECT_EQ(list.SelectedPosition(), -1) << step;
}

TEST_F(MainWindowTest, FillListUpdatesMatchAFullRebuild) {
  // Every kind of change the handlers make.
  Open({"k", "c", "", "e", "m", "a", "K", "k"}, true);
  auto check = [&](const char* step) {
    window->FillList();
    ExpectAsRebuilt(window->GoTo(), Main(), state.note, true, step);
  };
  state.note.notes[3] = "b";
  check("edit");
  state.note.notes[7] = "C";
  check("an edit to a title equal but for case");
  state.note.currentNote = 1;
  jotterwk::RemoveShownNote(state.note);
  check("delete");
  jotterwk::AppendNote(state.note, "");
  check("append, and every empty title turns <new>");
  state.note.notes.insert(state.note.notes.begin() + 1, "split");
  ++state.note.maxNote;
  check("a note read back as two");
}

// The same with titles of other scripts and the case rules beyond ASCII,
// in a UTF-8 file.
TEST_F(MainWindowTest, FillListUpdatesMatchAFullRebuildForEveryScript) {
  Open({"\xEF\xBB\xBF\xC3\xA9" "cole", "\xCE\xA9mega", "\xE4\xB8\xAD", "\xC3\x89" "COLE", "\xCF\x89mega", "a"},
       true);
  auto check = [&](const char* step) {
    window->FillList();
    ExpectAsRebuilt(window->GoTo(), Main(), state.note, true, step);
  };
  check("as read");
  state.note.notes[2] = "\xC3\x89" "cole";
  check("a third title equal but for case");
  state.note.notes[5] = "\xD0\x96";
  check("an edit to another script");
  jotterwk::AppendNote(state.note, "\xCE\xA9MEGA");
  check("append");
}

// Refreshing the one edited note's entry leaves the list as a full rebuild
// would, in either list, whether the title moves, stays or goes empty; after
// a change to the count it falls back to the full fill.
TEST_F(MainWindowTest, RefreshingTheEditedNoteMatchesAFullRebuild) {
  struct Edit {
    int note;
    const char* text;
  };
  const Edit edits[] = {
      {0, "zz goes last"}, {5, "aa goes first"}, {2, "e\r\nsame title, other text"},
      {3, ""},             {1, "   c   "},       {4, "k"},
  };
  for (bool sorted : {true, false}) {
    if (window) Discard();
    Open({"k", "c", "e", "m", "a", "q"}, sorted);
    for (const Edit& edit : edits) {
      state.note.notes[static_cast<size_t>(edit.note)] = edit.text;
      window->GoTo().RefreshNote(state.note, edit.note);
      ExpectAsRebuilt(window->GoTo(), Main(), state.note, sorted,
                      std::string(sorted ? "sorted" : "unsorted") + ", note " + std::to_string(edit.note) + " = \"" +
                          edit.text + "\"");
    }
    // Note 3 has an empty title: "<no title>" until a note is created, "<new>" after.
    state.note.notes[0] = "created after";
    jotterwk::AppendNote(state.note, "n");
    window->GoTo().AddNote(state.note, state.note.maxNote);
    window->GoTo().RefreshNote(state.note, 0);
    ExpectAsRebuilt(window->GoTo(), Main(), state.note, sorted, "after a note was created");
    jotterwk::AppendNote(state.note, "m");
    window->GoTo().RefreshNote(state.note, 0);
    ExpectAsRebuilt(window->GoTo(), Main(), state.note, sorted, "a note more than the list holds");
  }
}

}  // namespace
}  // namespace jotterwk_tests

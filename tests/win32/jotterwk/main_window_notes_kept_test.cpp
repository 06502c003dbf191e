// Notes kept whole and where the user put them: a note the editor cannot show
// byte for byte (a NUL) leaves every byte as it was until the user types, and
// New shows the new note however the go-to list orders equal titles.
#include <windows.h>

#include <algorithm>
#include <string>
#include <string_view>

#include "jotterwk/store/note_file.h"
#include "main_window_fixture.h"

namespace jotterwk_tests {
namespace {

using namespace std::string_literals;
using testing_support::ReadFileBytes;
using Texts = std::vector<std::string>;

const std::string kNulNote = "before\0after\r\nline2"s;

class NotesKeptTest : public MainWindowTest {
 public:
  using MainWindowTest::Main;
  using MainWindowTest::Press;
  using MainWindowTest::UserSelects;
  // The user picks the entry of note `note`.
  void UserPicks(int note) { UserSelects(window->GoTo().PositionOfNote(note)); }
};

TEST_F(NotesKeptTest, ANulNoteIsShownWholeAndNoEditUntilTheUserTypes) {
  Open({kNulNote, "two"});
  EXPECT_EQ(EditorText(), "before after\r\nline2");
  EXPECT_EQ(Entries(), (Texts{"before after", "two"}));
  EXPECT_FALSE(Enabled(IDC_BTNSAVE));
  EXPECT_FALSE(state.note.notesChanged);
  // What Save All, Delete, printing and a rescue take as the shown note.
  EXPECT_EQ(window->StoredShownNote(), kNulNote);
}

struct UntypedCase {
  const char* name;
  bool sorted;
  void (*steps)(NotesKeptTest& test);
};

TEST_F(NotesKeptTest, MovingAwayAndSavingWithoutTypingLeaveTheNoteByteForByte) {
  const UntypedCase cases[] = {
      {"Save All", true, [](NotesKeptTest& t) { t.UserPicks(1); }},
      {"away and back", true,
       [](NotesKeptTest& t) {
         t.UserPicks(1);
         t.UserPicks(2);
         t.UserPicks(1);
       }},
      // Delete leaves notesChanged set, so the next move stores the note it showed.
      {"Delete before it, then moving on", false,
       [](NotesKeptTest& t) {
         t.Press(IDC_BTNDELETE);
         t.Press(IDC_BTNNEXT);
       }},
      {"printing it, then moving on", false,
       [](NotesKeptTest& t) {
         t.Press(IDC_BTNNEXT);
         SendMessageA(t.Main(), WM_COMMAND, IDM_PRINTNOTE, 0);
         t.Press(IDC_BTNNEXT);
       }},
      {"New, then back", true,
       [](NotesKeptTest& t) {
         t.UserPicks(1);
         t.Press(IDC_BTNNEW);
         t.UserPicks(1);
       }},
  };
  for (const auto& c : cases) {
    Open({"gone", kNulNote, "two"}, c.sorted);
    c.steps(*this);
    window->btnSave_Click();
    const std::vector<std::string> saved = jotterwk::ParseNotes(ReadFileBytes(DataFile()));
    EXPECT_EQ(std::count(saved.begin(), saved.end(), kNulNote), 1) << c.name;
    EXPECT_EQ(seams.printer.documents.size(), std::string_view(c.name).starts_with("printing") ? 1u : 0u) << c.name;
    seams.printer.documents.clear();
    Discard();
  }
}

TEST_F(NotesKeptTest, DeletingAndUndeletingANulNoteBringsItsBytesBack) {
  Open({"one", kNulNote});
  UserSelects(1);
  Press(IDC_BTNDELETE);
  window->mnuUndelete_Click();
  window->btnSave_Click();
  EXPECT_EQ(ReadFileBytes(DataFile()), "one\r\n###\r\n" + kNulNote + "\r\n");
}

// Delete keeps the trailing spaces typed, so the undeleted note has them;
// Save All stores the shown note without them though nobody typed into it.
TEST_F(NotesKeptTest, SaveAllDropsTheTrailingSpacesOfAnUndeletedNote) {
  Open({"one", "two"});
  UserSelects(1);
  const LRESULT end = SendMessageA(window->Editor(), WM_GETTEXTLENGTH, 0, 0);
  SendMessageA(window->Editor(), EM_SETSEL, end, end);
  SendMessageA(window->Editor(), EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>("  "));
  Press(IDC_BTNDELETE);
  window->mnuUndelete_Click();
  EXPECT_EQ(state.note.notes[state.note.currentNote], "two  ");
  window->btnSave_Click();
  EXPECT_EQ(ReadFileBytes(DataFile()), "one\r\n###\r\ntwo\r\n");
}

TEST_F(NotesKeptTest, TypingIntoANulNoteMakesTheEditorsTextTheNote) {
  Open({kNulNote, "two"});
  const LRESULT end = SendMessageA(window->Editor(), WM_GETTEXTLENGTH, 0, 0);
  SendMessageA(window->Editor(), EM_SETSEL, end, end);
  SendMessageA(window->Editor(), EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>("!"));
  EXPECT_TRUE(Enabled(IDC_BTNSAVE));
  UserSelects(1);
  EXPECT_EQ(state.note.notes[0], "before after\r\nline2!");
  window->btnSave_Click();
  EXPECT_EQ(ReadFileBytes(DataFile()), "before after\r\nline2!\r\n###\r\ntwo\r\n");
}

TEST_F(NotesKeptTest, NewAfterTypingIntoANewNoteShowsTheNewerOne) {
  // A new data file: one empty note. Ctrl+N, zebra, Ctrl+N, apple, Ctrl+S.
  for (bool sorted : {true, false}) {
    Open({""}, sorted);
    Press(IDC_BTNNEW);
    TypeInEditor("zebra");
    Press(IDC_BTNNEW);
    EXPECT_EQ(state.note.currentNote, 2) << sorted;
    EXPECT_EQ(window->GoTo().ItemData(window->GoTo().SelectedPosition()), 2) << sorted;
    EXPECT_EQ(EditorText(), "") << sorted;
    TypeInEditor("apple");
    window->btnSave_Click();
    EXPECT_EQ(ReadFileBytes(DataFile()), "\r\n###\r\nzebra\r\n###\r\napple\r\n") << sorted;
    EXPECT_EQ(EditorText(), "apple") << sorted;
    Discard();
  }
}

struct RetitleCase {
  std::string before;
  std::string typed;
};

TEST_F(NotesKeptTest, NewShowsTheNewNoteWhenTheLeftNotesTitleMovesAcrossIt) {
  // The note left is stored and its entry moves when its title changes;
  // titles around "<new>" on either side of it.
  const RetitleCase cases[] = {
      {"!a", "zzz"}, {"zzz", "!a"}, {"", "zebra"}, {"<new", "<new>"}, {"Apple", "apple"}, {"~", "#"},
  };
  for (const auto& c : cases) {
    for (bool sorted : {true, false}) {
      Open({c.before, "<new>", "middle"}, sorted);
      UserPicks(0);
      TypeInEditor(c.typed);
      Press(IDC_BTNNEW);
      EXPECT_EQ(state.note.currentNote, 3) << c.before << " " << sorted;
      EXPECT_EQ(window->GoTo().ItemData(window->GoTo().SelectedPosition()), 3) << c.before << " " << sorted;
      EXPECT_EQ(state.note.notes[0], c.typed) << c.before << " " << sorted;
      Discard();
    }
  }
}

TEST_F(NotesKeptTest, EqualTitlesStandInNoteOrderThroughEveryRefill) {
  Open({"todo", "Todo", "TODO", "b", "todo"}, true);
  auto notesInListOrder = [&] {
    std::vector<int> notes;
    for (int p = 0; p < window->GoTo().Count(); ++p) notes.push_back(window->GoTo().ItemData(p));
    return notes;
  };
  EXPECT_EQ(notesInListOrder(), (std::vector<int>{3, 0, 1, 2, 4}));
  UserSelects(2);  // note 1
  TypeInEditor("tODO");
  window->btnSave_Click();
  EXPECT_EQ(notesInListOrder(), (std::vector<int>{3, 0, 1, 2, 4}));
  EXPECT_EQ(state.note.currentNote, 1);
  EXPECT_EQ(EditorText(), "tODO");
  TypeInEditor("b");
  UserSelects(4);  // note 4; the edited note now sorts beside note 3
  EXPECT_EQ(notesInListOrder(), (std::vector<int>{1, 3, 0, 2, 4}));
  EXPECT_EQ(state.note.currentNote, 4);
  Press(IDC_BTNNEW);
  EXPECT_EQ(notesInListOrder(), (std::vector<int>{5, 1, 3, 0, 2, 4}));
  Press(IDC_BTNNEW);  // two entries "<new>": the newer one after the older
  EXPECT_EQ(notesInListOrder(), (std::vector<int>{5, 6, 1, 3, 0, 2, 4}));
  EXPECT_EQ(state.note.currentNote, 6);
}

}  // namespace
}  // namespace jotterwk_tests

// The main window when another program changed the data file since it was
// read: every kind of save asks before writing, and each answer keeps both
// versions.
#include <functional>

#include "common/win32/ansi.h"
#include "jotterwk/mainwindow/autosave.h"
#include "jotterwk/store/note_file.h"
#include "main_window_fixture.h"

namespace jotterwk_tests {
namespace {

using testing_support::ReadFileBytes;
using testing_support::WriteFileBytes;

// Notes in the file are parted by a line of "###", and each line ends in CR LF. kOurs is what the
// window holds once the first of the two notes is edited. kMerged is kTheirs with only that edited
// note added at the end: "second" was not changed here, so it does not appear twice.
const char kTheirs[] = "their first\r\n###\r\nsecond\r\n";
const char kOurs[] = "first, mine\r\n###\r\nsecond\r\n";
const char kMerged[] = "their first\r\n###\r\nsecond\r\n###\r\nfirst, mine\r\n";

class OtherVersionTest : public MainWindowTest {
 protected:
  // The user edits the first note; then another program rewrites the file.
  void EditAndLetOtherProgramWrite(const std::string& theirs = kTheirs) {
    // The foreign write has to come last: Open must have read the earlier contents for the file to
    // count as changed, and the edit must still be unsaved in the editor.
    Open({"first", "second"});
    TypeInEditor("first, mine");
    WriteFileBytes(DataFile(), theirs);
  }
  // Built from the file name in the state, so it is only meaningful after Open.
  std::string Question() const {
    const std::string& file = state.note.szNotesFilename;  // the default file, in lower case
    return "The file " + file + " was changed by another program since I last read or saved it.\r\n\r\n" +
           "Yes: save your notes, and keep the other version as " + file + ".other.\r\n" +
           "No: load the other version, and add the notes you changed to it as new notes.\r\n" +
           "Cancel: save nothing for now.";
  }
  void ExpectAskedOnce() {
    // The count covers the whole test so far, not just the last step. The assertion also guards
    // the index below, but it leaves only this helper, and the calling test goes on.
    ASSERT_EQ(seams.asker.questions().size(), 1u);
    EXPECT_EQ(seams.asker.questions()[0].text, Question());
    EXPECT_EQ(seams.asker.questions()[0].title, "Jotterwick");
    // 51 is MB_YESNOCANCEL (3) plus MB_ICONEXCLAMATION (48); the first button as default adds 0.
    EXPECT_EQ(seams.asker.questions()[0].style, 51u) << "Yes, No, Cancel, exclamation; Yes the default";
  }
  // Stands for one minute of the autosave timer without waiting for it. The handler has run by the
  // time SendMessageA returns; Pump then deals with what it posted.
  void Tick() {
    SendMessageA(Main(), WM_TIMER, jotterwk::kAutosaveTimerId, 0);
    testing_support::Pump();
  }
  // Restores the window as well, so that a second call is a real minimising again.
  void Minimise() {
    ShowWindow(Main(), SW_MINIMIZE);
    testing_support::Pump();
    ShowWindow(Main(), SW_RESTORE);
    testing_support::Pump();
  }
  std::string OtherCopy() const { return DataFile() + ".other"; }
};

TEST_F(OtherVersionTest, YesSavesOursAndKeepsTheirsBeside) {
  EditAndLetOtherProgramWrite();
  seams.asker.Answer(IDYES);
  Press(IDC_BTNSAVE);
  ExpectAskedOnce();
  EXPECT_EQ(ReadFileBytes(DataFile()), kOurs);
  EXPECT_EQ(ReadFileBytes(OtherCopy()), kTheirs);
  // Save All is enabled only while something is unsaved, so this shows that the window counts the
  // notes as saved.
  EXPECT_FALSE(Enabled(IDC_BTNSAVE));
  EXPECT_EQ(EditorText(), "first, mine");
}

TEST_F(OtherVersionTest, NoLoadsTheirsWithOurChangedNoteAddedAndShowsIt) {
  EditAndLetOtherProgramWrite();
  seams.asker.Answer(IDNO);
  Press(IDC_BTNSAVE);
  ExpectAskedOnce();
  EXPECT_EQ(ReadFileBytes(DataFile()), kMerged);
  EXPECT_EQ(ReadFileBytes(DataFile() + ".bak1"), kTheirs) << "their version also stays as the backup";
  // The go-to list must follow the merged notes, not just the file: three entries now, where the
  // window had two.
  EXPECT_EQ(Entries(), (std::vector<std::string>{"their first", "second", "first, mine"}));
  EXPECT_EQ(EditorText(), "their first");
  EXPECT_FALSE(Enabled(IDC_BTNSAVE));
}

// With no entry selected (the user typed into the go-to field) the editor
// shows the note now in its place, not the typed text, which the file holds
// as a note of its own: moving on must not store it over their note.
TEST_F(OtherVersionTest, NoWithNoEntrySelectedShowsTheNoteInPlaceOfTheTypedText) {
  EditAndLetOtherProgramWrite();
  TypeInListField("q");
  seams.asker.Answer(IDNO);
  Press(IDC_BTNSAVE);
  ExpectAskedOnce();
  EXPECT_EQ(ReadFileBytes(DataFile()), kMerged);
  EXPECT_EQ(EditorText(), "their first");
  // Leaving a note stores the editor's text in it. Had the editor still shown "first, mine", this
  // step would overwrite notes[0], and Save All would be enabled again.
  Press(IDC_BTNNEXT);
  EXPECT_EQ(state.note.notes[0], "their first");
  EXPECT_EQ(state.note.notes[2], "first, mine");
  EXPECT_FALSE(Enabled(IDC_BTNSAVE));
}

TEST_F(OtherVersionTest, CancelWritesNothingAndTheUsersNextSaveAsksAgain) {
  EditAndLetOtherProgramWrite();
  seams.asker.Answer(IDCANCEL);
  Press(IDC_BTNSAVE);
  ExpectAskedOnce();
  EXPECT_EQ(ReadFileBytes(DataFile()), kTheirs);
  // The copy beside the file belongs to the Yes answer; Cancel must leave the disk as the other
  // program left it.
  EXPECT_FALSE(win32::FileExists(OtherCopy()));
  EXPECT_TRUE(Enabled(IDC_BTNSAVE)) << "the changes are still unsaved";
  EXPECT_EQ(EditorText(), "first, mine");

  // The file has not changed since the refusal, yet the button asks again, unlike the autosave in
  // the next test.
  seams.asker.Answer(IDYES);
  Press(IDC_BTNSAVE);
  EXPECT_EQ(seams.asker.questions().size(), 2u);
  EXPECT_EQ(ReadFileBytes(DataFile()), kOurs);
}

TEST_F(OtherVersionTest, AutosaveAsksOnceForOneChangeAndDoesNotWriteOverItMeanwhile) {
  EditAndLetOtherProgramWrite();
  state.prefs.saveEvery = 1;
  seams.asker.Answer(IDCANCEL);
  // With an interval of 1 every tick is due to save, so four saves are tried while the same
  // foreign change stands. Only the first may ask.
  for (int minute = 0; minute < 4; ++minute) Tick();
  ExpectAskedOnce();
  EXPECT_EQ(ReadFileBytes(DataFile()), kTheirs);
  EXPECT_TRUE(Enabled(IDC_BTNSAVE));

  // Another change is another question.
  const std::string again = "their second change\r\n";
  WriteFileBytes(DataFile(), again);
  seams.asker.Answer(IDYES);
  Tick();
  // The tick before has asked and saved, so this one finds nothing to ask about, and the count
  // stays at 2.
  Tick();
  EXPECT_EQ(seams.asker.questions().size(), 2u);
  EXPECT_EQ(ReadFileBytes(DataFile()), kOurs);
  // The copy holds the second foreign version. The first was refused with Cancel and never kept.
  EXPECT_EQ(ReadFileBytes(OtherCopy()), again);
}

TEST_F(OtherVersionTest, MinimisingAsksOnceForOneChangeAsAutosaveDoes) {
  EditAndLetOtherProgramWrite();
  state.prefs.bSaveOnMin = true;
  state.prefs.bShowInTaskbar = true;
  seams.asker.Answer(IDCANCEL);
  Minimise();
  Minimise();
  ExpectAskedOnce();
  EXPECT_EQ(ReadFileBytes(DataFile()), kTheirs);
  // The earlier refusal silences only the automatic saves. This answer is for the button, and No
  // merges as it does without a minimising before it.
  seams.asker.Answer(IDNO);
  Press(IDC_BTNSAVE);
  EXPECT_EQ(seams.asker.questions().size(), 2u) << "the user's own save asks again";
  EXPECT_EQ(ReadFileBytes(DataFile()), kMerged);
}

// Answers Cancel, and while its question is open a timer tick comes.
class TickingAsker : public seams::Asker {
 public:
  int Ask(HWND, const std::string&, const std::string&, UINT) override {
    // Counted before the callback runs, so a question raised from inside this one would be counted
    // too.
    ++asked;
    if (duringQuestion) duringQuestion();
    return IDCANCEL;
  }
  int asked = 0;
  std::function<void()> duringQuestion;
};

TEST_F(OtherVersionTest, ATickWhileTheQuestionIsOpenNeitherAsksNorWrites) {
  EditAndLetOtherProgramWrite();
  state.prefs.saveEvery = 1;
  TickingAsker asker;
  // SendMessageA runs the timer handler to its end before Ask returns, so the tick falls while the
  // first save still waits for its answer.
  asker.duringQuestion = [this] { SendMessageA(Main(), WM_TIMER, jotterwk::kAutosaveTimerId, 0); };
  // The asker is declared before the seams that point to it, so it outlives them.
  seams::ScopedSeams answering({&asker, nullptr, nullptr, nullptr, nullptr, nullptr});
  Press(IDC_BTNSAVE);
  EXPECT_EQ(asker.asked, 1);
  EXPECT_EQ(ReadFileBytes(DataFile()), kTheirs);
}

TEST_F(OtherVersionTest, ClosingAsksAndCancelKeepsTheWindowOpen) {
  EditAndLetOtherProgramWrite();
  state.prefs.bSaveOnExit = true;
  seams.asker.Answer(IDCANCEL);
  // False reports that the close was given up: the question comes from the save on exit, and
  // Cancel there stops the exit too.
  EXPECT_FALSE(window->CloseByProgram());
  ExpectAskedOnce();
  EXPECT_FALSE(seams.ender.ended);
  EXPECT_NE(Main(), nullptr);
  EXPECT_EQ(ReadFileBytes(DataFile()), kTheirs);

  seams.asker.Answer(IDNO);
  // In the tests the end of the program arrives as an exception, so the merged file checked below
  // must have been written before it.
  EXPECT_THROW(window->CloseByProgram(), seams::ProgramEnded);
  EXPECT_TRUE(seams.ender.ended);
  EXPECT_EQ(ReadFileBytes(DataFile()), kMerged);
}

TEST_F(OtherVersionTest, AnUnchangedFileIsSavedWithoutAQuestion) {
  Open({"first", "second"});
  TypeInEditor("first, mine");
  Press(IDC_BTNSAVE);
  TypeInEditor("first, mine again");
  // The first save changed the file as well. The window must take its own write as the known
  // state, or this save would ask about it.
  Press(IDC_BTNSAVE);
  EXPECT_TRUE(seams.asker.questions().empty());
  EXPECT_EQ(ReadFileBytes(DataFile()), "first, mine again\r\n###\r\nsecond\r\n");
  // The backup is the file as it stood before the second save, which is the result of the first.
  EXPECT_EQ(ReadFileBytes(DataFile() + ".bak1"), kOurs);
}

}  // namespace
}  // namespace jotterwk_tests

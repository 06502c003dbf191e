// The main window when its making fails, and when the data file cannot be
// read back after a save.
#include <memory>

#include "jotterwk/store/note_file.h"
#include "main_window_fixture.h"

namespace jotterwk_tests {
namespace {

using testing_support::LockedFile;
using testing_support::ReadFileBytes;
using testing_support::WriteFileBytes;
using Notes = std::vector<std::string>;

const char kAccessFailureEnd[] = ".\r\nI will try to use the default file. Press OK to continue, Cancel to quit.";

// A class of the main window's name that is not ours, for one test.
class ForeignMainClass {
 public:
  ForeignMainClass() {
    // Ours is gone once no window of it is left (it is registered again on use).
    UnregisterClassA(jotterwk::MainWindow::kClassName, GetModuleHandleA(nullptr));
    WNDCLASSEXA foreign{sizeof foreign};
    foreign.lpfnWndProc = DefWindowProcA;
    foreign.hInstance = GetModuleHandleA(nullptr);
    foreign.lpszClassName = jotterwk::MainWindow::kClassName;
    registered = RegisterClassExA(&foreign) != 0;
  }
  ~ForeignMainClass() { Unregister(); }
  // False while a window of the class is still alive.
  bool Unregister() {
    if (registered && UnregisterClassA(jotterwk::MainWindow::kClassName, GetModuleHandleA(nullptr)))
      registered = false;
    return !registered;
  }
  bool registered = false;
};

TEST_F(MainWindowTest, AMainWindowThatCannotBeMadeIsTheLoadHandlersFatalError) {
  ForeignMainClass clash;
  ASSERT_TRUE(clash.registered);
  seams.asker.Answer(IDOK);
  window = std::make_unique<jotterwk::MainWindow>(state, "");
  EXPECT_THROW(window->Create(), seams::ProgramEnded);
  EXPECT_TRUE(seams.ender.ended);
  EXPECT_EQ(seams.ender.exitCode, 1u);
  std::string log = ReadFileBytes(dir / "jotterwk.log");
  EXPECT_NE(log.find("\r\nCore dumped at module Form_Load()\r\nError 51, "), std::string::npos) << log;
  ASSERT_EQ(seams.asker.questions().size(), 1u);
  EXPECT_EQ(seams.asker.questions()[0].title, "Fatal Error!");
  EXPECT_EQ(seams.asker.questions()[0].style, 16u);
  EXPECT_TRUE(clash.Unregister()) << "the window made of the foreign class is not left behind";
}

// Another program takes the data file as soon as a save has written it.
class TakenAfterSaveWindow : public jotterwk::MainWindow {
 public:
  using MainWindow::MainWindow;
  void DataFileWritten() override {
    if (!takeFile) return;
    lock = std::make_unique<LockedFile>(State().note.szNotesFilename);
    if (releaseAfterMs) lock->ReleaseAfter(releaseAfterMs);
  }
  bool takeFile = false;
  DWORD releaseAfterMs = 0;  // 0: held until the test lets go
  std::unique_ptr<LockedFile> lock;
};

class UnreadableAfterSaveTest : public MainWindowTest {
 protected:
  // Opens the window on a data file named on the command line, the default
  // file holding other notes.
  void OpenOther(const Notes& notes) {
    WriteFileBytes(DataFile(), jotterwk::FormatNotes(defaultNotes, static_cast<int>(defaultNotes.size()) - 1));
    WriteFileBytes(otherFile, jotterwk::FormatNotes(notes, static_cast<int>(notes.size()) - 1));
    auto taken = std::make_unique<TakenAfterSaveWindow>(state, otherFile);
    taking = taken.get();
    window = std::move(taken);
    window->Create();
    ShowWindow(Main(), SW_SHOWNORMAL);
    testing_support::Pump();
    ASSERT_EQ(state.note.szNotesFilename, otherFile);
  }
  // Save All while the file is taken away at once; OK falls back to the default file.
  void SaveWhileTaken() {
    taking->takeFile = true;
    seams.asker.Answer(IDOK);
    Press(IDC_BTNSAVE);
    taking->takeFile = false;
    ASSERT_EQ(seams.asker.questions().size(), 1u);
    EXPECT_EQ(seams.asker.questions()[0].text, "There was an error accesing the file " + otherFile + kAccessFailureEnd);
    EXPECT_EQ(seams.asker.questions()[0].style, 49u);
    ASSERT_EQ(state.note.szNotesFilename, state.note.szDefaultFilename);
  }
  Notes Held() const { return {state.note.notes.begin(), state.note.notes.begin() + state.note.maxNote + 1}; }

  const std::string otherFile = dir / "other.txt";
  const Notes defaultNotes{"default one", "default two"};
  TakenAfterSaveWindow* taking = nullptr;
};

// A hold that ends soon, as a sync tool's or a scanner's after a write: the
// read back waits it out, and the user is asked nothing.
TEST_F(UnreadableAfterSaveTest, AMomentaryHoldAfterTheSaveIsWaitedOut) {
  OpenOther({"a", "b"});
  TypeInEditor("a edited");
  taking->takeFile = true;
  taking->releaseAfterMs = 300;
  Press(IDC_BTNSAVE);
  taking->takeFile = false;
  EXPECT_TRUE(seams.asker.questions().empty());
  EXPECT_EQ(state.note.szNotesFilename, otherFile);
  EXPECT_EQ(Held(), (Notes{"a edited", "b"}));
  EXPECT_FALSE(Enabled(IDC_BTNSAVE));
}

TEST_F(UnreadableAfterSaveTest, TheDefaultFileIsShownAtAPositionItHoldsAndEditsReachIt) {
  ASSERT_EQ(otherFile.find(' '), std::string::npos) << "a command-line path has no spaces";
  OpenOther({"a", "b", "c", "d"});
  UserSelects(3);
  TypeInEditor("d edited");
  SaveWhileTaken();
  taking->lock.reset();
  EXPECT_EQ(ReadFileBytes(otherFile), "a\r\n###\r\nb\r\n###\r\nc\r\n###\r\nd edited\r\n") << "the save itself went through";

  // The last note of the default file is shown, and nothing of the other file came into it.
  EXPECT_EQ(Held(), defaultNotes);
  EXPECT_EQ(state.note.currentNote, 1);
  EXPECT_EQ(EditorText(), "default two");
  EXPECT_EQ(CountText(), "2 of 2");
  EXPECT_FALSE(Enabled(IDC_BTNSAVE));

  // Editing and moving work on the default file's notes.
  TypeInEditor("edited two");
  EXPECT_TRUE(Enabled(IDC_BTNSAVE));
  Press(IDC_BTNFIRST);
  EXPECT_EQ(EditorText(), "default one");
  Press(IDC_BTNNEXT);
  EXPECT_EQ(EditorText(), "edited two");
  Press(IDC_BTNSAVE);
  EXPECT_EQ(ReadFileBytes(DataFile()), "default one\r\n###\r\nedited two\r\n");
  EXPECT_EQ(seams.asker.questions().size(), 1u);
}

TEST_F(UnreadableAfterSaveTest, WithNothingSelectedTheEditorStillGetsANoteOfTheDefaultFile) {
  OpenOther({"a", "b", "c"});
  UserSelects(2);
  TypeInEditor("c edited");
  TypeInListField("x");  // the list's field typed into: no entry selected
  SaveWhileTaken();
  EXPECT_EQ(Held(), defaultNotes);
  EXPECT_LE(state.note.currentNote, state.note.maxNote);
  EXPECT_EQ(EditorText(), state.note.notes[static_cast<size_t>(state.note.currentNote)]);
  TypeInEditor("typed");
  Press(IDC_BTNPREV);
  Press(IDC_BTNSAVE);
  std::string saved = ReadFileBytes(DataFile());
  EXPECT_NE(saved.find("typed"), std::string::npos) << saved;
  EXPECT_EQ(saved.find("c edited"), std::string::npos) << "the other file's note stays out of it: " << saved;
}

// The user cancels the access-failure message after the other program let go
// of the file; the quit's save then writes what the notes were before the load.
class CancelOnceReleased : public seams::Asker {
 public:
  explicit CancelOnceReleased(TakenAfterSaveWindow& window) : window_(window) {}
  int Ask(HWND, const std::string& text, const std::string&, UINT) override {
    asked.push_back(text);
    window_.takeFile = false;
    window_.lock.reset();
    return IDCANCEL;
  }
  std::vector<std::string> asked;

 private:
  TakenAfterSaveWindow& window_;
};

TEST_F(UnreadableAfterSaveTest, QuittingAtTheMessageSavesTheNotesNotAnEmptiedArray) {
  OpenOther({"a", "b", "c", "d"});
  state.prefs.bConfirmClose = false;
  state.prefs.bSaveOnExit = true;
  UserSelects(2);
  TypeInEditor("c edited");
  CancelOnceReleased asker(*taking);
  seams::ScopedSeams answering({&asker, nullptr, nullptr, nullptr, nullptr, nullptr});
  taking->takeFile = true;
  Press(IDC_BTNSAVE);
  EXPECT_EQ(asker.asked.size(), 1u);
  EXPECT_TRUE(seams.ender.ended) << "the quit ends the program";
  EXPECT_EQ(ReadFileBytes(otherFile), "a\r\n###\r\nb\r\n###\r\nc edited\r\n###\r\nd\r\n");
}

}  // namespace
}  // namespace jotterwk_tests

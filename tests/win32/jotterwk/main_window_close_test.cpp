// The main window's close handler: the four ways of closing, the questions
// and the saving that each preference calls for.
#include <windows.h>

#include "main_window_fixture.h"

namespace jotterwk_tests {
namespace {

using testing_support::ReadFileBytes;

enum class Trigger { frame, program, shutdown, taskManager };

struct CloseCase {
  const char* name;
  Trigger trigger;
  bool minOnClose, confirmClose, saveOnExit, reloading, unsaved;
  std::vector<int> answers;
  std::vector<std::string> questions;
  bool minimised, saved, ended, closed;
};

constexpr const char* kExit = "Are you sure you want to exit Jotterwick?";
constexpr const char* kSave = "Save changes made to notes?";

const CloseCase kCases[] = {
    {"frame minimises with MinOnClose", Trigger::frame, true, true, false, false, true, {}, {}, true, false, false,
     false},
    {"frame asks to exit, OK", Trigger::frame, false, true, false, false, false, {IDOK}, {kExit}, false, false, true,
     false},
    {"frame asks to exit, Cancel", Trigger::frame, false, true, false, false, true, {IDCANCEL}, {kExit}, false,
     false, false, false},
    {"Exit ignores MinOnClose", Trigger::program, true, true, false, false, false, {IDOK}, {kExit}, false, false,
     true, false},
    {"Exit asks only to save, Yes", Trigger::program, false, false, false, false, true, {IDYES}, {kSave}, false, true,
     true, false},
    {"Exit asks only to save, No", Trigger::program, false, false, false, false, true, {IDNO}, {kSave}, false, false,
     true, false},
    {"Exit asks both, Cancel at saving", Trigger::program, false, true, false, false, true, {IDOK, IDCANCEL},
     {kExit, kSave}, false, false, false, false},
    {"SaveOnExit saves without asking", Trigger::program, false, false, true, false, true, {}, {}, false, true, true,
     false},
    {"nothing to save, nothing asked", Trigger::program, false, false, false, false, false, {}, {}, false, false,
     true, false},
    {"reopening asks no exit question", Trigger::program, false, true, false, true, true, {IDYES}, {kSave}, false,
     true, false, true},
    {"reopening cancelled at saving", Trigger::program, false, true, false, true, true, {IDCANCEL}, {kSave}, false,
     false, false, false},
    {"shutdown asks no exit question", Trigger::shutdown, true, true, false, false, true, {IDNO}, {kSave}, false,
     false, true, false},
    {"shutdown cancelled at saving", Trigger::shutdown, false, true, false, false, true, {IDCANCEL}, {kSave}, false,
     false, false, false},
    {"task manager asks to exit", Trigger::taskManager, true, true, false, false, true, {IDOK, IDYES},
     {kExit, kSave}, false, true, true, false},
};

class CloseHandlerTest : public MainWindowTest {
 protected:
  // Returns what the window answered to the close, for the shutdown query.
  LRESULT Close(Trigger trigger) {
    LRESULT result = 0;
    try {
      switch (trigger) {
        case Trigger::frame: SendMessageA(Main(), WM_SYSCOMMAND, SC_CLOSE, 0); break;
        case Trigger::program:
          if (state.reloading) window->CloseByProgram();
          else window->mnuExit2_Click();
          break;
        case Trigger::shutdown: result = SendMessageA(Main(), WM_QUERYENDSESSION, 0, 0); break;
        case Trigger::taskManager: SendMessageA(Main(), WM_CLOSE, 0, 0); break;
      }
    } catch (const seams::ProgramEnded&) {
    }
    return result;
  }
};

// Windows ends the session although the shutdown query was refused (the
// save question cancelled, or still open when it gives up waiting): the
// unsaved notes go to a rescue, and the data file stays as it was.
TEST_F(CloseHandlerTest, ASessionEndedAfterARefusedQueryRescuesTheUnsavedNotes) {
  Open({"one", "two"});
  TypeInEditor("one edited");
  seams.asker.Answer(IDCANCEL);
  EXPECT_EQ(Close(Trigger::shutdown), FALSE);
  EXPECT_FALSE(seams.ender.ended);
  try {
    SendMessageA(Main(), WM_ENDSESSION, TRUE, 0);
  } catch (const seams::ProgramEnded&) {
  }
  EXPECT_TRUE(seams.ender.ended);
  EXPECT_EQ(ReadFileBytes(DataFile() + ".recovered"), "one edited\r\n###\r\ntwo\r\n");
  EXPECT_EQ(ReadFileBytes(DataFile()), "one\r\n###\r\ntwo\r\n");
}

TEST_F(CloseHandlerTest, EachReasonAsksSavesAndEndsAsItsPreferencesSay) {
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    Discard();
    seams.asker.Clear();
    seams.ender.ended = false;
    state = jotterwk::ProgramState{};
    Open({"one", "two"});
    state.prefs.bMinOnClose = c.minOnClose;
    state.prefs.bConfirmClose = c.confirmClose;
    state.prefs.bSaveOnExit = c.saveOnExit;
    state.reloading = c.reloading;
    if (c.unsaved) TypeInEditor("one edited");
    for (int answer : c.answers) seams.asker.Answer(answer);
    HWND main = Main();

    LRESULT answer = Close(c.trigger);

    std::vector<std::string> asked;
    for (const auto& q : seams.asker.questions()) {
      asked.push_back(q.text);
      EXPECT_EQ(q.title, "Jotterwick Confirmation");
      EXPECT_EQ(q.style, q.text == kExit ? 33u : 35u);
    }
    EXPECT_EQ(asked, c.questions);
    EXPECT_EQ(seams.asker.unusedAnswers(), 0u);
    EXPECT_EQ(IsIconic(main) != FALSE, c.minimised);
    EXPECT_EQ(ReadFileBytes(DataFile()) == "one edited\r\n###\r\ntwo\r\n", c.saved);
    EXPECT_EQ(seams.ender.ended, c.ended);
    if (c.ended) {
      EXPECT_EQ(seams.ender.exitCode, 0u);
    }
    EXPECT_EQ(IsWindow(main) == FALSE, c.closed);
    // An ended program answers nothing; a cancelled shutdown is refused.
    if (c.trigger == Trigger::shutdown && !c.ended) {
      EXPECT_EQ(answer, FALSE);
    }
    bool cancelled = !c.ended && !c.closed;
    if (cancelled && !c.minimised) {
      // Cancel keeps everything as it was, and a reopening is called off.
      EXPECT_EQ(Enabled(IDC_BTNSAVE), c.unsaved);
      EXPECT_EQ(EditorText(), c.unsaved ? "one edited" : "one");
      if (c.reloading) {
        EXPECT_FALSE(state.reloading);
      }
    }
  }
}

// Windows ends a program with no visible window at once when it refuses the
// end of the session: kept in the tray with notes to save, the window comes
// out for the question, and stays in view after Cancel.
TEST_F(CloseHandlerTest, TheSessionsEndBringsAWindowWithUnsavedNotesOutOfTheTray) {
  Open({"one", "two"});
  TypeInEditor("one edited");
  ShowWindow(Main(), SW_HIDE);
  seams.asker.Answer(IDCANCEL);
  EXPECT_EQ(Close(Trigger::shutdown), FALSE) << "the shutdown is refused";
  EXPECT_EQ(seams.asker.questions().size(), 1u);
  EXPECT_TRUE(IsWindowVisible(Main()));
  EXPECT_EQ(EditorText(), "one edited");
}

TEST_F(CloseHandlerTest, ReopeningLeavesTheProgramRunningAndTheLoadClearsTheFlag) {
  Open({"one", "two"});
  state.reloading = true;
  EXPECT_TRUE(window->CloseByProgram());
  EXPECT_FALSE(seams.ender.ended);
  EXPECT_TRUE(state.reloading);
  window = std::make_unique<jotterwk::MainWindow>(state, "");
  window->Create();
  EXPECT_FALSE(state.reloading);
  EXPECT_EQ(state.note.maxNote, 1);
  EXPECT_EQ(EditorText(), "one");
}

}  // namespace
}  // namespace jotterwk_tests

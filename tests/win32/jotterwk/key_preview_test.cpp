/*
 * Checks KeyPreview against real windows and posted messages. The fixture attaches it to a main
 * window whose children are an edit control and a recorder, and keeps a separate popup outside
 * that tree. A test posts key-downs or characters and pumps them through. It then compares three
 * traces: the commands called, the key-downs that still reached the recorder, and the text left in
 * the editor.
 */
#include "jotterwk/mainwindow/key_preview.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/win32/ansi.h"
#include "common/win32/wide.h"
#include "held_modifiers.h"
#include "support/test_support.h"

namespace jotterwk {
namespace {

using testing_support::HeldModifiers;
using testing_support::Pump;

// Appends a name per call, so comparing the whole vector checks order, repeats and unwanted calls
// at once. Subclasses override single commands to misbehave.
class RecordingCommands : public KeyCommands {
 public:
  void SelectAllNotes() override { calls.push_back("SelectAll"); }
  void Find() override { calls.push_back("Find"); }
  void Minimise() override { calls.push_back("Minimise"); }
  void New() override { calls.push_back("New"); }
  void Options() override { calls.push_back("Options"); }
  void PrintNote() override { calls.push_back("PrintNote"); }
  void SaveAll() override { calls.push_back("SaveAll"); }
  void Previous() override { calls.push_back("Previous"); }
  void Next() override { calls.push_back("Next"); }
  void Help() override { calls.push_back("Help"); }
  void TimeStamp() override { calls.push_back("TimeStamp"); }
  std::vector<std::string> calls;
};

class KeyPreviewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window = CreateWindowExA(0, "STATIC", "main", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr, nullptr, nullptr,
                             nullptr);
    editor = CreateWindowExA(0, "EDIT", "", WS_CHILD | WS_VISIBLE | ES_MULTILINE, 0, 0, 200, 100, window, nullptr,
                             nullptr, nullptr);
    recorder = testing_support::CreateListeningWindow(WS_CHILD | WS_VISIBLE, window, {0, 100, 50, 120}, recordKeyDowns);
    // A popup without parent or owner, so keys posted to it belong to no window under the main
    // one.
    other = CreateWindowExA(0, "EDIT", "", WS_POPUP, 0, 0, 50, 20, nullptr, nullptr, nullptr, nullptr);
    preview.Attach(window, editor, commands);
  }
  // Detaches while the windows still exist. Destroying the main window takes its two children
  // along; the popup needs its own call. A test may have detached already, so Detach also runs
  // twice in a row.
  void TearDown() override {
    preview.Detach();
    DestroyWindow(window);
    DestroyWindow(other);
  }
  // The modifiers must stay held until Pump returns, because the key state is read when the
  // message is handled, not when it is posted. With Alt the key goes out as WM_SYSKEYDOWN, as
  // Windows sends it.
  void KeyDown(HWND target, int key, bool shift, bool ctrl, bool alt) {
    HeldModifiers held(shift, ctrl, alt);
    PostMessageA(target, alt ? WM_SYSKEYDOWN : WM_KEYDOWN, key, 1);
    Pump();
  }
  // Posts through the ANSI call, so the code is a byte of the code page; TypeUnit posts a UTF-16
  // unit instead. The number 0x96 therefore means different characters in the two.
  void Type(HWND target, int code) {
    PostMessageA(target, WM_CHAR, code, 1);
    Pump();
  }
  void TypeUnit(HWND target, int unit) {
    PostMessageW(target, WM_CHAR, unit, 1);
    Pump();
  }

  RecordingCommands commands;
  KeyPreview preview;
  HWND window = nullptr, editor = nullptr, recorder = nullptr, other = nullptr;
  std::vector<WPARAM> recorded;
  // The recorder: a control that records the key-downs it receives.
  testing_support::MessageListener recordKeyDowns = [this](UINT message, WPARAM wParam, LPARAM) {
    if (message == WM_KEYDOWN || message == WM_SYSKEYDOWN) recorded.push_back(wParam);
    return false;
  };
};

TEST_F(KeyPreviewTest, KeysReachTheWindowFirstAndStillReachTheFocusedControl) {
  struct Case {
    int key;
    bool shift, ctrl, alt;
    const char* command;  // null: nothing runs
  };
  // The modifiers must match exactly: Ctrl+S saves, but Ctrl+Shift+S and S alone run nothing, nor
  // does Ctrl+F1, though Shift+F1 calls Help.
  const Case cases[] = {
      {'S', false, true, false, "SaveAll"},   {'A', false, true, false, "SelectAll"},
      {'F', false, true, false, "Find"},      {'M', false, true, false, "Minimise"},
      {'N', false, true, false, "New"},       {'O', false, true, false, "Options"},
      {'P', false, true, false, "PrintNote"}, {VK_OEM_COMMA, false, true, false, "Previous"},
      {VK_OEM_PERIOD, false, true, false, "Next"}, {VK_F1, true, false, false, "Help"},
      {VK_F2, false, false, true, "TimeStamp"},    {VK_F3, false, false, false, "Find"},
      {VK_F1, false, true, false, nullptr},        {'S', true, true, false, nullptr},
      {'S', false, false, false, nullptr},
  };
  for (const Case& c : cases) {
    commands.calls.clear();
    recorded.clear();
    KeyDown(recorder, c.key, c.shift, c.ctrl, c.alt);
    EXPECT_EQ(commands.calls, c.command ? std::vector<std::string>{c.command} : std::vector<std::string>{}) << c.key;
    // One entry exactly: the key arrives once, whether or not it ran a command.
    EXPECT_EQ(recorded, std::vector<WPARAM>{static_cast<WPARAM>(c.key)}) << c.key;
  }
}

TEST_F(KeyPreviewTest, KeysOfOtherWindowsAreNotSeen) {
  KeyDown(other, 'S', false, true, false);
  // Escape in the editor calls Minimise, so this covers the character path as well as the key-down
  // path.
  Type(other, 27);
  EXPECT_TRUE(commands.calls.empty());
}

// The editor is a Unicode window: its characters are UTF-16 units.
TEST_F(KeyPreviewTest, EditorTakesOnlyTheFilteredCharacters) {
  // Units below 32 and from 0x80 to 0x9F are dropped; a, 0xE9, ~, space and 0xA0 stay, in the
  // order typed.
  for (int code : {int{'a'}, 0x96, 1, 15, 0xE9, 27, int{'~'}, 32, 0x80, 0x9F, 0xA0}) TypeUnit(editor, code);
  EXPECT_EQ(win32::WideWindowText(editor), L"a\u00E9~ \u00A0");
  EXPECT_EQ(commands.calls, std::vector<std::string>{"Minimise"});  // Escape, which inserts nothing
}

// Every script and symbol, the en dash of the old code page's 128 to 159 and
// a character beyond the first 65,536 (its two halves, one message each).
TEST_F(KeyPreviewTest, EditorTakesEveryCharacterThatIsNoControl) {
  // The halves 0xD83D and 0xDE00 join as 0x10000 + 0x3D * 0x400 + 0x200 = 0x1F600. The last unit,
  // 0x85, is a control and leaves no trace.
  for (int code : {0x2013, 0x4E2D, 0x0416, 0x2713, 0xD83D, 0xDE00, 0x85}) TypeUnit(editor, code);
  EXPECT_EQ(win32::WideWindowText(editor), L"\u2013\u4E2D\u0416\u2713\U0001F600");
}

TEST_F(KeyPreviewTest, DetachedPreviewSeesNothingAndTheEditorTakesEverything) {
  preview.Detach();
  KeyDown(editor, 'S', false, true, false);
  Type(editor, 150);
  EXPECT_TRUE(commands.calls.empty());
  EXPECT_EQ(win32::WindowText(editor), std::string("\x96"));
}

// A command that waits for the user (the Options dialog on Ctrl+O) outlasts
// the Ctrl key: the key it came with must not type its letter afterwards.
TEST_F(KeyPreviewTest, AKeyWhoseCommandOutlastsCtrlTypesNothing) {
  class ReleasingCtrl : public RecordingCommands {
   public:
    void Options() override {
      RecordingCommands::Options();
      BYTE state[256];
      GetKeyboardState(state);
      // Once Ctrl reads as up, translating the O key would give a plain letter, which the empty
      // editor text below rules out.
      state[VK_CONTROL] = 0;
      SetKeyboardState(state);
    }
  } releasing;
  // Attaching again with no Detach between sends later commands to the new object.
  preview.Attach(window, editor, releasing);
  SetFocus(editor);
  KeyDown(editor, 'O', false, true, false);
  EXPECT_EQ(releasing.calls, std::vector<std::string>{"Options"});
  EXPECT_EQ(win32::WindowText(editor), "");
}

// A failing command is skipped, and the next key still works.
TEST_F(KeyPreviewTest, FailingCommandIsSkipped) {
  class Failing : public RecordingCommands {
   public:
    // Throws before anything is recorded, so the list expected below holds only New.
    void SaveAll() override { throw std::runtime_error("cannot save"); }
  } failing;
  preview.Attach(window, editor, failing);
  KeyDown(editor, 'S', false, true, false);
  KeyDown(editor, 'N', false, true, false);
  EXPECT_EQ(failing.calls, std::vector<std::string>{"New"});
}

}  // namespace
}  // namespace jotterwk

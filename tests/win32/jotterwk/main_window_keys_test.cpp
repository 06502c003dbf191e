// The keyboard map on the real main window: keys posted as the system
// queues them, handled by whichever loop takes them.
#include <gtest/gtest.h>

#include "common/win32/ansi.h"
#include "jotterwk/store/note_file.h"
#include "held_modifiers.h"
#include "main_window_fixture.h"

namespace jotterwk_tests {
namespace {

using testing_support::HeldModifiers;
using testing_support::Pump;

class MainWindowKeys : public MainWindowTest {
 protected:
  void KeyDown(HWND target, int key, bool shift, bool ctrl, bool alt) {
    HeldModifiers held(shift, ctrl, alt);
    PostMessageA(target, alt ? WM_SYSKEYDOWN : WM_KEYDOWN, key, 1);
    Pump();
  }
  void Ctrl(int key) { KeyDown(window->Editor(), key, false, true, false); }
  void Type(int code) {
    PostMessageA(window->Editor(), WM_CHAR, code, 1);
    Pump();
  }
};

TEST_F(MainWindowKeys, CtrlSWithNoChangeWritesTheFileAgainAndDisablesSaveAll) {
  Open({"one", "two"});
  ASSERT_FALSE(Enabled(IDC_BTNSAVE));
  ASSERT_TRUE(DeleteFileA(DataFile().c_str()));
  Ctrl('S');
  EXPECT_EQ(testing_support::ReadFileBytes(DataFile()), jotterwk::FormatNotes({"one", "two"}, 1));
  EXPECT_FALSE(Enabled(IDC_BTNSAVE));
}

TEST_F(MainWindowKeys, CtrlCommaAndPeriodStepOnlyWhileTheirButtonsAreEnabled) {
  Open({"one", "two", "three"});
  Ctrl(VK_OEM_COMMA);  // at the first entry
  EXPECT_EQ(CountText(), "1 of 3");
  Ctrl(VK_OEM_PERIOD);
  EXPECT_EQ(CountText(), "2 of 3");
  Press(IDC_BTNLAST);
  ASSERT_FALSE(Enabled(IDC_BTNNEXT));
  Ctrl(VK_OEM_PERIOD);
  EXPECT_EQ(CountText(), "3 of 3");
  EXPECT_EQ(EditorText(), "three");
  Ctrl(VK_OEM_COMMA);
  EXPECT_EQ(CountText(), "2 of 3");
}

TEST_F(MainWindowKeys, F2UnderAnyModifiersButCtrlAloneInsertsTheTimeStamp) {
  Open({""});
  const std::string stamp = win32::GeneralDate(seams.clock.now);
  KeyDown(window->Editor(), VK_F2, true, false, false);
  EXPECT_EQ(EditorText(), stamp);
  KeyDown(window->Editor(), VK_F2, false, false, true);
  EXPECT_EQ(EditorText(), stamp + stamp);
  KeyDown(window->Editor(), VK_F2, false, true, false);
  EXPECT_EQ(EditorText(), stamp + stamp);
  EXPECT_TRUE(Enabled(IDC_BTNSAVE));
}

TEST_F(MainWindowKeys, CtrlNCreatesANoteAndCtrlASelectsTheEditorFromTheList) {
  Open({"one", "two"});
  Ctrl('N');
  EXPECT_EQ(CountText(), "3 of 3");
  EXPECT_EQ(Entries().back(), "<new>");
  Press(IDC_BTNFIRST);
  SetFocus(window->GoTo().Active());
  Pump();
  KeyDown(GetFocus(), 'A', false, true, false);
  DWORD start = 1, end = 0;
  SendMessageA(window->Editor(), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  EXPECT_EQ(start, 0u);
  EXPECT_EQ(end, 3u);
}

TEST_F(MainWindowKeys, EditorDropsControlCharacters) {
  Open({"note"});
  SendMessageA(window->Editor(), EM_SETSEL, 4, 4);
  for (int code : {0x96, 19, 14, 1}) PostMessageW(window->Editor(), WM_CHAR, code, 1);  // C1, Ctrl+S, Ctrl+N, Ctrl+A
  Pump();
  EXPECT_EQ(EditorText(), "note");
  EXPECT_FALSE(Enabled(IDC_BTNSAVE));
  Type(0xE9);
  EXPECT_EQ(EditorText(), "note\xE9");
  EXPECT_TRUE(Enabled(IDC_BTNSAVE));
}

// The key is translated as the program's loop does: Ctrl+M types character 13.
TEST_F(MainWindowKeys, CtrlMMinimisesWithoutPuttingALineBreakIntoTheNote) {
  Open({"note"});
  SendMessageA(window->Editor(), EM_SETSEL, 4, 4);
  {
    HeldModifiers held(false, true, false);
    MSG key{window->Editor(), WM_KEYDOWN, 'M', 1 | (MapVirtualKeyA('M', MAPVK_VK_TO_VSC) << 16)};
    PostMessageA(key.hwnd, key.message, key.wParam, key.lParam);
    MSG taken{};
    ASSERT_TRUE(PeekMessageA(&taken, key.hwnd, WM_KEYDOWN, WM_KEYDOWN, PM_REMOVE));
    win32::DispatchQueued(taken);
    Pump();
  }
  EXPECT_TRUE(IsIconic(Main()));
  EXPECT_EQ(EditorText(), "note");
  EXPECT_FALSE(Enabled(IDC_BTNSAVE));
  Type(13);  // Enter still makes a line break
  EXPECT_EQ(EditorText(), "note\r\n");
}

TEST_F(MainWindowKeys, EscapeMinimisesAndInsertsNothing) {
  Open({"note"});
  // As the program's loop takes the key: the Escape character still comes.
  MSG escape{window->Editor(), WM_KEYDOWN, VK_ESCAPE, 1 | (MapVirtualKeyA(VK_ESCAPE, MAPVK_VK_TO_VSC) << 16)};
  EXPECT_TRUE(window->PreTranslateMessage(escape));
  Pump();
  EXPECT_TRUE(IsIconic(Main()));
  EXPECT_EQ(EditorText(), "note");
  EXPECT_TRUE(IsWindow(Main()));  // minimised, not closed
}

}  // namespace
}  // namespace jotterwk_tests

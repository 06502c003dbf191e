// Find, printing, the About box and help reached from the real main window.
#include <gtest/gtest.h>

#include "common/win32/ansi.h"
#include "jotterwk/about/about_ids.h"
#include "jotterwk/find/find_ids.h"
#include "main_window_fixture.h"

namespace jotterwk_tests {
namespace {

using testing_support::Pump;

class MainWindowFindPrint : public MainWindowTest {
 protected:
  void Ctrl(int key) {
    BYTE saved[256], held[256];
    GetKeyboardState(saved);
    GetKeyboardState(held);
    held[VK_CONTROL] = 0x80;
    SetKeyboardState(held);
    PostMessageA(window->Editor(), WM_KEYDOWN, key, 1);
    Pump();
    SetKeyboardState(saved);
  }
  void Key(HWND target, int key) {
    PostMessageA(target, WM_KEYDOWN, key, 1);
    Pump();
  }
  HWND FindWindowHwnd() { return FindWindowA(nullptr, "Find"); }
  std::pair<DWORD, DWORD> Selection() {
    DWORD start = 0, end = 0;
    SendMessageA(window->Editor(), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    return {start, end};
  }
};

TEST_F(MainWindowFindPrint, CtrlFOpensFindBelowTheWindowAndF3SearchesOnFromTheEditor) {
  Open({"Plans\r\nbuy milk, then more milk"});
  Ctrl('F');
  HWND find = FindWindowHwnd();
  ASSERT_TRUE(find && IsWindowVisible(find));
  RECT main{}, frame{};
  GetWindowRect(Main(), &main);
  GetWindowRect(find, &frame);
  EXPECT_EQ(frame.top, main.bottom);
  EXPECT_EQ(GetFocus(), GetDlgItem(find, IDC_TEXTFIND));

  SetDlgItemTextA(find, IDC_TEXTFIND, "MILK");
  Key(GetDlgItem(find, IDC_TEXTFIND), VK_RETURN);
  EXPECT_EQ(Selection(), std::make_pair(DWORD(11), DWORD(15)));
  EXPECT_EQ(GetActiveWindow(), Main());

  // F3 in the main window: the visible Find window searches on.
  Key(window->Editor(), VK_F3);
  EXPECT_EQ(Selection(), std::make_pair(DWORD(27), DWORD(31)));
  EXPECT_FALSE(state.findOnActivate);
  Key(window->Editor(), VK_F3);
  EXPECT_EQ(win32::WindowText(find), "Find - no more occurrences found");
}

TEST_F(MainWindowFindPrint, MenuEntriesPrintAfterTheQuestionAndCtrlPAtOnce) {
  Open({"one", "two"});
  state.prefs.bConfirmPrint = true;
  seams.asker.Answer(IDOK);
  SendMessageA(Main(), WM_COMMAND, IDM_PRINTALL, 0);
  ASSERT_EQ(seams.asker.questions().size(), 1u);
  EXPECT_EQ(seams.asker.questions()[0].text, "Are you sure you want to print all your notes?");
  ASSERT_EQ(seams.printer.documents.size(), 1u);
  const std::string hyphens(76, '-');
  EXPECT_EQ(seams.printer.documents[0].lines,
            (std::vector<std::string>{"", "", hyphens, "one", "", "", "", hyphens, "two", ""}));

  seams.asker.Answer(IDCANCEL);
  SendMessageA(Main(), WM_COMMAND, IDM_PRINTNOTE, 0);
  EXPECT_EQ(seams.printer.documents.size(), 1u) << "cancelled";

  TypeInEditor("one more   ");
  Ctrl('P');
  EXPECT_EQ(seams.asker.questions().size(), 2u) << "Ctrl+P does not ask";
  ASSERT_EQ(seams.printer.documents.size(), 2u);
  EXPECT_EQ(seams.printer.documents[1].lines, (std::vector<std::string>{"one more", ""}));
}

TEST_F(MainWindowFindPrint, F1AndTheHelpEntryOpenTheHelpOrSayOops) {
  Open({"one"});
  seams.shell.results = {2, 42};
  Key(window->Editor(), VK_F1);
  ASSERT_EQ(seams.shell.calls.size(), 2u);
  EXPECT_EQ(seams.shell.calls[1].file, "jotterwk.htm");
  EXPECT_EQ(seams.shell.calls[1].owner, Main());

  seams.shell.calls.clear();
  seams.shell.results = {2};
  seams.asker.Answer(IDOK);
  SendMessageA(Main(), WM_COMMAND, IDM_HELP, 0);
  ASSERT_EQ(seams.asker.questions().size(), 1u);
  EXPECT_EQ(seams.asker.questions()[0].title, "About jotterwks");
}

TEST_F(MainWindowFindPrint, AboutFromAMinimisedWindowStaysModelessUntilOpenHidesIt) {
  Open({"one"});
  ShowWindow(Main(), SW_MINIMIZE);
  Pump();
  SendMessageA(Main(), WM_COMMAND, IDM_ABOUT, 0);
  HWND about = FindWindowA(nullptr, "About Jotterwick");
  ASSERT_TRUE(about && IsWindowVisible(about));
  EXPECT_EQ(win32::WindowText(GetDlgItem(about, IDC_LBLPROGRAMNAME)), "Jotterwick 1.4");
  window->mnuOpen_Click();
  Pump();
  EXPECT_FALSE(IsWindowVisible(about));
  EXPECT_TRUE(IsWindow(about));
}

}  // namespace
}  // namespace jotterwk_tests

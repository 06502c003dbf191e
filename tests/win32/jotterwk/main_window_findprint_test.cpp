// Find, printing, the About box and help reached from the real main window.
#include <gtest/gtest.h>

#include "common/win32/ansi.h"
#include "common/win32/wide.h"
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
  HWND FindControl(int id) { return GetDlgItem(FindWindowHwnd(), id); }
  std::vector<std::string> Found() {
    std::vector<std::string> titles;
    for (const std::wstring& title : WideFound()) titles.push_back(win32::Narrow(title));
    return titles;
  }
  std::vector<std::wstring> WideFound() {
    std::vector<std::wstring> titles;
    HWND list = FindControl(IDC_LISTFOUND);
    for (int i = 0; i < SendMessageW(list, LB_GETCOUNT, 0, 0); ++i) {
      wchar_t title[256] = {};
      SendMessageW(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(title));
      titles.push_back(title);
    }
    return titles;
  }
  // Ctrl+F, then Find next in All notes mode; gives the Find window.
  HWND SearchAllNotes(const char* text) { return SearchAllNotes(win32::Widen(text)); }
  HWND SearchAllNotes(const std::wstring& text) {
    Ctrl('F');
    HWND find = FindWindowHwnd();
    if (!find) return nullptr;
    win32::SetWideWindowText(FindControl(IDC_TEXTFIND), text);
    SendMessageA(FindControl(IDC_OPTALLNOTES), BM_CLICK, 0, 0);
    Key(FindControl(IDC_TEXTFIND), VK_RETURN);
    return find;
  }
  // About chosen while the main window is minimised: shown modeless, at once.
  HWND AboutFromMinimisedWindow() {
    ShowWindow(Main(), SW_MINIMIZE);
    Pump();
    SendMessageA(Main(), WM_COMMAND, IDM_ABOUT, 0);
    return FindWindowA(nullptr, "About Jotterwick");
  }
  RECT Frame(HWND w) {
    RECT frame{};
    GetWindowRect(w, &frame);
    return frame;
  }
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
  const std::wstring hyphens(76, L'-');
  EXPECT_EQ(seams.printer.documents[0].lines,
            (std::vector<std::wstring>{L"", L"", hyphens, L"one", L"", L"", L"", hyphens, L"two", L""}));

  TypeInEditor("one more   ");
  seams.asker.Answer(IDCANCEL);
  SendMessageA(Main(), WM_COMMAND, IDM_PRINTNOTE, 0);
  EXPECT_EQ(seams.printer.documents.size(), 1u) << "cancelled";
  EXPECT_EQ(state.note.notes[0], "one") << "Cancel changes nothing";

  Ctrl('P');
  EXPECT_EQ(seams.asker.questions().size(), 2u) << "Ctrl+P does not ask";
  ASSERT_EQ(seams.printer.documents.size(), 2u);
  EXPECT_EQ(seams.printer.documents[1].lines, (std::vector<std::wstring>{L"one more", L""}));
  EXPECT_EQ(state.note.notes[0], "one more") << "stored without its trailing spaces";
  EXPECT_EQ(win32::WindowText(window->Editor()), "one more   ") << "the editor is left as it is";
}

// A UTF-8 data file (its first note starts with the mark): the notes are
// searched and listed as their characters, case ignored in every script.
TEST_F(MainWindowFindPrint, AllNotesFindsTextBeyondTheCodePageInAUtf8File) {
  Open({"\xEF\xBB\xBF" "Shopping", "Myth\r\n\xCE\xA3\xCE\x8A\xCE\xA3\xCE\xA5\xCE\xA6\xCE\x9F\xCE\xA3",
        "na\xC3\xAFve \xE2\x9C\x93 \xE4\xB8\xAD\xE6\x96\x87", "\xD0\x96\xD1\x83\xD0\xBA \xF0\x9F\x98\x80"});
  ASSERT_EQ(state.note.encoding, jotterwk::FileEncoding::kUtf8);
  ASSERT_TRUE(SearchAllNotes(L"\u03C3\u03AF\u03C3\u03C5\u03C6\u03BF\u03C2"));  // σίσυφος
  EXPECT_EQ(WideFound(), (std::vector<std::wstring>{L"Myth"}));
  SearchAllNotes(L"\u4E2D\u6587");
  EXPECT_EQ(WideFound(), (std::vector<std::wstring>{L"na\u00EFve \u2713 \u4E2D\u6587"}));
  SearchAllNotes(L"\u0416\u0423\u041A \U0001F600");  // ЖУК 😀
  EXPECT_EQ(WideFound(), (std::vector<std::wstring>{L"\u0416\u0443\u043A \U0001F600"}));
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
  HWND about = AboutFromMinimisedWindow();
  ASSERT_TRUE(about && IsWindowVisible(about));
  EXPECT_EQ(win32::WindowText(GetDlgItem(about, IDC_LBLPROGRAMNAME)), "Jotterwick 1.4");
  window->mnuOpen_Click();
  Pump();
  EXPECT_FALSE(IsWindowVisible(about));
  EXPECT_TRUE(IsWindow(about));
}

// The minimise button of the active main window takes the Find window away
// with it (into the tray here); Open brings back one that was shown, as the
// window system's restore does, and not one the user hid.
TEST_F(MainWindowFindPrint, OpenFromTheTrayBringsBackAFindWindowThatWasShown) {
  for (bool hiddenByEscape : {false, true}) {
    SCOPED_TRACE(hiddenByEscape ? "hidden with Escape" : "shown");
    Open({"milk"});
    Ctrl('F');
    HWND find = FindWindowHwnd();
    ASSERT_TRUE(find && IsWindowVisible(find));
    if (hiddenByEscape) Key(FindControl(IDC_TEXTFIND), VK_ESCAPE);
    SetActiveWindow(Main());
    SendMessageA(Main(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
    Pump();
    ASSERT_FALSE(IsWindowVisible(Main()));
    EXPECT_FALSE(IsWindowVisible(find));
    window->mnuOpen_Click();
    Pump();
    EXPECT_TRUE(IsWindowVisible(Main()));
    EXPECT_EQ(IsWindowVisible(find) != FALSE, !hiddenByEscape);
    Discard();
  }
}

// The Find window and the About box live as long as the program: a reopening
// of the main window by the Options dialog hands them to the new window.
TEST_F(MainWindowFindPrint, AVisibleFindWindowGoesOverToTheReopenedWindowAndSearchesOn) {
  Open({"milk, milk and more milk"});
  Ctrl('F');
  HWND find = FindWindowHwnd();
  ASSERT_TRUE(find);
  SetDlgItemTextA(find, IDC_TEXTFIND, "milk");
  Key(FindControl(IDC_TEXTFIND), VK_RETURN);
  ASSERT_EQ(Selection(), std::make_pair(DWORD(0), DWORD(4)));
  RECT place = Frame(find);

  CloseThroughTaskbarChange();
  ASSERT_TRUE(IsWindow(find)) << "not destroyed with the window it was below";
  EXPECT_TRUE(IsWindowVisible(find));
  CreateAnew();
  EXPECT_EQ(GetWindow(find, GW_OWNER), Main());
  EXPECT_EQ(Frame(find).top, place.top) << "a visible Find window keeps its place";

  // F3 in the new window and in the Find window go on from the kept position.
  Key(window->Editor(), VK_F3);
  EXPECT_EQ(Selection(), std::make_pair(DWORD(6), DWORD(10)));
  Key(FindControl(IDC_TEXTFIND), VK_F3);
  EXPECT_EQ(Selection(), std::make_pair(DWORD(20), DWORD(24)));
  Key(window->Editor(), VK_F3);
  EXPECT_EQ(win32::WindowText(find), "Find - no more occurrences found");
}

TEST_F(MainWindowFindPrint, AResultBeyondTheGoToListAfterADeleteLeavesTheShownNoteAlone) {
  state.prefs.bConfirmDelete = false;
  Open({"milk one", "milk two", "milk three"});
  HWND find = SearchAllNotes("milk");
  ASSERT_TRUE(find);
  ASSERT_EQ(Found().size(), 3u);

  window->SelectPosition(2);
  Pump();
  window->btnDelete_Click();
  Pump();
  int shown = window->GoTo().SelectedPosition();
  ASSERT_GE(shown, 0);
  std::string count = CountText(), text = win32::WindowText(window->Editor());

  // The third entry stands for a position the go-to list no longer has.
  SendMessageA(FindControl(IDC_LISTFOUND), LB_SETCURSEL, 2, 0);
  SendMessageA(find, WM_COMMAND, MAKEWPARAM(IDC_LISTFOUND, LBN_SELCHANGE),
               reinterpret_cast<LPARAM>(FindControl(IDC_LISTFOUND)));
  Pump();
  EXPECT_EQ(window->GoTo().SelectedPosition(), shown);
  EXPECT_EQ(CountText(), count);
  EXPECT_EQ(win32::WindowText(window->Editor()), text);
}

TEST_F(MainWindowFindPrint, AHiddenFindWindowKeepsItsModeAndResultsAcrossAReopening) {
  Open({"milk", "bread", "more milk"});
  HWND find = SearchAllNotes("MILK");
  ASSERT_TRUE(find);
  ASSERT_EQ(Found(), (std::vector<std::string>{"milk", "more milk"}));
  int enlarged = Frame(find).bottom - Frame(find).top;
  Key(FindControl(IDC_TEXTFIND), VK_ESCAPE);
  ASSERT_FALSE(IsWindowVisible(find));

  CloseThroughTaskbarChange();
  CreateAnew();
  SetWindowPos(Main(), nullptr, 40, 30, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  Ctrl('F');
  EXPECT_EQ(FindWindowHwnd(), find);
  EXPECT_TRUE(IsWindowVisible(find));
  EXPECT_EQ(Frame(find).top, Frame(Main()).bottom) << "placed anew below the new window";
  EXPECT_EQ(win32::WindowText(FindControl(IDC_TEXTFIND)), "MILK");
  EXPECT_EQ(IsDlgButtonChecked(find, IDC_OPTALLNOTES), BST_CHECKED);
  EXPECT_EQ(Found(), (std::vector<std::string>{"milk", "more milk"}));
  EXPECT_EQ(Frame(find).bottom - Frame(find).top, enlarged);
}

TEST_F(MainWindowFindPrint, TheSameAboutBoxShowsOverAReopenedWindowInBothWays) {
  Open({"one"});
  HWND about = AboutFromMinimisedWindow();
  ASSERT_TRUE(about);
  window->mnuOpen_Click();  // hides the box, restores the window
  Pump();

  CloseThroughTaskbarChange();
  ASSERT_TRUE(IsWindow(about)) << "not destroyed with the window it was over";
  CreateAnew();
  EXPECT_EQ(GetWindow(about, GW_OWNER), Main());

  // Over a normal window: centred and modal until OK, which the queue holds.
  SetWindowPos(Main(), nullptr, 200, 150, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  PostMessageA(about, WM_COMMAND, IDOK, 0);
  SendMessageA(Main(), WM_COMMAND, IDM_ABOUT, 0);
  EXPECT_FALSE(IsWindowVisible(about));
  RECT main = Frame(Main()), box = Frame(about);
  EXPECT_NEAR((box.left + box.right) / 2, (main.left + main.right) / 2, 1);
  EXPECT_NEAR((box.top + box.bottom) / 2, (main.top + main.bottom) / 2, 1);
  EXPECT_TRUE(IsWindowEnabled(Main()));

  // Over a minimised window: modeless in the screen's corner, at once.
  EXPECT_EQ(AboutFromMinimisedWindow(), about);
  EXPECT_TRUE(IsWindowVisible(about));
  EXPECT_EQ(Frame(about).right, GetSystemMetrics(SM_CXSCREEN));
}

}  // namespace
}  // namespace jotterwk_tests

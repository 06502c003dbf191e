// formFind with real controls over a stand-in main window.
#include "jotterwk/find/find_window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/win32/ansi.h"
#include "common/win32/wide.h"
#include "jotterwk/find/find_ids.h"
#include "jotterwk/notes_host_fake.h"
#include "support/test_support.h"

namespace jotterwk {
namespace {

using testing_support::Pump;

class FindWindowTest : public ::testing::Test {
 protected:
  FindWindowTest() : host(state), find(state) { find.AttachTo(host.View()); }

  void Open() {
    find.mnuFind_Click();
    Pump();
    ASSERT_TRUE(find.Visible());
  }
  HWND Control(int id) const { return GetDlgItem(find.hwnd(), id); }
  void Type(const std::string& text) {
    SetWindowTextA(Control(IDC_TEXTFIND), text.c_str());
    Pump();
  }
  void Type(const std::wstring& text) {
    win32::SetWideWindowText(Control(IDC_TEXTFIND), text);
    Pump();
  }
  void Click(int id) {
    SendMessageA(Control(id), BM_CLICK, 0, 0);
    Pump();
  }
  void Key(HWND target, WPARAM key) {
    PostMessageA(target, WM_KEYDOWN, key, 0);
    PostMessageA(target, WM_KEYUP, key, 0xC0000000);
    Pump();
  }
  std::string Caption() const { return win32::WindowText(find.hwnd()); }
  int Height() const {
    RECT frame{};
    GetWindowRect(find.hwnd(), &frame);
    return frame.bottom - frame.top;
  }
  bool Checked(int id) const { return IsDlgButtonChecked(find.hwnd(), id) == BST_CHECKED; }
  std::vector<std::pair<std::string, int>> Found() const {
    std::vector<std::pair<std::string, int>> entries;
    for (const auto& [title, position] : WideFound()) entries.emplace_back(win32::Narrow(title), position);
    return entries;
  }
  std::vector<std::pair<std::wstring, int>> WideFound() const {
    std::vector<std::pair<std::wstring, int>> entries;
    HWND list = Control(IDC_LISTFOUND);
    int count = static_cast<int>(SendMessageW(list, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
      wchar_t text[256] = {};
      SendMessageW(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text));
      entries.emplace_back(text, static_cast<int>(SendMessageA(list, LB_GETITEMDATA, i, 0)));
    }
    return entries;
  }
  // A click on entry i of listFound, as the mouse gives it.
  void ClickFound(int i) {
    HWND list = Control(IDC_LISTFOUND);
    RECT item{};
    SendMessageA(list, LB_GETITEMRECT, i, reinterpret_cast<LPARAM>(&item));
    LPARAM at = MAKELPARAM(item.left + 3, item.top + 2);
    SendMessageA(list, WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageA(list, WM_LBUTTONUP, 0, at);
    Pump();
  }

  testing_support::Seams seams;
  ProgramState state;
  testing_support::NotesHostFake host;
  FindWindow find;
};

using Selection = std::pair<int, int>;

TEST_F(FindWindowTest, ThisNoteStepsThroughMatchesAndSaysWhenThereAreNoMore) {
  host.Load({"xABCx abc"}, {0});
  Open();
  EXPECT_FALSE(IsWindowEnabled(Control(IDC_BTNFIND)));
  Type("abc");
  EXPECT_TRUE(IsWindowEnabled(Control(IDC_BTNFIND)));

  Click(IDC_BTNFIND);
  EXPECT_EQ(host.Selection(), Selection(1, 4));
  EXPECT_EQ(Caption(), "Find");
  EXPECT_EQ(host.activations, 1);  // the main window gets the focus
  EXPECT_EQ(GetActiveWindow(), host.hwnd());

  SetActiveWindow(find.hwnd());
  Key(Control(IDC_TEXTFIND), VK_F3);
  EXPECT_EQ(host.Selection(), Selection(6, 9));
  EXPECT_EQ(host.activations, 2);

  SetActiveWindow(find.hwnd());
  Click(IDC_BTNFIND);
  EXPECT_EQ(Caption(), "Find - no more occurrences found");
  EXPECT_EQ(host.Selection(), Selection(6, 9));
  EXPECT_EQ(host.activations, 2) << "no more found leaves the focus where it is";
  EXPECT_EQ(GetActiveWindow(), find.hwnd());
  EXPECT_EQ(find.Search().findStart, 1u);

  Click(IDC_BTNFIND);
  EXPECT_EQ(host.Selection(), Selection(1, 4));
  EXPECT_EQ(Caption(), "Find");
}

TEST_F(FindWindowTest, SearchesTheEditorsTextBeyondSixteenBitPositions) {
  host.Load({""}, {0});
  host.SetEditorText(std::string(40000, '.') + "Needle");  // typed, not yet stored
  Open();
  Type("needle");
  Click(IDC_BTNFIND);
  EXPECT_EQ(host.Selection(), Selection(40000, 40006));
  EXPECT_EQ(find.Search().findStart, 40007u);
}

TEST_F(FindWindowTest, IgnoresCaseUnderTheUsersLocale) {
  // A with diaeresis in the Western code page, upper case in the note.
  host.Load({"Stra\xC4" "e"}, {0});
  Open();
  Type("\xE4");
  Click(IDC_BTNFIND);
  EXPECT_EQ(host.Selection(), Selection(4, 5));
}

TEST_F(FindWindowTest, EmptySearchBoxLeavesFindNextDisabledAndKeysDoNothing) {
  host.Load({"abc"}, {0});
  Open();
  SendMessageA(host.Editor(), EM_SETSEL, 0, 0);
  Key(Control(IDC_TEXTFIND), VK_F3);
  Key(Control(IDC_TEXTFIND), VK_RETURN);
  EXPECT_EQ(host.Selection(), Selection(0, 0));
  EXPECT_EQ(host.activations, 0);
  EXPECT_EQ(Caption(), "Find");
}

TEST_F(FindWindowTest, EnterInTheSearchBoxRunsFindNext) {
  host.Load({"one two"}, {0});
  Open();
  Type("two");
  Key(Control(IDC_TEXTFIND), VK_RETURN);
  EXPECT_EQ(host.Selection(), Selection(4, 7));
}

TEST_F(FindWindowTest, AllNotesListsTitlesInTheGoToListsOrderAndShowsTheChosenNote) {
  // Two notes with the same title; a sorted list order.
  host.Load({"Shopping\r\nmilk, eggs", "Work\r\nno", "Shopping\r\nmore milk", "Ideas\r\nMILK shake"}, {3, 0, 2, 1});
  Open();
  Type("milk");
  Click(IDC_OPTALLNOTES);
  Click(IDC_BTNFIND);
  using Entries = std::vector<std::pair<std::string, int>>;
  EXPECT_EQ(Found(), (Entries{{"Ideas", 0}, {"Shopping", 1}, {"Shopping", 2}}));
  EXPECT_EQ(Caption(), "Find");
  EXPECT_EQ(host.activations, 1);

  ClickFound(2);
  EXPECT_EQ(state.note.currentNote, 2);
  EXPECT_EQ(host.EditorText(), "Shopping\r\nmore milk");
  EXPECT_EQ(host.Selection(), Selection(15, 19));
  EXPECT_TRUE(Checked(IDC_OPTTHISNOTE));
  EXPECT_FALSE(Checked(IDC_OPTALLNOTES));

  ClickFound(1);
  EXPECT_EQ(state.note.currentNote, 0);
  EXPECT_EQ(host.Selection(), Selection(10, 14));
  EXPECT_EQ(Found().size(), 3u) << "the results stay";
}

// This mode reads the stored notes: an edit still only in the editor is not
// searched, and a note it typed away is still listed.
TEST_F(FindWindowTest, AllNotesReadsTheStoredNotesNotTheEditor) {
  host.Load({"alpha", "beta", "alpha too"}, {0, 1, 2});
  host.SetEditorText("gamma");  // typed over alpha, not yet stored
  Open();
  Type("gamma");
  Click(IDC_OPTALLNOTES);
  Click(IDC_BTNFIND);
  EXPECT_TRUE(Found().empty());
  Type("alpha");
  Click(IDC_BTNFIND);
  EXPECT_EQ(Found(), (std::vector<std::pair<std::string, int>>{{"alpha", 0}, {"alpha too", 2}}));
}

// A UTF-8 data file's notes, searched in either mode under the user's locale;
// positions are the editor's UTF-16 units.
TEST_F(FindWindowTest, FindsTextBeyondTheCodePageInEitherMode) {
  const std::string naive = "na\xC3\xAFve \xE2\x9C\x93 \xE4\xB8\xAD\xE6\x96\x87";
  const std::string sisyphus = "\xCE\xA3\xCE\x8A\xCE\xA3\xCE\xA5\xCE\xA6\xCE\x9F\xCE\xA3";  // ΣΊΣΥΦΟΣ
  const std::string smiles = "\xF0\x9F\x98\x80 then \xF0\x90\x90\x80";  // 😀 then 𐐀 (Deseret)
  host.Load({naive, "Myth\r\n" + sisyphus, smiles, "\xD0\x96\xD0\xA3\xD0\x9A and \xC3\x84pfel"},
            {0, 1, 2, 3}, FileEncoding::kUtf8);
  Open();
  struct Case {
    int position;  // of the note shown
    std::wstring searchText;
    Selection expected;
  };
  const Case cases[] = {
      {0, L"\u4E2D\u6587", {8, 10}},                                            // CJK as it is
      {0, L"\u2713", {6, 7}},
      {1, L"\u03C3\u03AF\u03C3\u03C5\u03C6\u03BF\u03C2", {6, 13}},           // σίσυφος: the final sigma too
      {2, L"then \U00010428", {3, 10}},                                          // 𐐨: after a pair, a pair
      {3, L"\u0436\u0443\u043A", {0, 3}},                                       // жук
      {3, L"\u00E4PFEL", {8, 13}},                                               // äPFEL
  };
  for (const auto& c : cases) {
    host.SelectGoToPosition(c.position);
    Type(c.searchText);
    Click(IDC_BTNFIND);
    EXPECT_EQ(host.Selection(), c.expected) << win32::Narrow(c.searchText, CP_UTF8);
    EXPECT_EQ(Caption(), "Find");
  }

  host.SelectGoToPosition(0);
  Click(IDC_OPTALLNOTES);
  using Entries = std::vector<std::pair<std::wstring, int>>;
  Type(std::wstring(L"\u03C3\u03AF\u03C3"));
  Click(IDC_BTNFIND);
  EXPECT_EQ(WideFound(), (Entries{{L"Myth", 1}}));
  Type(std::wstring(L"NA\u00CFVE \u2713"));
  Click(IDC_BTNFIND);
  EXPECT_EQ(WideFound(), (Entries{{L"na\u00EFve \u2713 \u4E2D\u6587", 0}}));
  Type(std::wstring(L"\U0001F600"));
  Click(IDC_BTNFIND);
  EXPECT_EQ(WideFound(), (Entries{{L"\U0001F600 then \U00010400", 2}}));
}

TEST_F(FindWindowTest, GrowsOnceForTheResultsAndTheCloseRequestResetsAndHides) {
  host.Load({"aaa"}, {0});
  Open();
  int compact = Height();
  EXPECT_EQ(find.CompactHeight(), compact);
  Click(IDC_OPTALLNOTES);
  int grown = Height();
  EXPECT_GT(grown, compact);
  RECT list{};
  GetWindowRect(Control(IDC_LISTFOUND), &list);
  RECT client{};
  GetClientRect(find.hwnd(), &client);
  MapWindowPoints(Control(IDC_LISTFOUND), find.hwnd(), reinterpret_cast<POINT*>(&list), 0);
  POINT listBottom{0, list.bottom - list.top};
  MapWindowPoints(Control(IDC_LISTFOUND), find.hwnd(), &listBottom, 1);
  EXPECT_LE(listBottom.y, client.bottom) << "the list is in view";
  Click(IDC_OPTTHISNOTE);
  Click(IDC_OPTALLNOTES);
  EXPECT_EQ(Height(), grown) << "only once";

  Click(IDC_BTNFIND);  // empty search box: disabled, nothing happens
  Type("a");
  Click(IDC_OPTTHISNOTE);
  Click(IDC_BTNFIND);
  ASSERT_EQ(find.Search().lastFindText, L"a");

  SendMessageA(find.hwnd(), WM_SYSCOMMAND, SC_CLOSE, 0);
  Pump();
  ASSERT_TRUE(IsWindow(find.hwnd())) << "the close is cancelled";
  EXPECT_FALSE(find.Visible());
  EXPECT_EQ(Height(), compact);
  EXPECT_TRUE(Checked(IDC_OPTTHISNOTE));
  EXPECT_EQ(Caption(), "Find");
  EXPECT_EQ(find.Search().lastFindText, L"");
  EXPECT_EQ(find.Search().findStart, 0u);
  EXPECT_EQ(win32::WindowText(Control(IDC_TEXTFIND)), "a") << "the search text stays";
}

// In the compact window the list lies below its edge: Tab must not lead the
// focus out of sight. Grown, the list takes its turn.
TEST_F(FindWindowTest, TabReachesTheResultListOnlyWhileItIsInView) {
  host.Load({"aaa"}, {0});
  Open();
  auto tabStops = [&] {
    std::vector<int> stops;
    HWND first = GetNextDlgTabItem(find.hwnd(), nullptr, FALSE);
    HWND at = first;
    do {
      stops.push_back(GetDlgCtrlID(at));
      at = GetNextDlgTabItem(find.hwnd(), at, FALSE);
    } while (at && at != first && stops.size() < 20);
    return stops;
  };
  auto reachesList = [&] {
    auto stops = tabStops();
    return std::find(stops.begin(), stops.end(), IDC_LISTFOUND) != stops.end();
  };
  EXPECT_FALSE(reachesList());
  Click(IDC_OPTALLNOTES);
  EXPECT_TRUE(reachesList());
  SendMessageA(find.hwnd(), WM_SYSCOMMAND, SC_CLOSE, 0);
  Pump();
  EXPECT_FALSE(reachesList());
}

TEST_F(FindWindowTest, EscapeOnlyHidesAndShowingAgainPlacesItBelowTheMainWindow) {
  host.Load({"xyz"}, {0});
  Open();
  Type("q");
  Click(IDC_BTNFIND);
  ASSERT_EQ(Caption(), "Find - no more occurrences found");
  Click(IDC_OPTALLNOTES);
  int grown = Height();

  SetFocus(Control(IDC_TEXTFIND));
  Key(Control(IDC_TEXTFIND), VK_ESCAPE);
  EXPECT_FALSE(find.Visible());
  EXPECT_EQ(Caption(), "Find - no more occurrences found");
  EXPECT_TRUE(Checked(IDC_OPTALLNOTES));
  EXPECT_EQ(Height(), grown);
  EXPECT_EQ(find.Search().findStart, 1u);

  SetWindowPos(host.hwnd(), nullptr, 200, 100, 400, 300, SWP_NOZORDER);
  Open();
  RECT main{}, frame{};
  GetWindowRect(host.hwnd(), &main);
  GetWindowRect(find.hwnd(), &frame);
  EXPECT_EQ(frame.top, main.bottom);
  EXPECT_EQ(frame.right, main.right);
  EXPECT_EQ(Height(), grown);
}

TEST_F(FindWindowTest, IsAnAlwaysOnTopToolWindow) {
  host.Load({""}, {0});
  Open();
  LONG exStyle = GetWindowLongA(find.hwnd(), GWL_EXSTYLE);
  EXPECT_TRUE(find.AlwaysOnTop());
  EXPECT_TRUE(exStyle & WS_EX_TOPMOST);
  EXPECT_TRUE(exStyle & WS_EX_TOOLWINDOW);
  EXPECT_EQ(GetWindow(find.hwnd(), GW_OWNER), host.hwnd());
}

TEST_F(FindWindowTest, FromTheMainWindowAVisibleWindowSearchesOnWhenActivated) {
  host.Load({"a-a-a"}, {0});
  find.FindFromMainWindow();  // hidden: just shows it
  Pump();
  ASSERT_TRUE(find.Visible());
  EXPECT_FALSE(state.findOnActivate);
  Type("a");
  Click(IDC_BTNFIND);
  ASSERT_EQ(host.Selection(), Selection(0, 1));
  ASSERT_NE(GetActiveWindow(), find.hwnd());

  find.FindFromMainWindow();
  Pump();
  EXPECT_FALSE(state.findOnActivate);
  EXPECT_EQ(host.Selection(), Selection(2, 3));
  find.FindFromMainWindow();
  Pump();
  EXPECT_EQ(host.Selection(), Selection(4, 5));
}

TEST_F(FindWindowTest, F3AndAltF3RunFindNextFromAnyControl) {
  host.Load({"a-a-a"}, {0});
  Open();
  Type("a");
  // Alt turns a key-down into a system key-down.
  constexpr LPARAM kAltHeld = 1 << 29;
  struct Press {
    int control;
    UINT down, up;
    LPARAM flags;
    Selection expected;
  };
  const Press presses[] = {
      {IDC_TEXTFIND, WM_SYSKEYDOWN, WM_SYSKEYUP, kAltHeld, {0, 1}},
      {IDC_OPTTHISNOTE, WM_SYSKEYDOWN, WM_SYSKEYUP, kAltHeld, {2, 3}},
      {IDC_BTNFIND, WM_KEYDOWN, WM_KEYUP, 0, {4, 5}},
  };
  for (const Press& press : presses) {
    PostMessageA(Control(press.control), press.down, VK_F3, press.flags);
    PostMessageA(Control(press.control), press.up, VK_F3, press.flags | 0xC0000000);
    Pump();
    EXPECT_EQ(host.Selection(), press.expected) << "F3 in control " << press.control;
  }
}

// Control characters are dropped; every other character of any script is
// taken, both halves of a pair included.
TEST_F(FindWindowTest, SearchBoxTakesOnlyTheCharactersANoteMayHold) {
  host.Load({""}, {0});
  Open();
  HWND box = Control(IDC_TEXTFIND);
  const WPARAM typed[] = {'a', 0x96, 0xE9, 1, 0x3A3, 0x9F, 0x4E2D, 0xD83D, 0xDE00, 0x1B, 'b'};
  for (WPARAM code : typed) PostMessageW(box, WM_CHAR, code, 0);
  Pump();
  EXPECT_EQ(win32::WideWindowText(box), L"a\u00E9\u03A3\u4E2D\U0001F600b");
}

TEST_F(FindWindowTest, SearchTextIsLimitedToFiftyCharacters) {
  host.Load({""}, {0});
  Open();
  HWND box = Control(IDC_TEXTFIND);
  for (int i = 0; i < 60; ++i) PostMessageA(box, WM_CHAR, 'x', 0);
  Pump();
  EXPECT_EQ(win32::WindowText(box).size(), 50u);
}

}  // namespace
}  // namespace jotterwk

// formAbout, its tips and links, and ShowHelp, with real windows.
#include "jotterwk/about/about_box.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "common/win32/ansi.h"
#include "jotterwk/about/about_ids.h"
#include "support/plain_window.h"
#include "support/test_support.h"

namespace jotterwk {
namespace {

using testing_support::Pump;

// The main window as the About box sees it: its icon and always-on-top.
class MainWindowFake {
 public:
  explicit MainWindowFake(ProgramState& state) : state_(state) {
    icon_ = LoadIcon(nullptr, IDI_APPLICATION);
    SendMessageA(main.hwnd(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon_));
    ShowWindow(main.hwnd(), SW_SHOW);
  }
  NotesView View() {
    NotesView view;
    view.mainWindow = main.hwnd();
    view.setOnTop = [this](bool value) { OnTop(value); };
    return view;
  }
  void OnTop(bool value) {
    onTopCalls.push_back(value);
    state_.prefs.bOnTop = value;
    SetWindowPos(main.hwnd(), value ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  }
  HICON icon() const { return icon_; }

  testing_support::PlainWindow main;
  std::vector<bool> onTopCalls;

 private:
  ProgramState& state_;
  HICON icon_;
};

// Runs once inside the next message loop (the About box's modal one).
std::function<void()> duringModal;
void CALLBACK RunDuringModal(HWND, UINT, UINT_PTR timer, DWORD) {
  KillTimer(nullptr, timer);
  auto action = std::move(duringModal);
  duringModal = nullptr;
  if (action) action();
}

class AboutBoxTest : public ::testing::Test {
 protected:
  AboutBoxTest() : host(state), about(state) { about.AttachTo(host.View()); }
  ~AboutBoxTest() override { duringModal = nullptr; }

  HWND Control(int id) const { return GetDlgItem(about.hwnd(), id); }
  std::string Text(int id) const { return win32::WindowText(Control(id)); }
  // Opens the box modally; `inside` runs while it is open and must close it.
  void ShowModal(std::function<void()> inside) {
    duringModal = std::move(inside);
    SetTimer(nullptr, 0, 10, RunDuringModal);
    about.ShowAbout();
    ASSERT_FALSE(duringModal) << "the modal box did not run its loop";
  }
  void Key(HWND target, WPARAM key) {
    PostMessageA(target, WM_KEYDOWN, key, 0);
    PostMessageA(target, WM_KEYUP, key, 0xC0000000);
  }
  // The colour the label is drawn in, asked as the label asks its parent.
  COLORREF DrawnColour(int id) {
    HDC dc = CreateCompatibleDC(nullptr);
    SendMessageA(about.hwnd(), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                 reinterpret_cast<LPARAM>(Control(id)));
    COLORREF colour = GetTextColor(dc);
    DeleteDC(dc);
    return colour;
  }
  void OpenMinimised() {
    ShowWindow(host.main.hwnd(), SW_MINIMIZE);
    about.ShowAbout();
    Pump();
    ASSERT_TRUE(about.Visible());
  }

  testing_support::Seams seams;
  ProgramState state;
  MainWindowFake host;
  AboutBox about;
};

TEST_F(AboutBoxTest, ModalOverTheMainWindowWithAlwaysOnTopOffWhileOpen) {
  state.prefs.bOnTop = true;
  host.OnTop(true);
  host.onTopCalls.clear();
  bool checked = false;
  ShowModal([&] {
    checked = true;
    EXPECT_TRUE(about.Visible());
    EXPECT_FALSE(IsWindowEnabled(host.main.hwnd())) << "modal";
    EXPECT_EQ(host.onTopCalls, (std::vector<bool>{false}));
    RECT main{}, box{};
    GetWindowRect(host.main.hwnd(), &main);
    GetWindowRect(about.hwnd(), &box);
    EXPECT_NEAR((box.left + box.right) / 2, (main.left + main.right) / 2, 1) << "centred";
    EXPECT_NEAR((box.top + box.bottom) / 2, (main.top + main.bottom) / 2, 1);
    Key(Control(IDC_BTNOK), VK_ESCAPE);
  });
  EXPECT_TRUE(checked);
  EXPECT_FALSE(about.Visible());
  EXPECT_TRUE(IsWindow(about.hwnd())) << "only hidden";
  EXPECT_EQ(host.onTopCalls, (std::vector<bool>{false, true}));
  EXPECT_TRUE(state.prefs.bOnTop);
  EXPECT_TRUE(IsWindowEnabled(host.main.hwnd()));

  // Enter closes it too, and a main window not on top stays so.
  host.OnTop(false);
  host.onTopCalls.clear();
  ShowModal([&] { Key(Control(IDC_BTNOK), VK_RETURN); });
  EXPECT_FALSE(about.Visible());
  EXPECT_EQ(host.onTopCalls, (std::vector<bool>{false, false}));
}

TEST_F(AboutBoxTest, FromAMinimisedMainWindowModelessInTheBottomRightCorner) {
  OpenMinimised();
  EXPECT_TRUE(host.onTopCalls.empty());
  EXPECT_TRUE(IsWindowEnabled(host.main.hwnd()));
  RECT box{};
  GetWindowRect(about.hwnd(), &box);
  EXPECT_EQ(box.right, GetSystemMetrics(SM_CXSCREEN));
  EXPECT_EQ(box.bottom, GetSystemMetrics(SM_CYSCREEN) - win32::TwipsToPixels(450));
  SendMessageA(Control(IDC_BTNOK), BM_CLICK, 0, 0);
  Pump();
  EXPECT_FALSE(about.Visible());
}

TEST_F(AboutBoxTest, ShowsTheMainWindowsIconAndItsTexts) {
  OpenMinimised();
  EXPECT_EQ(win32::WindowText(about.hwnd()), "About Jotterwick");
  EXPECT_EQ(reinterpret_cast<HICON>(SendMessageA(about.hwnd(), WM_GETICON, ICON_BIG, 0)), host.icon());
  EXPECT_EQ(reinterpret_cast<HICON>(SendMessageA(Control(IDC_IMGICON), STM_GETICON, 0, 0)), host.icon());
  EXPECT_EQ(Text(IDC_LBLPROGRAMNAME), "Jotterwick 1.4");
  std::string copyright = Text(IDC_LBLCOPYRIGHT);
  EXPECT_NE(copyright.find("Copyright"), std::string::npos);
  EXPECT_NE(copyright.find("\nAll rights reserved."), std::string::npos);
  std::string comments = Text(IDC_LBLCOMMENTS);
  ASSERT_FALSE(comments.empty());
  EXPECT_EQ(comments.back(), ' ');
  EXPECT_EQ(Text(IDC_ABOUT_LABEL1), "E-mail:");
  EXPECT_EQ(Text(IDC_ABOUT_LABEL2), "Web:");
  EXPECT_EQ(Text(IDC_LBLURL).find("http"), std::string::npos) << "written without its scheme";
  EXPECT_EQ(Text(IDC_BTNOK), "&OK");
  EXPECT_EQ(Text(IDC_BTNTIPS), "&Tips");

  LONG style = GetWindowLongA(about.hwnd(), GWL_STYLE);
  EXPECT_FALSE(style & (WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME));
  EXPECT_FALSE(GetWindowLongA(about.hwnd(), GWL_EXSTYLE) & WS_EX_APPWINDOW);
  EXPECT_EQ(GetWindow(about.hwnd(), GW_OWNER), host.main.hwnd());
}

TEST_F(AboutBoxTest, LinksTurnBlueUnderTheMouseAndShowTheHand) {
  OpenMinimised();
  const COLORREF black = RGB(0, 0, 0), blue = RGB(0, 0, 255);
  EXPECT_EQ(DrawnColour(IDC_LBLEMAIL), black);
  EXPECT_EQ(DrawnColour(IDC_LBLURL), black);

  SendMessageA(Control(IDC_LBLEMAIL), WM_MOUSEMOVE, 0, MAKELPARAM(2, 2));
  EXPECT_EQ(DrawnColour(IDC_LBLEMAIL), blue);
  EXPECT_EQ(DrawnColour(IDC_LBLURL), black);

  SendMessageA(Control(IDC_LBLURL), WM_MOUSEMOVE, 0, MAKELPARAM(2, 2));
  EXPECT_EQ(DrawnColour(IDC_LBLEMAIL), black);
  EXPECT_EQ(DrawnColour(IDC_LBLURL), blue);

  SendMessageA(about.hwnd(), WM_MOUSEMOVE, 0, MAKELPARAM(1, 1));
  EXPECT_EQ(DrawnColour(IDC_LBLEMAIL), black);
  EXPECT_EQ(DrawnColour(IDC_LBLURL), black);

  SetCursor(LoadCursor(nullptr, IDC_ARROW));
  SendMessageA(Control(IDC_LBLURL), WM_SETCURSOR, reinterpret_cast<WPARAM>(Control(IDC_LBLURL)),
               MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
  EXPECT_EQ(GetCursor(), LoadCursor(nullptr, IDC_HAND));
}

TEST_F(AboutBoxTest, LinkClicksOpenMailAndTheHomePageThroughTheShell) {
  seams.places.programDir = "C:\\Programs\\Jotterwick";
  seams.shell.results = {2};  // no mail program: nothing is said
  OpenMinimised();
  for (int id : {IDC_LBLEMAIL, IDC_LBLURL}) {
    SendMessageA(Control(id), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
    SendMessageA(Control(id), WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
    Pump();
  }
  ASSERT_EQ(seams.shell.calls.size(), 2u);
  EXPECT_EQ(seams.shell.calls[0].file, "mailto:" + Text(IDC_LBLEMAIL));
  EXPECT_EQ(seams.shell.calls[1].file, "http://" + Text(IDC_LBLURL));
  for (const auto& call : seams.shell.calls) {
    EXPECT_EQ(call.owner, about.hwnd());
    EXPECT_EQ(call.verb, "Open");
    EXPECT_EQ(call.parameters, "");
    EXPECT_EQ(call.directory, "C:\\Programs\\Jotterwick");
    EXPECT_EQ(call.show, SW_SHOWNORMAL);
  }
  EXPECT_TRUE(seams.asker.questions().empty());
}

TEST_F(AboutBoxTest, TipsLineByLine) {
  OpenMinimised();
  seams.asker.Answer(IDOK);
  SendMessageA(Control(IDC_BTNTIPS), BM_CLICK, 0, 0);
  Pump();
  ASSERT_EQ(seams.asker.questions().size(), 1u);
  const auto& tips = seams.asker.questions()[0];
  EXPECT_EQ(tips.title, "Jotterwick Tips!");
  EXPECT_EQ(tips.style, 64u);
  EXPECT_EQ(tips.text.find('\r'), std::string::npos) << "single line feeds";
  std::vector<std::string> lines;
  std::istringstream in(tips.text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  const std::vector<std::string> expected = {
      "Some handy shortcuts:",
      "- Press F1 for help",
      "- Press F2 to insert a timestamp at the cursor",
      "- Press Escape to minimize Jotterwick",
      "",
      "You can use the normal Windows cut/copy/paste keys:",
      "  Ctrl-Del/Insert/Shift, Ctrl-X/C/V, and also Ctrl-Z for Undo, Ctrl-A for Select All",
      "",
      "To insert a Tab in your note, press Ctrl-Tab (Tab alone goes to next button)",
      "",
      "Press the little Jotterwick icon on the bottom to open the Jotterwick menu",
      "From there you can choose Options, Find, Print...",
      "",
      "If you have the notes sorted, you can click on the drop down list,",
      "type in the first letters of the note, and press the down arrow to search",
      "",
      "To start Jotterwick with a different data file, you can change the shortcut to",
      R"(   "C:\Program Files\Jotterwick\jotterwk.exe" d:\mypath\myfile.txt)",
      "",
      "If you accidentally delete a note, you can undelete it by choosing",
      "Undelete Note from the Options menu",
      "",
      "You can put Jotterwick in your Startup folder and set it to",
      "Start Minimized to have it ready every time you turn on your computer!",
  };
  EXPECT_EQ(lines, expected);
  EXPECT_NE(tips.text.back(), '\n') << "no line feed after the last line";
  EXPECT_TRUE(about.Visible()) << "the tips leave the box open";
}

class ShowHelpTest : public ::testing::Test {
 protected:
  testing_support::Seams seams;
  testing_support::PlainWindow main;
};

TEST_F(ShowHelpTest, TriesTheHelpFileThenTheHtmlHelpThenSaysOops) {
  struct Case {
    const char* name;
    std::vector<INT_PTR> results;
    std::vector<std::string> files;
    bool message;
  };
  const Case cases[] = {
      {"the help file opens", {42}, {"jotterwk.hlp"}, false},
      {"only the HTML help opens", {2, 33}, {"jotterwk.hlp", "jotterwk.htm"}, false},
      {"neither opens", {2, 32}, {"jotterwk.hlp", "jotterwk.htm"}, true},
  };
  seams.places.programDir = "C:\\Jw";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    seams.shell.calls.clear();
    seams.shell.results = c.results;
    seams.asker.Clear();
    if (c.message) seams.asker.Answer(IDOK);
    ShowHelp(main.hwnd());
    std::vector<std::string> files;
    for (const auto& call : seams.shell.calls) {
      files.push_back(call.file);
      EXPECT_EQ(call.owner, main.hwnd());
      EXPECT_EQ(call.verb, "Open");
      EXPECT_EQ(call.parameters, "");
      EXPECT_EQ(call.directory, "C:\\Jw");
      EXPECT_EQ(call.show, SW_SHOWNORMAL);
    }
    EXPECT_EQ(files, c.files);
    if (!c.message) {
      EXPECT_TRUE(seams.asker.questions().empty());
      continue;
    }
    ASSERT_EQ(seams.asker.questions().size(), 1u);
    EXPECT_EQ(seams.asker.questions()[0].text, "Oops! I can't seem to find the jotterwks Help file!");
    EXPECT_EQ(seams.asker.questions()[0].title, "About jotterwks");
    EXPECT_EQ(seams.asker.questions()[0].style, 48u);
  }
}

}  // namespace
}  // namespace jotterwk

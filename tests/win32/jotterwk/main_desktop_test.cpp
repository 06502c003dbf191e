// The main window's desktop life with its real settings, tray icon, hotkey,
// taskbar presence, resize layout and autosave, the settings in a test key.
#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "common/win32/ansi.h"
#include "common/win32/window.h"
#include "jotterwk/desktop/main_layout.h"
#include "jotterwk/desktop/hotkey.h"
#include "jotterwk/desktop/window_presence.h"
#include "jotterwk/mainwindow/fatal_error.h"
#include "jotterwk/mainwindow/main_window.h"
#include "jotterwk/res/resource.h"
#include "settings_test_key.h"
#include "tray_probe.h"
#include "support/plain_window.h"
#include "support/test_support.h"

namespace jotterwk {
namespace {

using testing_support::Pump;
using testing_support::ReadFileBytes;
using testing_support::WriteFileBytes;

class MainDesktopTest : public ::testing::Test {
 protected:
  MainDesktopTest() {
    seams.places.programDir = dir.path();
    WriteFileBytes(DataFile(), "one\r\n###\r\ntwo\r\n");
  }
  ~MainDesktopTest() override {
    if (window && window->hwnd()) {
      window->Tray().DestroyIcon();
      UnregisterHotKey(window->hwnd(), kHotKeyId);
    }
    window.reset();
    seams::ClearProgramEnded();
  }

  std::string DataFile() const { return dir / "notes.txt"; }
  void Store(const std::map<std::string, std::string>& values) { key_.Store(values); }
  void Start() {
    window = std::make_unique<MainWindow>(state, DataFile());
    window->UseSettingsKey(key_.path());
    window->Create();
    window->ShowAsLoaded(SW_SHOWNOACTIVATE);
    Pump();
  }
  HWND Main() const { return window->hwnd(); }
  // Types over the shown note, as the user would.
  void TypeNote(const char* text) {
    SendMessageA(window->Editor(), EM_SETSEL, 0, -1);
    SendMessageA(window->Editor(), EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text));
  }
  bool TrayIconShown() const { return jotterwk_tests::TrayIconShown(Main()); }
  void Minimise() {
    ShowWindow(Main(), SW_MINIMIZE);
    Pump();
  }
  // Moves the mouse as the user would, to a point of the window's inside;
  // true once the move has come to the window.
  bool MouseMovedTo(int x, int y) {
    POINT at{x, y};
    ClientToScreen(Main(), &at);
    INPUT move{};
    move.type = INPUT_MOUSE;
    move.mi.dx = MulDiv(at.x, 65535, GetSystemMetrics(SM_CXSCREEN) - 1);
    move.mi.dy = MulDiv(at.y, 65535, GetSystemMetrics(SM_CYSCREEN) - 1);
    move.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    if (SendInput(1, &move, sizeof move) != 1) return false;
    for (int i = 0; i < 200; ++i) {
      MSG message;
      while (PeekMessageA(&message, Main(), WM_MOUSEMOVE, WM_MOUSEMOVE, PM_REMOVE)) {
        DispatchMessageA(&message);
        if (message.lParam == MAKELPARAM(x, y)) return true;
      }
      Sleep(5);
    }
    return false;
  }
  void TrayMessage(int mouseMessage) {
    SendMessageA(Main(), WM_MOUSEMOVE, 0, MAKELPARAM(mouseMessage, 0));
    Pump();
  }
  // Exit from the options menu, answering the exit question with OK.
  void ExitNormally() {
    seams.asker.Answer(IDOK);
    EXPECT_THROW(window->mnuExit2_Click(), seams::ProgramEnded);
    seams::ClearProgramEnded();
    EXPECT_TRUE(seams.ender.ended);
  }
  RECT PlaceOfControl(int id) const {
    RECT r{};
    GetWindowRect(window->Control(id), &r);
    MapWindowPoints(nullptr, Main(), reinterpret_cast<POINT*>(&r), 2);
    return r;
  }

  testing_support::TempDir dir;
  testing_support::Seams seams;
  testing_support::TestSettingsKey key_{"Main"};
  const SettingsStore& store_ = key_.store();
  ProgramState state;
  std::unique_ptr<MainWindow> window;
};

TEST_F(MainDesktopTest, TheDefaultsGiveATrayIconTheHotkeyAndNoTaskbarButton) {
  Start();
  EXPECT_TRUE(TrayIconShown());
  EXPECT_FALSE(HasTaskbarButton(Main()));
  EXPECT_EQ(GetWindow(Main(), GW_OWNER), TaskbarOwner());
  EXPECT_TRUE(UnregisterHotKey(Main(), kHotKeyId));  // Ctrl+Shift+H was registered for it
  EXPECT_FALSE(window->AutosaveTimer().running());
  RECT r{};
  GetWindowRect(Main(), &r);
  EXPECT_EQ(r.left, win32::TwipsToPixels(kMainLeftTwips));
  EXPECT_EQ(r.right - r.left, win32::TwipsToPixels(kMainWidthTwips));
}

TEST_F(MainDesktopTest, TrayAndTaskbarChoicesAtStart) {
  const struct { const char* tray; const char* taskbar; bool icon, button; } cases[] = {
      {"False", "False", false, true}, {"False", "True", false, true}, {"True", "True", true, true},
      {"True", "False", true, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.tray) + "/" + c.taskbar);
    Store({{"ShowInSystray", c.tray}, {"ShowInTaskbar", c.taskbar}});
    Start();
    EXPECT_EQ(TrayIconShown(), c.icon);
    EXPECT_EQ(HasTaskbarButton(Main()), c.button);
    // Wine's taskbar shows no button for an owned window, whatever its style.
    EXPECT_EQ(GetWindow(Main(), GW_OWNER) == nullptr, c.button);
    window->Tray().DestroyIcon();
    window.reset();
  }
}

TEST_F(MainDesktopTest, MinimisingUnderEachTrayAndTaskbarChoice) {
  const struct { const char* tray; const char* taskbar; bool icon, visible; } cases[] = {
      {"True", "False", true, false},  // only in the tray: hidden
      {"False", "True", false, true},  // only in the taskbar
      {"True", "True", true, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.tray) + "/" + c.taskbar);
    Store({{"ShowInSystray", c.tray}, {"ShowInTaskbar", c.taskbar}});
    Start();
    Minimise();
    window->mnuOpen_Click();
    Minimise();  // the second add is refused quietly
    EXPECT_TRUE(IsIconic(Main()));
    EXPECT_EQ(IsWindowVisible(Main()) != FALSE, c.visible);
    EXPECT_EQ(TrayIconShown(), c.icon);
    window->Tray().DestroyIcon();
    window.reset();
  }
}

// A restarted shell has lost every icon and says so to every window.
TEST_F(MainDesktopTest, ARestartedShellGetsTheTrayIconBackOnlyWhenOneIsWanted) {
  const struct { const char* what; const char* tray; bool turnedOff, icon; } cases[] = {
      {"tray on", "True", false, true}, {"tray off", "False", false, false},
      {"tray turned off by the Options dialog", "True", true, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Store({{"ShowInSystray", c.tray}, {"ShowInTaskbar", "True"}});
    Start();
    if (c.turnedOff) window->Tray().DestroyIcon();
    NOTIFYICONDATAA lost{};
    lost.cbSize = NOTIFYICONDATAA_V1_SIZE;
    lost.hWnd = Main();
    lost.uID = kTrayIconId;
    Shell_NotifyIconA(NIM_DELETE, &lost);
    ASSERT_FALSE(TrayIconShown());
    PostMessageA(HWND_BROADCAST, RegisterWindowMessageA("TaskbarCreated"), 0, 0);
    Pump();
    EXPECT_EQ(TrayIconShown(), c.icon);
    window->Tray().DestroyIcon();
    window.reset();
  }
}

// Windows holds back registered messages from a process of lower rights
// (UIPI): run elevated, the window must let the unelevated shell's one in.
TEST_F(MainDesktopTest, TheShellsRestartReachesTheWindowFromAProcessOfLowerRights) {
  Start();
  ASSERT_TRUE(TrayIconShown());
  CHANGEFILTERSTRUCT filter{sizeof filter, 99};
  ASSERT_TRUE(ChangeWindowMessageFilterEx(Main(), TaskbarCreatedMessage(), MSGFLT_ALLOW, &filter));
  if (filter.ExtStatus == 99) GTEST_SKIP() << "this system keeps no message filter";
  EXPECT_EQ(filter.ExtStatus, static_cast<DWORD>(MSGFLTINFO_ALREADYALLOWED_FORWND));
}

TEST_F(MainDesktopTest, AFatalErrorTakesTheTrayIconAway) {
  Start();
  ASSERT_TRUE(TrayIconShown());
  seams.asker.Answer(IDOK);
  EXPECT_THROW(FatalError(5, "Access is denied.", "SaveAll()"), seams::ProgramEnded);
  seams::ClearProgramEnded();
  EXPECT_FALSE(TrayIconShown());
}

TEST_F(MainDesktopTest, SaveOnMinimiseWritesTheChangedNote) {
  Store({{"SaveOnMin", "True"}});
  Start();
  TypeNote("one changed");
  ASSERT_TRUE(IsWindowEnabled(window->Control(IDC_BTNSAVE)));
  Minimise();
  EXPECT_EQ(ReadFileBytes(DataFile()), "one changed\r\n###\r\ntwo\r\n");
  EXPECT_FALSE(IsWindowEnabled(window->Control(IDC_BTNSAVE)));
}

// A monitor taken away while the window was in the tray took the window's
// place along: Open brings it back where it can be seen.
TEST_F(MainDesktopTest, OpenFromTheTrayBringsAWindowOffEveryMonitorBack) {
  Start();
  ShowWindow(Main(), SW_HIDE);
  SetWindowPos(Main(), nullptr, -20000, 100, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  TrayMessage(513);
  RECT place{};
  GetWindowRect(Main(), &place);
  EXPECT_TRUE(IsWindowVisible(Main()));
  EXPECT_NE(MonitorFromRect(&place, MONITOR_DEFAULTTONULL), nullptr) << place.left;
}

// Started minimised, as at logon, the window takes the focus from no one.
TEST_F(MainDesktopTest, AMinimisedStartLeavesTheForegroundWhereItWas) {
  Store({{"StartMinimized", "True"}, {"ShowInTaskbar", "True"}});
  testing_support::PlainWindow other;
  ShowWindow(other.hwnd(), SW_SHOW);
  SetForegroundWindow(other.hwnd());
  Pump();
  ASSERT_EQ(GetForegroundWindow(), other.hwnd());
  Start();
  EXPECT_TRUE(IsIconic(Main()));
  EXPECT_EQ(GetForegroundWindow(), other.hwnd());
}

// The shell draws tray icons at the small icon size: the icon's own drawing
// of that size, not the large one shrunk.
TEST_F(MainDesktopTest, TheTrayIconIsTheSmallIconsDrawing) {
  Start();
  ICONINFO info{};
  ASSERT_TRUE(GetIconInfo(window->Tray().notifyIconData().hIcon, &info));
  BITMAP mask{};
  GetObjectA(info.hbmMask, sizeof mask, &mask);
  if (info.hbmColor) DeleteObject(info.hbmColor);
  DeleteObject(info.hbmMask);
  EXPECT_EQ(mask.bmWidth, GetSystemMetrics(SM_CXSMICON));
}

// Going to sleep saves where the user lets the program save unasked (saving
// on exit, autosave); else closing would ask, and there is no one to answer.
TEST_F(MainDesktopTest, GoingToSleepSavesWhenClosingWouldSaveUnasked) {
  const struct { const char* saveOnExit; const char* saveEvery; bool saved; } cases[] = {
      {"True", "0", true}, {"False", "5", true}, {"False", "0", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.saveOnExit) + " " + c.saveEvery);
    WriteFileBytes(DataFile(), "one\r\n###\r\ntwo\r\n");
    Store({{"SaveOnExit", c.saveOnExit}, {"SaveEvery", c.saveEvery}});
    Start();
    TypeNote("one changed");
    SendMessageA(Main(), WM_POWERBROADCAST, PBT_APMSUSPEND, 0);
    EXPECT_EQ(ReadFileBytes(DataFile()), c.saved ? "one changed\r\n###\r\ntwo\r\n" : "one\r\n###\r\ntwo\r\n");
    EXPECT_EQ(IsWindowEnabled(window->Control(IDC_BTNSAVE)) != FALSE, !c.saved);
    window->Tray().DestroyIcon();
    window.reset();
  }
}

// Another program's version would need the user's answer: the computer
// sleeps without one, and nothing is written over that version.
TEST_F(MainDesktopTest, GoingToSleepAsksNothingAndKeepsAnotherProgramsVersion) {
  Store({{"SaveOnExit", "True"}});
  Start();
  TypeNote("one changed");
  WriteFileBytes(DataFile(), "theirs\r\n");
  SendMessageA(Main(), WM_POWERBROADCAST, PBT_APMSUSPEND, 0);
  EXPECT_EQ(ReadFileBytes(DataFile()), "theirs\r\n");
  EXPECT_TRUE(seams.asker.questions().empty());
  EXPECT_TRUE(IsWindowEnabled(window->Control(IDC_BTNSAVE)));

  // Nor is a note the file cannot take told while the computer sleeps.
  SendMessageW(window->Editor(), EM_SETSEL, 0, -1);
  SendMessageW(window->Editor(), EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(L"half \xD800"));
  SendMessageA(Main(), WM_POWERBROADCAST, PBT_APMSUSPEND, 0);
  EXPECT_EQ(ReadFileBytes(DataFile()), "theirs\r\n");
  EXPECT_TRUE(seams.asker.questions().empty());
}

TEST_F(MainDesktopTest, TheTrayMessagesOpenTheHiddenWindowOnlyForTheLeftButton) {
  Start();
  for (int message : {513, 514, 515}) {
    SCOPED_TRACE(message);
    Minimise();
    ASSERT_FALSE(IsWindowVisible(Main()));
    TrayMessage(message);
    EXPECT_TRUE(IsWindowVisible(Main()));
    EXPECT_FALSE(IsIconic(Main()));
  }
  Minimise();
  for (int message : {512, 519, 0x0208, 0x020A}) {
    TrayMessage(message);
    EXPECT_FALSE(IsWindowVisible(Main())) << message;
  }
  SendMessageA(Main(), WM_MOUSEMOVE, 0, MAKELPARAM(513, 4));  // an ordinary mouse move
  EXPECT_FALSE(IsWindowVisible(Main()));
}

bool menuWasOpen = false;
void CALLBACK CloseMenuAfterLooking(HWND, UINT, UINT_PTR id, DWORD) {
  KillTimer(nullptr, id);
  GUITHREADINFO info{sizeof info};
  GetGUIThreadInfo(GetCurrentThreadId(), &info);
  menuWasOpen = (info.flags & (GUI_INMENUMODE | GUI_POPUPMENUMODE)) != 0;
  EndMenu();
}

TEST_F(MainDesktopTest, TheRightButtonPopsUpTheTrayMenu) {
  Start();
  for (int message : {516, 517, 518}) {
    menuWasOpen = false;
    SetTimer(nullptr, 0, 30, CloseMenuAfterLooking);
    TrayMessage(message);
    EXPECT_TRUE(menuWasOpen) << message;
  }
}

// The menu takes the foreground to close on a click elsewhere; the hidden
// window must not be left with it, or the keys typed next would go into the
// hidden note instead of the program the user returns to.
TEST_F(MainDesktopTest, TheTrayMenuOfAHiddenWindowLeavesNoFocusInTheHiddenEditor) {
  Start();
  Minimise();
  ASSERT_FALSE(IsWindowVisible(Main()));
  testing_support::PlainWindow other;
  ShowWindow(other.hwnd(), SW_SHOW);
  SetForegroundWindow(other.hwnd());
  Pump();
  SetTimer(nullptr, 0, 30, CloseMenuAfterLooking);
  TrayMessage(517);
  EXPECT_NE(GetFocus(), window->Editor());
  EXPECT_NE(GetActiveWindow(), Main());
  EXPECT_FALSE(IsWindowVisible(Main()));
  keybd_event('Q', 0, 0, 0);
  keybd_event('Q', 0, KEYEVENTF_KEYUP, 0);
  Pump();
  EXPECT_EQ(win32::WindowText(window->Editor()), "one");
}

// A real mouse move along the inside's top edge carries the same numbers as
// a tray notification; with the pointer really there it is only a move.
TEST_F(MainDesktopTest, AMouseMoveAlongTheTopEdgeIsNoTrayMessage) {
  Start();
  ShowWindow(Main(), SW_MAXIMIZE);
  Pump();
  ASSERT_TRUE(IsZoomed(Main()));
  RECT inside{};
  GetClientRect(Main(), &inside);
  ASSERT_GT(inside.right, 518);
  for (int x : {513, 514, 515, 516, 517, 518}) {
    SCOPED_TRACE(x);
    menuWasOpen = false;
    UINT_PTR timer = SetTimer(nullptr, 0, 30, CloseMenuAfterLooking);
    ASSERT_TRUE(MouseMovedTo(x, 0));
    Pump();
    KillTimer(nullptr, timer);
    EXPECT_FALSE(menuWasOpen);
    EXPECT_TRUE(IsZoomed(Main()));
  }
  // Sent by the shell, the same numbers are the tray's.
  TrayMessage(513);
  EXPECT_FALSE(IsZoomed(Main()));
}

TEST_F(MainDesktopTest, TheHotkeyMessageBringsTheWindowBack) {
  Start();
  Minimise();
  ASSERT_FALSE(IsWindowVisible(Main()));
  PostMessageA(Main(), WM_HOTKEY, kHotKeyId, MAKELPARAM(MOD_CONTROL | MOD_SHIFT, 'H'));
  Pump();
  EXPECT_TRUE(IsWindowVisible(Main()));
  EXPECT_FALSE(IsIconic(Main()));
  PostMessageA(Main(), WM_HOTKEY, kHotKeyId, 0);  // already shown and normal: stays so
  Pump();
  EXPECT_TRUE(IsWindowVisible(Main()) && !IsIconic(Main()));
}

TEST_F(MainDesktopTest, HotKeyFalseRegistersNothing) {
  Store({{"HotKey", "False"}});
  Start();
  EXPECT_FALSE(UnregisterHotKey(Main(), kHotKeyId));
}

TEST_F(MainDesktopTest, TheOnTopButtonTogglesWithItsPicture) {
  Start();
  HWND button = window->Control(IDC_IMGONTOP);
  auto click = [&] { SendMessageA(Main(), WM_COMMAND, MAKEWPARAM(IDC_IMGONTOP, STN_CLICKED), (LPARAM)button); };
  auto picture = [&] { return reinterpret_cast<HBITMAP>(SendMessageA(button, STM_GETIMAGE, IMAGE_BITMAP, 0)); };
  EXPECT_EQ(picture(), window->OnTopPicture(0));
  click();
  EXPECT_TRUE(state.prefs.bOnTop);
  EXPECT_TRUE(GetWindowLongA(Main(), GWL_EXSTYLE) & WS_EX_TOPMOST);
  EXPECT_EQ(picture(), window->OnTopPicture(1));
  click();
  EXPECT_FALSE(state.prefs.bOnTop);
  EXPECT_FALSE(GetWindowLongA(Main(), GWL_EXSTYLE) & WS_EX_TOPMOST);
  EXPECT_EQ(picture(), window->OnTopPicture(0));
}

TEST_F(MainDesktopTest, LayoutAtTheDesignedSizeAndAtAVeryLowWindow) {
  Start();
  RECT inside{};
  GetClientRect(Main(), &inside);
  const int sw = inside.right, b = inside.bottom - win32::Scale(2);
  RECT editor = PlaceOfControl(IDC_TEXTNOTES), btnNew = PlaceOfControl(IDC_BTNNEW);
  RECT first = PlaceOfControl(IDC_BTNFIRST), last = PlaceOfControl(IDC_BTNLAST);
  RECT count = PlaceOfControl(IDC_LBLCOUNT);
  EXPECT_EQ(editor.right - editor.left, sw - win32::Scale(2));
  EXPECT_NEAR(editor.bottom - editor.top, b - 2.7 * (btnNew.bottom - btnNew.top), 0.5);
  EXPECT_EQ(btnNew.bottom, b);
  EXPECT_EQ(count.right, sw);
  EXPECT_EQ(last.right, sw);
  EXPECT_EQ(first.left, sw - (4 * (first.right - first.left) + win32::Scale(2)));

  // Lower than the bottom row needs: only the editor's width follows.
  RECT frame{};
  GetWindowRect(Main(), &frame);
  int frameHeight = (frame.bottom - frame.top) - inside.bottom;
  SetWindowPos(Main(), nullptr, 0, 0, frame.right - frame.left + 60, frameHeight + win32::Scale(40),
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  Pump();
  RECT lowInside{};
  GetClientRect(Main(), &lowInside);
  ASSERT_LT(lowInside.bottom, win32::Scale(48));
  RECT lowEditor = PlaceOfControl(IDC_TEXTNOTES);
  EXPECT_EQ(lowEditor.right - lowEditor.left, lowInside.right - win32::Scale(2));
  EXPECT_EQ(lowEditor.bottom - lowEditor.top, editor.bottom - editor.top);
  EXPECT_EQ(PlaceOfControl(IDC_BTNNEW).top, btnNew.top);
  EXPECT_EQ(PlaceOfControl(IDC_BTNLAST).left, last.left);  // the steps after the failing one are skipped
}

TEST_F(MainDesktopTest, ClosingWhileMinimisedOrMaximisedStoresTheNormalPlace) {
  for (int state : {SW_MINIMIZE, SW_MAXIMIZE}) {
    SCOPED_TRACE(state);
    seams.ender.ended = false;
    Store({{"ConfirmClose", "True"}});
    Start();
    SetWindowPos(Main(), nullptr, 2400, 130, 420, 300, SWP_NOZORDER | SWP_NOACTIVATE);  // beyond 32,767 twips
    Pump();
    WindowPlace normal = PlaceOf(Main());
    ShowWindow(Main(), state);
    Pump();
    ExitNormally();
    EXPECT_EQ(store_.Read("Left"), std::to_string(normal.left));
    EXPECT_EQ(store_.Read("Top"), std::to_string(normal.top));
    EXPECT_EQ(store_.Read("Width"), std::to_string(normal.width));
    EXPECT_EQ(store_.Read("Height"), std::to_string(normal.height));
    EXPECT_GT(normal.left, 32767);
    window->Tray().DestroyIcon();
    window.reset();
  }
}

TEST_F(MainDesktopTest, TheStoredPlaceAndLookComeBackAtTheNextStart) {
  Store({{"Left", "1500"}, {"Top", "900"}, {"Width", "6000"}, {"Height", "4500"}, {"TextSize", "12"},
         {"TextFont", "Courier New"}, {"TextBackColor", "255"}});
  Start();
  WindowPlace place = PlaceOf(Main());
  EXPECT_EQ(place.left, 1500);
  EXPECT_EQ(place.top, 900);
  EXPECT_EQ(place.width, 6000);
  EXPECT_EQ(place.height, 4500);
  EXPECT_EQ(window->NotesLook().style().fontName, "Courier New");
  HDC dc = GetDC(window->Editor());
  HBRUSH brush = reinterpret_cast<HBRUSH>(
      SendMessageA(Main(), WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(window->Editor())));
  LOGBRUSH described{};
  GetObjectA(brush, sizeof described, &described);
  EXPECT_EQ(described.lbColor, RGB(255, 0, 0));
  ReleaseDC(window->Editor(), dc);
}

TEST_F(MainDesktopTest, AutosaveTicksDrivenThroughTheWindow) {
  const struct { const char* saveEvery; int ticksToSave; } cases[] = {{"0", 0}, {"1", 1}, {"5", 5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.saveEvery);
    WriteFileBytes(DataFile(), "one\r\n###\r\ntwo\r\n");
    Store({{"SaveEvery", c.saveEvery}});
    Start();
    EXPECT_EQ(window->AutosaveTimer().running(), c.ticksToSave > 0);
    TypeNote("edited");
    int savedAt = 0;
    for (int tick = 1; tick <= 6 && savedAt == 0; ++tick) {
      SendMessageA(Main(), WM_TIMER, kAutosaveTimerId, 0);
      if (ReadFileBytes(DataFile()) != "one\r\n###\r\ntwo\r\n") savedAt = tick;
    }
    EXPECT_EQ(savedAt, c.ticksToSave);
    if (savedAt) {
      EXPECT_FALSE(IsWindowEnabled(window->Control(IDC_BTNSAVE)));
    }
    window->Tray().DestroyIcon();
    window.reset();
  }
}

}  // namespace
}  // namespace jotterwk

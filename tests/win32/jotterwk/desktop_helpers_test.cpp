// Tray icon, tray menu, hotkey, message hook and window presence against real
// windows and the real shell under Wine.
#include <gtest/gtest.h>

#include <cstring>

#include "jotterwk/desktop/hotkey.h"
#include "jotterwk/desktop/message_hook.h"
#include "jotterwk/desktop/tray_icon.h"
#include "jotterwk/desktop/window_presence.h"
#include "support/plain_window.h"
#include "support/test_support.h"

namespace jotterwk {
namespace {

using testing_support::PlainWindow;
using testing_support::Pump;

TEST(TrayIcon, FillsTheV1RecordAndAddsOnce) {
  PlainWindow window;
  TrayIcon tray;
  HICON icon = LoadIcon(nullptr, IDI_APPLICATION);
  tray.CreateIcon(window.hwnd(), icon, true);
  const NOTIFYICONDATAA& data = tray.notifyIconData();
  EXPECT_EQ(data.cbSize, NOTIFYICONDATAA_V1_SIZE);
  EXPECT_EQ(data.hWnd, window.hwnd());
  EXPECT_EQ(data.uID, 1u);
  EXPECT_EQ(data.uFlags, 7u);
  EXPECT_EQ(data.uCallbackMessage, 0x0200u);
  EXPECT_EQ(data.hIcon, icon);
  EXPECT_STREQ(data.szTip, "Jotterwick");
  EXPECT_EQ(data.szTip[63], ' ');
  // The icon is there: the shell refuses a second add of the same window and id.
  NOTIFYICONDATAA again = data;
  EXPECT_FALSE(Shell_NotifyIconA(NIM_ADD, &again));
  tray.CreateIcon(window.hwnd(), icon, true);  // refused quietly
  tray.DestroyIcon();
  EXPECT_TRUE(Shell_NotifyIconA(NIM_ADD, &again));  // gone, so it can be added again
  EXPECT_TRUE(Shell_NotifyIconA(NIM_DELETE, &again));
}

TEST(TrayIcon, NothingWithTheTrayOff) {
  PlainWindow window;
  TrayIcon tray;
  tray.CreateIcon(window.hwnd(), LoadIcon(nullptr, IDI_APPLICATION), false);
  EXPECT_EQ(tray.notifyIconData().hWnd, nullptr);
  NOTIFYICONDATAA probe{};
  probe.cbSize = NOTIFYICONDATAA_V1_SIZE;
  probe.hWnd = window.hwnd();
  probe.uID = kTrayIconId;
  EXPECT_FALSE(Shell_NotifyIconA(NIM_DELETE, &probe));  // no icon to remove
  tray.DestroyIcon();  // with an empty record: refused, no failure
}

// The add made on a thread of its own: the icon is there once FinishCreating
// returns, and a DestroyIcon straight after the start waits for the add
// instead of racing it (which would leave an icon behind).
TEST(TrayIcon, AddedOnItsThreadIsThereWhenFinishedAndGoneAfterDestroy) {
  PlainWindow window;
  NOTIFYICONDATAA probe{};
  probe.cbSize = NOTIFYICONDATAA_V1_SIZE;
  probe.hWnd = window.hwnd();
  probe.uID = kTrayIconId;
  {
    TrayIcon tray;
    tray.StartCreating(window.hwnd(), LoadIcon(nullptr, IDI_APPLICATION), true);
    tray.FinishCreating();
    EXPECT_EQ(tray.notifyIconData().hWnd, window.hwnd());
    NOTIFYICONDATAA again = tray.notifyIconData();
    EXPECT_FALSE(Shell_NotifyIconA(NIM_ADD, &again)) << "the icon is there";
    tray.FinishCreating();  // nothing left to wait for
    tray.DestroyIcon();
    EXPECT_FALSE(Shell_NotifyIconA(NIM_DELETE, &probe)) << "the icon is gone";
  }
  for (int start = 0; start < 5; ++start) {
    TrayIcon tray;
    tray.StartCreating(window.hwnd(), LoadIcon(nullptr, IDI_APPLICATION), true);
    tray.DestroyIcon();
    EXPECT_FALSE(Shell_NotifyIconA(NIM_DELETE, &probe)) << "start " << start << " left its icon behind";
  }
  TrayIcon off;
  off.StartCreating(window.hwnd(), LoadIcon(nullptr, IDI_APPLICATION), false);
  off.FinishCreating();
  EXPECT_EQ(off.notifyIconData().hWnd, nullptr);
  EXPECT_FALSE(Shell_NotifyIconA(NIM_DELETE, &probe)) << "no icon with the tray off";
}

TEST(TrayMenu, EntriesInOrderWithOpenAsTheDefault) {
  TrayMenu tray;
  ASSERT_EQ(GetMenuItemCount(tray.menu()), 3);
  const std::pair<UINT, const char*> entries[] = {
      {kMnuOpen, "&Open Jotterwick"}, {kMnuAbout2, "&About"}, {kMnuExit, "E&xit"}};
  for (int i = 0; i < 3; ++i) {
    char caption[64] = {};
    GetMenuStringA(tray.menu(), i, caption, sizeof caption, MF_BYPOSITION);
    EXPECT_EQ(GetMenuItemID(tray.menu(), i), entries[i].first);
    EXPECT_STREQ(caption, entries[i].second);
  }
  EXPECT_EQ(GetMenuDefaultItem(tray.menu(), FALSE, 0), kMnuOpen);
}

// Closes a popped-up menu from inside its own message loop.
void CALLBACK CloseMenu(HWND, UINT, UINT_PTR id, DWORD) {
  KillTimer(nullptr, id);
  EndMenu();
}

TEST(TrayMenu, PopsUpOverItsOwnerAndReturnsNoChoiceWhenClosed) {
  PlainWindow window;
  TrayMenu tray;
  SetTimer(nullptr, 0, 50, CloseMenu);
  EXPECT_EQ(tray.PopUp(window.hwnd()), 0u);
  EXPECT_GE(window.count(WM_ENTERMENULOOP), 1);
}

TEST(HotKey, RegistersIdZeroForTheWindowAndClearsIt) {
  PlainWindow window, probe;
  SetHotKey(window.hwnd(), 'H', MOD_CONTROL | MOD_SHIFT);
  EXPECT_FALSE(RegisterHotKey(probe.hwnd(), 1, MOD_CONTROL | MOD_SHIFT, 'H'));  // taken
  EXPECT_TRUE(UnregisterHotKey(window.hwnd(), kHotKeyId));  // it was id 0 of this window
  SetHotKey(window.hwnd(), 'H', MOD_CONTROL | MOD_SHIFT);
  ClearHotKey(window.hwnd());
  EXPECT_TRUE(RegisterHotKey(probe.hwnd(), 1, MOD_CONTROL | MOD_SHIFT, 'H'));
  UnregisterHotKey(probe.hwnd(), 1);
  ClearHotKey(window.hwnd());  // nothing registered: ignored
}

// Windows keeps an earlier registration of the same window and id beside
// the new one; Wine replaces it, so there only a change to a combination
// another program holds shows the release: the new one is refused, and the
// old one must be gone all the same, as after the next start.
TEST(HotKey, AChangedCombinationReleasesTheEarlierOne) {
  PlainWindow window, probe, other;
  ASSERT_TRUE(RegisterHotKey(other.hwnd(), 0, MOD_ALT, VK_F12));
  SetHotKey(window.hwnd(), 'K', MOD_CONTROL | MOD_SHIFT);
  SetHotKey(window.hwnd(), VK_F12, MOD_ALT);  // taken: refused
  EXPECT_TRUE(RegisterHotKey(probe.hwnd(), 3, MOD_CONTROL | MOD_SHIFT, 'K'));
  UnregisterHotKey(probe.hwnd(), 3);
  UnregisterHotKey(other.hwnd(), 0);

  SetHotKey(window.hwnd(), 'H', MOD_CONTROL | MOD_SHIFT);
  SetHotKey(window.hwnd(), 'J', MOD_CONTROL | MOD_ALT);
  EXPECT_TRUE(RegisterHotKey(probe.hwnd(), 1, MOD_CONTROL | MOD_SHIFT, 'H'));  // free for others again
  EXPECT_FALSE(RegisterHotKey(probe.hwnd(), 2, MOD_CONTROL | MOD_ALT, 'J'));
  UnregisterHotKey(probe.hwnd(), 1);
  SetHotKey(window.hwnd(), 'J', MOD_CONTROL | MOD_ALT);  // the same again
  ClearHotKey(window.hwnd());
  EXPECT_TRUE(RegisterHotKey(probe.hwnd(), 2, MOD_CONTROL | MOD_ALT, 'J'));
  UnregisterHotKey(probe.hwnd(), 2);
}

TEST(HotKey, ATakenCombinationIsDroppedSilently) {
  PlainWindow window, other;
  ASSERT_TRUE(RegisterHotKey(other.hwnd(), 0, MOD_ALT, VK_F12));
  SetHotKey(window.hwnd(), VK_F12, MOD_ALT);
  EXPECT_FALSE(UnregisterHotKey(window.hwnd(), kHotKeyId));
  UnregisterHotKey(other.hwnd(), 0);
}

TEST(MessageHook, ReportsOnlySwitchedOnMessagesAndPassesThemOn) {
  PlainWindow window;
  MessageHook hook;
  std::vector<UINT> reported;
  hook.Attach(window.hwnd());
  hook.SetMessage(WM_HOTKEY, true);
  hook.OnMessage([&](UINT message, WPARAM, LPARAM) { reported.push_back(message); });
  SendMessageA(window.hwnd(), WM_HOTKEY, 0, MAKELPARAM(MOD_CONTROL | MOD_SHIFT, 'H'));
  SendMessageA(window.hwnd(), WM_NULL, 0, 0);
  PostMessageA(window.hwnd(), WM_HOTKEY, 0, 0);
  Pump();
  EXPECT_EQ(reported, (std::vector<UINT>{WM_HOTKEY, WM_HOTKEY}));
  EXPECT_EQ(window.count(WM_HOTKEY), 2);  // the window still handles it
  hook.SetMessage(WM_HOTKEY, false);
  SendMessageA(window.hwnd(), WM_HOTKEY, 0, 0);
  EXPECT_EQ(reported.size(), 2u);
}

TEST(MessageHook, LetsGoWhenTheWindowIsDestroyedAndWhenDetached) {
  MessageHook hook;
  int reports = 0;
  hook.OnMessage([&](UINT, WPARAM, LPARAM) { ++reports; });
  hook.SetMessage(WM_HOTKEY, true);
  {
    PlainWindow window;
    hook.Attach(window.hwnd());
    EXPECT_EQ(hook.watched(), window.hwnd());
  }
  EXPECT_EQ(hook.watched(), nullptr);
  PlainWindow next;
  hook.Attach(next.hwnd());
  hook.Detach();
  SendMessageA(next.hwnd(), WM_HOTKEY, 0, 0);
  EXPECT_EQ(reports, 0);
}

TEST(OnTop, SetsAndClearsTopmostWithTheButtonsPicture) {
  PlainWindow window;
  bool bOnTop = false;
  std::vector<int> pictures;
  auto show = [&](int picture) { pictures.push_back(picture); };
  OnTop(window.hwnd(), true, bOnTop, show);
  EXPECT_TRUE(bOnTop);
  EXPECT_TRUE(GetWindowLongA(window.hwnd(), GWL_EXSTYLE) & WS_EX_TOPMOST);
  OnTop(window.hwnd(), false, bOnTop, show);
  EXPECT_FALSE(bOnTop);
  EXPECT_FALSE(GetWindowLongA(window.hwnd(), GWL_EXSTYLE) & WS_EX_TOPMOST);
  EXPECT_EQ(pictures, (std::vector<int>{1, 0}));
}

TEST(HideFromTaskbar, AnOwnedAppWindowLosesItsButtonAndANewOneHasItAgain) {
  {
    PlainWindow window(kMainWindowExStyle | WS_EX_WINDOWEDGE, TaskbarOwner());
    EXPECT_TRUE(HasTaskbarButton(window.hwnd()));
    HideFromTaskbar(window.hwnd());
    EXPECT_FALSE(HasTaskbarButton(window.hwnd()));
    // The window system keeps the frame's edge bit; the app-window bit is gone.
    EXPECT_EQ(GetWindowLongA(window.hwnd(), GWL_EXSTYLE) & (WS_EX_APPWINDOW | WS_EX_TOOLWINDOW), 0);
  }
  PlainWindow reopened(kMainWindowExStyle, TaskbarOwner());
  EXPECT_TRUE(HasTaskbarButton(reopened.hwnd()));
}

TEST(HideFromTaskbar, KeepsAToolWindowBitButNeverAddsIt) {
  PlainWindow tool(WS_EX_TOOLWINDOW | WS_EX_APPWINDOW, TaskbarOwner());
  HideFromTaskbar(tool.hwnd());
  EXPECT_EQ(GetWindowLongA(tool.hwnd(), GWL_EXSTYLE) & (WS_EX_APPWINDOW | WS_EX_TOOLWINDOW), WS_EX_TOOLWINDOW);
  PlainWindow plain(WS_EX_APPWINDOW, TaskbarOwner());
  HideFromTaskbar(plain.hwnd());
  EXPECT_EQ(GetWindowLongA(plain.hwnd(), GWL_EXSTYLE) & WS_EX_TOOLWINDOW, 0);
}

TEST(CenterForm, CentresOverTheOtherWindowAndHoldsAtTheTopLeftCorner) {
  PlainWindow over(0, nullptr, 400, 300), form(0, nullptr, 200, 100);
  SetWindowPos(over.hwnd(), nullptr, 300, 200, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  CenterForm(form.hwnd(), over.hwnd());
  RECT r{};
  GetWindowRect(form.hwnd(), &r);
  EXPECT_EQ(r.left, 300 + 200 - 100);
  EXPECT_EQ(r.top, 200 + 150 - 50);
  SetWindowPos(over.hwnd(), nullptr, -50, -40, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  SetWindowPos(form.hwnd(), nullptr, 0, 0, 600, 500, SWP_NOMOVE | SWP_NOZORDER);
  CenterForm(form.hwnd(), over.hwnd());
  GetWindowRect(form.hwnd(), &r);
  EXPECT_EQ(r.left, 0);
  EXPECT_EQ(r.top, 0);
}

}  // namespace
}  // namespace jotterwk

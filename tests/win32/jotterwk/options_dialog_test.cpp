#include "jotterwk/settings/options_dialog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/win32/ansi.h"
#include "jotterwk/settings/settings_ids.h"
#include "options_main_fake.h"
#include "support/test_support.h"

namespace jotterwk {
namespace {

using testing::FakeOptionsMain;
using Kind = OptionsChange::Kind;
using Kinds = std::vector<Kind>;
using testing_support::Pump;
using testing_support::Seams;

// The stored defaults of a user who never saved settings.
Preferences DefaultPreferences() {
  Preferences p;
  p.bConfirmDelete = p.bConfirmPrint = p.bConfirmClose = true;
  p.bShowInSystray = true;
  p.bSaveOnExit = true;
  p.bHotKey = true;
  p.hotKeyCode = 72;
  p.hotKeyModifiers = 6;
  return p;
}

class OptionsDialog : public ::testing::Test {
 protected:
  HWND Item(int id) { return dialog.Item(id); }
  bool Ticked(int id) { return IsDlgButtonChecked(dialog.hwnd(), id) == BST_CHECKED; }
  bool Enabled(int id) { return IsWindowEnabled(Item(id)) != FALSE; }
  void Click(int id) {
    SendMessageA(Item(id), BM_CLICK, 0, 0);
    Pump();
  }
  std::string MinutesText() { return win32::WindowText(Item(IDC_TEXT_SAVE_EVERY)); }
  bool MinutesReadOnly() { return (GetWindowLongA(Item(IDC_TEXT_SAVE_EVERY), GWL_STYLE) & ES_READONLY) != 0; }
  void SelectKey(int index) { SendMessageA(Item(IDC_CMB_HOTKEY), CB_SETCURSEL, static_cast<WPARAM>(index), 0); }
  int SelectedKey() { return static_cast<int>(SendMessageA(Item(IDC_CMB_HOTKEY), CB_GETCURSEL, 0, 0)); }
  // Focus into the minutes box, replace its text as typing would, focus out.
  void TypeMinutes(const std::string& text) {
    SetFocus(Item(IDC_TEXT_SAVE_EVERY));
    Pump();
    win32::SetWindowTextString(Item(IDC_TEXT_SAVE_EVERY), text);
    SetFocus(Item(IDC_CHK_SORTED));
    Pump();
  }
  void Show() {
    host.changes.clear();
    host.ShowOver(dialog);
    Pump();
  }
  void Save() {
    host.changes.clear();
    Click(IDC_BTN_SAVE);
  }

  Seams seams;
  Preferences prefs = DefaultPreferences();
  FakeOptionsMain host{prefs};
  FormOptions dialog;
};

TEST_F(OptionsDialog, LoadsOnceHiddenWithTheKeyListAndDesignedState) {
  Show();
  ASSERT_TRUE(dialog.Loaded());
  EXPECT_EQ(win32::WindowText(dialog.hwnd()), "Jotterwick Options");
  EXPECT_EQ(SendMessageA(Item(IDC_CMB_HOTKEY), CB_GETCOUNT, 0, 0), 48);
  EXPECT_FALSE(GetWindowLongA(dialog.hwnd(), GWL_STYLE) & WS_SYSMENU);
  EXPECT_EQ(GetWindow(dialog.hwnd(), GW_OWNER), host.MainHwnd());
  HWND first = dialog.hwnd();
  Click(IDC_BTN_CANCEL_OPTIONS);
  EXPECT_FALSE(dialog.Shown());
  Show();
  EXPECT_EQ(dialog.hwnd(), first);  // hidden, never destroyed
  EXPECT_EQ(SendMessageA(Item(IDC_CMB_HOTKEY), CB_GETCOUNT, 0, 0), 48);
}

TEST_F(OptionsDialog, PaintsFromThePreferences) {
  prefs.bConfirmPrint = false;
  prefs.bOnTop = true;
  prefs.bMinOnClose = true;
  prefs.bShowInTaskbar = true;  // with the tray: both
  prefs.bSorted = true;
  prefs.saveEvery = 15;
  prefs.bSaveOnMin = true;
  prefs.hotKeyCode = 114;  // F3
  prefs.hotKeyModifiers = 3;
  Show();
  EXPECT_TRUE(dialog.Shown());
  EXPECT_TRUE(Ticked(IDC_CHK_CONFIRM_DELETE));
  EXPECT_FALSE(Ticked(IDC_CHK_CONFIRM_PRINT));
  EXPECT_TRUE(Ticked(IDC_CHK_CONFIRM_CLOSE));
  EXPECT_TRUE(Ticked(IDC_CHK_ON_TOP));
  EXPECT_FALSE(Ticked(IDC_CHK_START_MINIMIZED));
  EXPECT_TRUE(Ticked(IDC_CHK_MIN_ON_CLOSE));
  EXPECT_FALSE(Ticked(IDC_OPT_SHOW_IN_SYSTRAY));
  EXPECT_FALSE(Ticked(IDC_OPT_SHOW_IN_TASKBAR));
  EXPECT_TRUE(Ticked(IDC_OPT_SHOW_IN_BOTH));
  EXPECT_TRUE(Ticked(IDC_CHK_SORTED));
  EXPECT_TRUE(Ticked(IDC_CHK_SAVE_ON_EXIT));
  EXPECT_TRUE(Ticked(IDC_CHK_SAVE_EVERY));
  EXPECT_EQ(MinutesText(), "15");
  EXPECT_TRUE(Enabled(IDC_TEXT_SAVE_EVERY));
  EXPECT_FALSE(MinutesReadOnly());
  EXPECT_EQ(dialog.MinutesBoxBackground(), 0xFFFFFFu);
  EXPECT_TRUE(Ticked(IDC_CHK_SAVE_ON_MIN));
  EXPECT_TRUE(Ticked(IDC_CHK_HOTKEY));
  EXPECT_TRUE(Ticked(IDC_CHK_ALT));
  EXPECT_TRUE(Ticked(IDC_CHK_CTRL));
  EXPECT_FALSE(Ticked(IDC_CHK_SHIFT));
  EXPECT_TRUE(Enabled(IDC_CHK_ALT) && Enabled(IDC_CHK_CTRL) && Enabled(IDC_CHK_SHIFT) && Enabled(IDC_CMB_HOTKEY));
  EXPECT_EQ(SelectedKey(), 38);  // "F3"
  EXPECT_TRUE(host.changes.empty()) << "showing changes nothing";
  // Centred over the main window, held at the screen's top-left corner.
  RECT main{}, own{};
  GetWindowRect(host.MainHwnd(), &main);
  GetWindowRect(dialog.hwnd(), &own);
  const long width = own.right - own.left, height = own.bottom - own.top;
  EXPECT_EQ(own.left, std::max(0L, main.left + (main.right - main.left) / 2 - width / 2));
  EXPECT_EQ(own.top, std::max(0L, main.top + (main.bottom - main.top) / 2 - height / 2));
}

TEST_F(OptionsDialog, PaintWithoutIntervalOrModifiersKeepsThoseControls) {
  prefs.bShowInSystray = false;  // taskbar only
  prefs.bShowInTaskbar = true;
  prefs.bHotKey = false;
  Show();
  EXPECT_TRUE(Ticked(IDC_OPT_SHOW_IN_TASKBAR));
  EXPECT_FALSE(Ticked(IDC_CHK_SAVE_EVERY));
  EXPECT_FALSE(Enabled(IDC_TEXT_SAVE_EVERY));
  EXPECT_EQ(dialog.MinutesBoxBackground(), 0xC0C0C0u);
  EXPECT_FALSE(Enabled(IDC_CHK_ALT) || Enabled(IDC_CHK_CTRL) || Enabled(IDC_CMB_HOTKEY));
  EXPECT_EQ(SelectedKey(), 7);  // "H"
  Click(IDC_BTN_CANCEL_OPTIONS);

  // Boxes ticked by the user and whose bits are clear stay as they were,
  // as does "Every" with no interval; a code with no entry selects nothing.
  Show();
  Click(IDC_CHK_HOTKEY);
  Click(IDC_CHK_ALT);
  Click(IDC_CHK_SAVE_EVERY);
  Click(IDC_BTN_CANCEL_OPTIONS);
  prefs.hotKeyModifiers = 0;
  prefs.hotKeyCode = 130;
  Show();
  EXPECT_TRUE(Ticked(IDC_CHK_ALT));
  EXPECT_TRUE(Ticked(IDC_CHK_SAVE_EVERY));
  EXPECT_FALSE(Enabled(IDC_TEXT_SAVE_EVERY));
  EXPECT_EQ(SelectedKey(), -1);
}

TEST_F(OptionsDialog, SaveCopiesTheControlsInTheTwelveStepsOrder) {
  prefs.bShowInSystray = false;  // taskbar only, to both: no reopening
  prefs.bShowInTaskbar = true;
  Show();
  Click(IDC_CHK_CONFIRM_DELETE);  // off
  Click(IDC_CHK_START_MINIMIZED);  // on
  Click(IDC_OPT_SHOW_IN_BOTH);
  Click(IDC_CHK_SORTED);  // on
  Click(IDC_CHK_SAVE_EVERY);
  TypeMinutes("10");
  Click(IDC_CHK_ALT);
  SelectKey(26);  // "0"
  Save();
  EXPECT_FALSE(dialog.Shown());
  EXPECT_EQ(host.Kinds(), Kinds{Kind::kSaved});
  EXPECT_FALSE(prefs.bConfirmDelete);
  EXPECT_TRUE(prefs.bConfirmPrint && prefs.bConfirmClose);
  EXPECT_TRUE(prefs.bStartMinimized);
  EXPECT_FALSE(prefs.bOnTop || prefs.bMinOnClose);
  EXPECT_TRUE(prefs.bShowInSystray && prefs.bShowInTaskbar);
  EXPECT_TRUE(prefs.bSorted && prefs.bSaveOnExit && prefs.bHotKey);
  EXPECT_FALSE(prefs.bSaveOnMin);
  EXPECT_EQ(prefs.saveEvery, 10);
  EXPECT_EQ(prefs.hotKeyCode, 48);
  EXPECT_EQ(prefs.hotKeyModifiers, 7);
  EXPECT_EQ(host.editorStyle, (EditorStyle{"Arial", 9, 16777215, 0})) << "the look it was given, no font picked";
  dialog.FinishShowing();
}

TEST_F(OptionsDialog, IncompleteHotKeyShowsTheMessageAndChangesNothing) {
  struct Case {
    bool ctrl, alt, shift;
    int key;
  };
  const Case cases[] = {{false, false, false, 7}, {false, false, true, 7}, {false, false, true, -1},
                        {true, false, false, -1}, {false, true, true, -1}};
  prefs.hotKeyModifiers = 0;
  prefs.hotKeyCode = 0;
  for (const Case& c : cases) {
    Show();
    if (c.ctrl != Ticked(IDC_CHK_CTRL)) Click(IDC_CHK_CTRL);
    if (c.alt != Ticked(IDC_CHK_ALT)) Click(IDC_CHK_ALT);
    CheckDlgButton(dialog.hwnd(), IDC_CHK_SHIFT, c.shift ? BST_CHECKED : BST_UNCHECKED);
    SelectKey(c.key);
    Click(IDC_CHK_CONFIRM_PRINT);  // a change that must not reach the preferences
    seams.asker.Clear();
    seams.asker.Answer(IDOK);
    Save();
    ASSERT_EQ(seams.asker.questions().size(), 1u);
    EXPECT_EQ(seams.asker.questions()[0].text, "Please specify a valid hotkey combination.");
    EXPECT_EQ(seams.asker.questions()[0].title, "Jotterwick");
    EXPECT_EQ(seams.asker.questions()[0].style, 48u);
    EXPECT_TRUE(dialog.Shown());
    EXPECT_TRUE(host.changes.empty());
    EXPECT_TRUE(prefs.bConfirmPrint);
    EXPECT_EQ(prefs.hotKeyModifiers, 0);
    EXPECT_EQ(prefs.hotKeyCode, 0);
    Click(IDC_BTN_CANCEL_OPTIONS);
  }
}

TEST_F(OptionsDialog, UntickedHotKeyStoresAnyChoiceAndReleasesTheHotKey) {
  Show();
  Click(IDC_CHK_ALT);  // Alt, Ctrl and Shift all ticked
  SelectKey(47);  // "F12"
  Click(IDC_CHK_HOTKEY);
  EXPECT_FALSE(Enabled(IDC_CHK_ALT) || Enabled(IDC_CHK_CTRL) || Enabled(IDC_CHK_SHIFT) || Enabled(IDC_CMB_HOTKEY));
  Save();
  EXPECT_TRUE(seams.asker.questions().empty());
  EXPECT_EQ(host.Kinds(), Kinds{Kind::kSaved});
  EXPECT_FALSE(prefs.bHotKey);
  EXPECT_EQ(prefs.hotKeyCode, 123);
  EXPECT_EQ(prefs.hotKeyModifiers, 7);
}

TEST_F(OptionsDialog, ShiftFollowsCtrlAndAlt) {
  prefs.hotKeyModifiers = 0;
  Show();
  EXPECT_FALSE(Enabled(IDC_CHK_SHIFT));
  Click(IDC_CHK_CTRL);
  EXPECT_TRUE(Enabled(IDC_CHK_SHIFT));
  Click(IDC_CHK_ALT);
  Click(IDC_CHK_CTRL);
  EXPECT_TRUE(Enabled(IDC_CHK_SHIFT));
  Click(IDC_CHK_ALT);
  EXPECT_FALSE(Enabled(IDC_CHK_SHIFT));
}

TEST_F(OptionsDialog, MinutesBoxSelectsOnFocusAndRoundsOnLeaving) {
  prefs.saveEvery = 5;
  Show();
  SetFocus(Item(IDC_TEXT_SAVE_EVERY));
  Pump();
  DWORD start = 0, end = 0;
  SendMessageA(Item(IDC_TEXT_SAVE_EVERY), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  EXPECT_EQ(start, 0u);
  EXPECT_EQ(end, 1u);  // the whole text

  const std::pair<const char*, const char*> cases[] = {{"1.5", "2"}, {"2.5", "2"}, {"7x", "7"}, {"abc", "0"}};
  for (const auto& [typed, shown] : cases) {
    if (!Ticked(IDC_CHK_SAVE_EVERY)) Click(IDC_CHK_SAVE_EVERY);
    TypeMinutes(typed);
    EXPECT_EQ(MinutesText(), shown) << typed;
    EXPECT_EQ(prefs.saveEvery, std::stoi(shown)) << typed;  // taken at once, before any Save
    EXPECT_EQ(Ticked(IDC_CHK_SAVE_EVERY), std::string(shown) != "0") << typed;
  }
  // "abc" unticked "Every": the box is read-only and grey but stays enabled.
  EXPECT_TRUE(MinutesReadOnly());
  EXPECT_TRUE(Enabled(IDC_TEXT_SAVE_EVERY));
  EXPECT_EQ(dialog.MinutesBoxBackground(), 0xC0C0C0u);
}

TEST_F(OptionsDialog, UntickedEveryStillSavesTheIntervalAndTheNextShowingTicksIt) {
  prefs.saveEvery = 5;
  Show();
  Click(IDC_CHK_SAVE_EVERY);
  EXPECT_FALSE(Ticked(IDC_CHK_SAVE_EVERY));
  EXPECT_EQ(MinutesText(), "5");
  Save();
  EXPECT_EQ(prefs.saveEvery, 5);
  Show();
  EXPECT_TRUE(Ticked(IDC_CHK_SAVE_EVERY));
  EXPECT_FALSE(MinutesReadOnly());
}

TEST_F(OptionsDialog, CancelKeepsTheMinutesTakenButSavesNothing) {
  prefs.saveEvery = 5;
  Show();
  TypeMinutes("20");
  Click(IDC_CHK_CONFIRM_DELETE);
  host.changes.clear();
  ShowWindow(host.MainHwnd(), SW_HIDE);
  Click(IDC_BTN_CANCEL_OPTIONS);
  EXPECT_FALSE(dialog.Shown());
  EXPECT_EQ(host.Kinds(), Kinds{Kind::kCancelled});
  EXPECT_TRUE(IsWindowVisible(host.MainHwnd())) << "the main window comes back";
  EXPECT_EQ(prefs.saveEvery, 20);
  EXPECT_TRUE(prefs.bConfirmDelete);
}

// What Save reports for each of the three tray and taskbar buttons; the
// main window decides from it whether it is made anew.
TEST_F(OptionsDialog, SaveReportsTheTrayAndTaskbarChoice) {
  const struct {
    int choose;
    bool systray, taskbar;
  } cases[] = {
      {IDC_OPT_SHOW_IN_SYSTRAY, true, false},
      {IDC_OPT_SHOW_IN_TASKBAR, false, true},
      {IDC_OPT_SHOW_IN_BOTH, true, true},
  };
  for (const auto& c : cases) {
    Show();
    Click(c.choose);
    Save();
    ASSERT_EQ(host.Kinds(), Kinds{Kind::kSaved}) << c.choose;
    EXPECT_EQ(host.changes[0].preferences.bShowInSystray, c.systray) << c.choose;
    EXPECT_EQ(host.changes[0].preferences.bShowInTaskbar, c.taskbar) << c.choose;
    EXPECT_TRUE(IsWindowVisible(host.MainHwnd()));
    dialog.FinishShowing();
  }
}

// The main window's own reopening: Save's report closes it, and the dialog
// neither goes with it nor shows a window that is gone.
TEST_F(OptionsDialog, AMainWindowClosedOnTheReportIsNotShownAgain) {
  OptionsReport closing = [&](const OptionsChange&) {
    win32::SetOwner(dialog.hwnd(), nullptr);
    DestroyWindow(host.MainHwnd());
  };
  dialog.BeginShowing(host.MainHwnd(), prefs, host.editorStyle, closing);
  Click(IDC_BTN_SAVE);
  EXPECT_FALSE(IsWindow(host.MainHwnd()));
  ASSERT_TRUE(IsWindow(dialog.hwnd()));
  EXPECT_FALSE(dialog.Shown());
  dialog.FinishShowing();
}

TEST_F(OptionsDialog, ShowModalWaitsUntilTheDialogIsHidden) {
  Show();  // loads the dialog so a click can wait for it in the queue
  Click(IDC_BTN_CANCEL_OPTIONS);
  dialog.FinishShowing();
  host.changes.clear();
  PostMessageA(Item(IDC_CHK_ON_TOP), BM_CLICK, 0, 0);
  PostMessageA(Item(IDC_BTN_SAVE), BM_CLICK, 0, 0);
  dialog.ShowModal(host.MainHwnd(), prefs, host.editorStyle, host.Reporter());
  EXPECT_FALSE(dialog.Shown());
  EXPECT_TRUE(IsWindowEnabled(host.MainHwnd()));
  EXPECT_EQ(host.Kinds(), Kinds{Kind::kSaved});
  EXPECT_TRUE(prefs.bOnTop);
  // Reports after the wait go nowhere.
  host.changes.clear();
  SendMessageA(Item(IDC_BTN_CANCEL_OPTIONS), BM_CLICK, 0, 0);
  EXPECT_TRUE(host.changes.empty());
}

}  // namespace
}  // namespace jotterwk

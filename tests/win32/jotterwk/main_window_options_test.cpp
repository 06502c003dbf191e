// The Options dialog over the real main window: the run's one dialog, the
// reopening of the window, and what Save reaches (editor, store, hotkey).
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include "common/win32/ansi.h"
#include "jotterwk/mainwindow/main_window_options.h"
#include "jotterwk/settings/settings_ids.h"
#include "main_window_fixture.h"
#include "tray_probe.h"

namespace jotterwk_tests {
namespace {

using testing_support::Pump;

constexpr const char* kStoreKey = "Software\\Jotterwick\\Settings";

class MainWindowOptions : public MainWindowTest {
 protected:
  MainWindowOptions() { RegDeleteTreeA(HKEY_CURRENT_USER, kStoreKey); }
  ~MainWindowOptions() override { RegDeleteTreeA(HKEY_CURRENT_USER, kStoreKey); }

  // Opens the window and loads the dialog, so clicks can wait for it in the queue.
  jotterwk::FormOptions& OpenWithDialog(bool systray, bool taskbar,
                                       const std::vector<std::string>& notes = {"one", "two"}) {
    Open(notes);
    state.prefs.bShowInSystray = systray;
    state.prefs.bShowInTaskbar = taskbar;
      jotterwk::FormOptions& options = jotterwk::OptionsDialogOf(state);
    options.LoadOnce(Main());
    return options;
  }
  void PostClick(HWND control) { PostMessageA(control, BM_CLICK, 0, 0); }
  // The options menu entry, which waits until the dialog is hidden.
  void ChooseOptions() {
    SendMessageA(Main(), WM_COMMAND, IDM_OPTIONS, 0);
    Pump();
  }
};

TEST_F(MainWindowOptions, LeavingTrayOnlyClosesTheWindowForReopening) {
  jotterwk::FormOptions& options = OpenWithDialog(true, false);
  HWND before = Main();
  PostClick(options.Item(IDC_OPT_SHOW_IN_TASKBAR));
  PostClick(options.Item(IDC_BTN_SAVE));
  ChooseOptions();
  EXPECT_FALSE(IsWindow(before));
  EXPECT_TRUE(state.reloading);
  EXPECT_TRUE(seams.asker.questions().empty());  // no exit question on a reopening
  EXPECT_FALSE(seams.ender.ended);
  ASSERT_TRUE(IsWindow(options.hwnd()));
  EXPECT_FALSE(options.Shown());

  // The program's loop creates the window anew; its load reads what Save stored.
  window = std::make_unique<jotterwk::MainWindow>(state, "");
  window->Create();
  EXPECT_FALSE(state.reloading);
  EXPECT_TRUE(state.prefs.bShowInTaskbar);
  EXPECT_FALSE(state.prefs.bShowInSystray);
  EXPECT_EQ(CountText(), "1 of 2");
  EXPECT_EQ(&jotterwk::OptionsDialogOf(state), &options);
}

TEST_F(MainWindowOptions, BetweenTaskbarChoicesTheWindowStays) {
  jotterwk::FormOptions& options = OpenWithDialog(false, true);
  HWND before = Main();
  PostClick(options.Item(IDC_OPT_SHOW_IN_BOTH));
  PostClick(options.Item(IDC_BTN_SAVE));
  ChooseOptions();
  EXPECT_EQ(Main(), before);
  EXPECT_FALSE(state.reloading);
  EXPECT_TRUE(state.prefs.bShowInSystray && state.prefs.bShowInTaskbar);
  EXPECT_TRUE(IsWindowEnabled(Main()));
  EXPECT_EQ(jotterwk::SettingsStore().Read("ShowInSystray"), std::optional<std::string>("True"));
}

TEST_F(MainWindowOptions, SortingChosenRebuildsTheGoToListAfterTheDialog) {
  jotterwk::FormOptions& options = OpenWithDialog(true, false, {"zebra", "apple", "mango"});
  ASSERT_EQ(Entries(), (std::vector<std::string>{"zebra", "apple", "mango"}));
  PostClick(options.Item(IDC_CHK_SORTED));
  PostClick(options.Item(IDC_BTN_SAVE));
  ChooseOptions();
  EXPECT_EQ(Entries(), (std::vector<std::string>{"apple", "mango", "zebra"}));
  EXPECT_EQ(EditorText(), "apple");
}

TEST_F(MainWindowOptions, FontPicksReachTheEditorAndTheStore) {
  jotterwk::FormOptions& options = OpenWithDialog(true, false);
  jotterwk::FormColor& color = options.formColor();
  color.LoadOnce(options.hwnd(), window->NotesLook().style());
  // Queued in order: the font dialog opens and takes the next three, then Save.
  PostClick(options.Item(IDC_BTN_CHANGE_FONT));
  PostMessageA(color.Item(IDC_BACK_FIRST + 3), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
  PostMessageA(color.Item(IDC_BACK_FIRST + 3), WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
  PostClick(color.Item(IDC_BTN_OK_COLOR));
  PostClick(options.Item(IDC_BTN_SAVE));
  ChooseOptions();
  EXPECT_EQ(window->NotesLook().style().backColor, 65535u);
  EXPECT_EQ(jotterwk::SettingsStore().Read("TextBackColor"), std::optional<std::string>("65535"));
}

TEST_F(MainWindowOptions, SaveRegistersAndReleasesTheHotKey) {
  jotterwk::FormOptions& options = OpenWithDialog(true, false);
  state.prefs.bHotKey = true;
  state.prefs.hotKeyCode = VK_F11;
  state.prefs.hotKeyModifiers = MOD_ALT | MOD_CONTROL | MOD_SHIFT;
  PostClick(options.Item(IDC_BTN_SAVE));
  ChooseOptions();
  // Taken by the main window: another registration of the combination fails.
  EXPECT_FALSE(RegisterHotKey(nullptr, 77, MOD_ALT | MOD_CONTROL | MOD_SHIFT, VK_F11));

  PostClick(options.Item(IDC_CHK_HOTKEY));
  PostClick(options.Item(IDC_BTN_SAVE));
  ChooseOptions();
  EXPECT_FALSE(state.prefs.bHotKey);
  EXPECT_TRUE(RegisterHotKey(nullptr, 77, MOD_ALT | MOD_CONTROL | MOD_SHIFT, VK_F11));
  UnregisterHotKey(nullptr, 77);
}

TEST_F(MainWindowOptions, OpenFromTheTrayHidesTheDialogAndEndsItsWait) {
  jotterwk::FormOptions& options = OpenWithDialog(true, false);
  PostClick(options.Item(IDC_CHK_CONFIRM_DELETE));
  PostMessageA(Main(), WM_HOTKEY, 0, 0);
  ChooseOptions();
  EXPECT_FALSE(options.Shown());
  EXPECT_FALSE(state.prefs.bConfirmDelete);  // nothing saved
  EXPECT_TRUE(IsWindowEnabled(Main()));
}

// Every case of the three buttons: a change of the taskbar button closes the
// window for reopening; the dialog outlives it and is over the window it kept otherwise.
TEST_F(MainWindowOptions, ATaskbarChangeReopensTheMainWindow) {
  const struct {
    bool systray, taskbar;
    int choose;
    bool reopens;
  } cases[] = {
      {true, false, IDC_OPT_SHOW_IN_TASKBAR, true}, {true, false, IDC_OPT_SHOW_IN_BOTH, true},
      {false, true, IDC_OPT_SHOW_IN_SYSTRAY, true}, {false, true, IDC_OPT_SHOW_IN_BOTH, false},
      {true, true, IDC_OPT_SHOW_IN_TASKBAR, false}, {true, true, IDC_OPT_SHOW_IN_SYSTRAY, true},
  };
  for (const auto& c : cases) {
    jotterwk::FormOptions& options = OpenWithDialog(c.systray, c.taskbar);
    HWND before = Main();
    PostClick(options.Item(c.choose));
    PostClick(options.Item(IDC_BTN_SAVE));
    ChooseOptions();
    EXPECT_EQ(IsWindow(before) != FALSE, !c.reopens) << c.choose;
    EXPECT_EQ(state.reloading, c.reopens) << c.choose;
    ASSERT_TRUE(IsWindow(options.hwnd()));
    EXPECT_FALSE(options.Shown());
    if (!c.reopens) {
      EXPECT_EQ(GetWindow(options.hwnd(), GW_OWNER), Main()) << c.choose;
    }
    Discard();
    state.reloading = false;
  }
}

// The close for reopening asks to save the edited note; Cancel there keeps
// the window, the dialog over it, and the steps after the dialog still run.
TEST_F(MainWindowOptions, ACancelledCloseKeepsTheWindowAndItsSteps) {
  jotterwk::FormOptions& options = OpenWithDialog(true, false);
  ASSERT_TRUE(TrayIconShown(Main()));
  TypeInEditor("edited");
  seams.asker.Answer(IDCANCEL);
  HWND before = Main();
  PostClick(options.Item(IDC_OPT_SHOW_IN_TASKBAR));
  PostClick(options.Item(IDC_BTN_SAVE));
  ChooseOptions();
  ASSERT_EQ(seams.asker.questions().size(), 1u);
  EXPECT_EQ(Main(), before);
  EXPECT_FALSE(state.reloading);
  EXPECT_EQ(GetWindow(options.hwnd(), GW_OWNER), Main());
  EXPECT_TRUE(IsWindowEnabled(Main()));
  EXPECT_FALSE(TrayIconShown(Main())) << "the tray was unticked: its icon goes after the dialog";
}

// Always on top is off while the dialog shows, and afterwards as the dialog left it.
TEST_F(MainWindowOptions, AlwaysOnTopIsOffAroundTheDialog) {
  jotterwk::FormOptions& options = OpenWithDialog(true, false);
  window->OnTop(true);
  auto topmost = [&] { return (GetWindowLongA(Main(), GWL_EXSTYLE) & WS_EX_TOPMOST) != 0; };
  struct Watch {
    HWND main;
    std::vector<bool> topmostAtSave;
  } watch{Main(), {}};
  auto onSave = [](HWND button, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR data) {
    auto* seen = reinterpret_cast<Watch*>(data);
    if (message == BM_CLICK) seen->topmostAtSave.push_back((GetWindowLongA(seen->main, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0);
    return DefSubclassProc(button, message, wParam, lParam);
  };
  ASSERT_TRUE(SetWindowSubclass(options.Item(IDC_BTN_SAVE), onSave, 1, reinterpret_cast<DWORD_PTR>(&watch)));
  PostClick(options.Item(IDC_BTN_SAVE));
  ChooseOptions();
  EXPECT_TRUE(topmost());
  EXPECT_TRUE(state.prefs.bOnTop);

  PostClick(options.Item(IDC_CHK_ON_TOP));  // painted ticked: unticked now
  PostClick(options.Item(IDC_BTN_SAVE));
  ChooseOptions();
  RemoveWindowSubclass(options.Item(IDC_BTN_SAVE), onSave, 1);
  EXPECT_EQ(watch.topmostAtSave, (std::vector<bool>{false, false}));
  EXPECT_FALSE(topmost());
  EXPECT_FALSE(state.prefs.bOnTop);
}

// An interval starts the timer at Save; after any showing its minute count starts again.
TEST_F(MainWindowOptions, AnIntervalStartsTheAutosaveTimerAndEachShowingRestartsItsCount) {
  jotterwk::FormOptions& options = OpenWithDialog(true, false);
  ASSERT_FALSE(window->AutosaveTimer().running());
  state.prefs.saveEvery = 5;
  window->AutosaveTimer().minuteCount = 3;
  PostClick(options.Item(IDC_BTN_SAVE));
  ChooseOptions();
  EXPECT_TRUE(window->AutosaveTimer().running());
  EXPECT_EQ(window->AutosaveTimer().minuteCount, 0);
  EXPECT_EQ(state.prefs.saveEvery, 5);

  window->AutosaveTimer().minuteCount = 2;
  PostClick(options.Item(IDC_BTN_CANCEL_OPTIONS));
  ChooseOptions();
  EXPECT_EQ(window->AutosaveTimer().minuteCount, 0);
}

}  // namespace
}  // namespace jotterwk_tests

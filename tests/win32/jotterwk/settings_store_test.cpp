// LoadSettings and SaveSettings against the real registry, in a test key of
// their own under HKEY_CURRENT_USER\Software\JotterwickTests.
#include <gtest/gtest.h>

#include <map>

#include "common/win32/window.h"
#include "jotterwk/desktop/hotkey.h"
#include "jotterwk/settings/settings_store.h"
#include "support/plain_window.h"
#include "settings_test_key.h"
#include "support/test_support.h"

namespace jotterwk {
namespace {

using testing_support::PlainWindow;

class SettingsStoreTest : public ::testing::Test {
 protected:
  SettingsStoreTest() {
    editor.Attach(editorControl);
    target.mainWindow = window.hwnd();
    target.editor = &editor;
    target.restore = &restore;
    target.onTop = [this](bool value) { onTopCalls.push_back(value); };
    target.setHotKey = [this](int32_t code, int32_t modifiers) { SetHotKey(window.hwnd(), code, modifiers); };
    target.startMinimized = [this] { ++minimiseCalls; };
  }
  ~SettingsStoreTest() override {
    UnregisterHotKey(window.hwnd(), kHotKeyId);
  }

  void Store(const std::map<std::string, std::string>& values) { key.Store(values); }
  RECT Rect() const {
    RECT r{};
    GetWindowRect(window.hwnd(), &r);
    return r;
  }
  // True when the combination is free, that is nothing of ours holds it.
  static bool Free(UINT modifiers, UINT code) {
    PlainWindow probe;
    bool free = RegisterHotKey(probe.hwnd(), 7, modifiers, code);
    if (free) UnregisterHotKey(probe.hwnd(), 7);
    return free;
  }

  testing_support::TestSettingsKey key;
  const SettingsStore& store = key.store();
  PlainWindow window;
  HWND editorControl = CreateWindowExA(0, "EDIT", "", WS_CHILD | ES_MULTILINE, 0, 0, 100, 100, window.hwnd(),
                                       nullptr, GetModuleHandleA(nullptr), nullptr);
  EditorLook editor;
  std::optional<WindowPlace> restore;
  SettingsWindow target;
  Preferences prefs;
  std::vector<bool> onTopCalls;
  int minimiseCalls = 0;
};

TEST_F(SettingsStoreTest, WithNoKeyStoredTheDefaultsAndTheDesignedPlace) {
  RECT before = Rect();
  EditorStyle odd{"Courier New", 12, 255, 65280};
  editor.SetStyle(odd);
  LoadSettings(store, prefs, false, target);
  EXPECT_TRUE(prefs.bConfirmDelete && prefs.bConfirmPrint && prefs.bConfirmClose && prefs.bShowInSystray &&
              prefs.bSaveOnExit && prefs.bHotKey);
  EXPECT_FALSE(prefs.bOnTop || prefs.bStartMinimized || prefs.bMinOnClose || prefs.bShowInTaskbar ||
               prefs.bSaveOnMin || prefs.bSorted);
  EXPECT_EQ(prefs.saveEvery, 0);
  EXPECT_EQ(prefs.hotKeyCode, 72);
  EXPECT_EQ(prefs.hotKeyModifiers, 6);
  EXPECT_EQ(editor.style().fontName, "Arial");
  EXPECT_EQ(editor.style().fontSize, 9);
  EXPECT_EQ(editor.style().backColor, 16777215u);
  EXPECT_EQ(editor.style().foreColor, 0u);
  EXPECT_EQ(onTopCalls, std::vector<bool>{false});
  EXPECT_EQ(minimiseCalls, 0);
  RECT after = Rect();
  EXPECT_TRUE(EqualRect(&before, &after));
  EXPECT_FALSE(Free(MOD_CONTROL | MOD_SHIFT, 'H'));  // Ctrl+Shift+H registered
  // The editor really uses the font: Arial at 9 points.
  HFONT font = reinterpret_cast<HFONT>(SendMessageA(editorControl, WM_GETFONT, 0, 0));
  LOGFONTA description{};
  ASSERT_TRUE(GetObjectA(font, sizeof description, &description));
  EXPECT_STREQ(description.lfFaceName, "Arial");
  EXPECT_EQ(description.lfHeight, -MulDiv(9, win32::SystemDpi(), 72));
}

TEST_F(SettingsStoreTest, SavingWritesTheTwentyThreeValuesAsTheirTextForms) {
  LoadSettings(store, prefs, false, target);
  SaveSettings(store, prefs, target);
  WindowPlace place = PlaceOf(window.hwnd());
  const std::pair<const char*, std::string> expected[] = {
      {"Left", std::to_string(place.left)}, {"Top", std::to_string(place.top)},
      {"Height", std::to_string(place.height)}, {"Width", std::to_string(place.width)},
      {"ConfirmDelete", "True"}, {"ConfirmPrint", "True"}, {"ConfirmClose", "True"}, {"OnTop", "False"},
      {"StartMinimized", "False"}, {"MinOnClose", "False"}, {"ShowInTaskbar", "False"}, {"ShowInSystray", "True"},
      {"SaveOnExit", "True"}, {"SaveEvery", "0"}, {"SaveOnMin", "False"}, {"Sorted", "False"}, {"HotKey", "True"},
      {"HotKeyCode", "72"}, {"HotKeyModifiers", "6"}, {"TextFont", "Arial"}, {"TextSize", "9"},
      {"TextBackColor", "16777215"}, {"TextForeColor", "0"},
  };
  for (const auto& [key, text] : expected) EXPECT_EQ(store.Read(key), text) << key;
  win32::OwnedKey opened;
  HKEY handle = nullptr;
  ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, key.path().c_str(), 0, KEY_QUERY_VALUE, &handle), ERROR_SUCCESS);
  opened.reset(handle);
  DWORD values = 0;
  RegQueryInfoKeyA(opened.get(), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &values, nullptr, nullptr,
                   nullptr, nullptr);
  EXPECT_EQ(values, 23u);
  DWORD type = 0;
  RegQueryValueExA(opened.get(), "TextSize", nullptr, &type, nullptr, nullptr);
  EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
}

TEST_F(SettingsStoreTest, StoredValuesReadBackAfterASave) {
  Store({{"OnTop", "true"}, {"SaveEvery", "5"}, {"Sorted", "-1"}, {"HotKey", "0"}, {"TextFont", "Courier New"},
         {"TextSize", "8.25"}, {"TextBackColor", "255"}, {"TextForeColor", "65280"}, {"StartMinimized", "True"}});
  LoadSettings(store, prefs, false, target);
  EXPECT_EQ(onTopCalls, std::vector<bool>{true});
  EXPECT_EQ(minimiseCalls, 1);
  EXPECT_EQ(prefs.saveEvery, 5);
  EXPECT_TRUE(prefs.bSorted);
  EXPECT_EQ(editor.style().fontName, "Courier New");
  EXPECT_EQ(editor.style().fontSize, 8.25);
  SaveSettings(store, prefs, target);
  EXPECT_EQ(store.Read("OnTop"), "True");
  EXPECT_EQ(store.Read("Sorted"), "True");
  EXPECT_EQ(store.Read("HotKey"), "False");
  EXPECT_EQ(store.Read("TextSize"), "8.25");
  EXPECT_EQ(store.Read("TextBackColor"), "255");
  EXPECT_EQ(store.Read("TextForeColor"), "65280");
}

TEST_F(SettingsStoreTest, BothTrayAndTaskbarOffGiveTheTaskbarOnly) {
  Store({{"ShowInSystray", "False"}, {"ShowInTaskbar", "False"}});
  LoadSettings(store, prefs, false, target);
  EXPECT_FALSE(prefs.bShowInSystray);
  EXPECT_TRUE(prefs.bShowInTaskbar);
}

// A left equal to the screen's width is applied too, but puts the window on
// no monitor of a single screen: the test below shows where it goes.
TEST_F(SettingsStoreTest, AWidthEqualToTheScreenIsNotAppliedALeftJustInsideIs) {
  RECT before = Rect();
  const int screenW = win32::ScreenWidthTwips(), screenH = win32::ScreenHeightTwips();
  // One pixel in from the corner: the window's corner stays on the screen.
  const int nearW = screenW - win32::PixelsToTwips(1), nearH = screenH - win32::PixelsToTwips(1);
  Store({{"Left", std::to_string(nearW)}, {"Width", std::to_string(screenW)}, {"Top", std::to_string(nearH)},
         {"Height", std::to_string(screenH)}});
  LoadSettings(store, prefs, false, target);
  RECT after = Rect();
  EXPECT_EQ(after.left, win32::TwipsToPixels(nearW));
  EXPECT_EQ(after.top, win32::TwipsToPixels(nearH));
  EXPECT_EQ(after.right - after.left, before.right - before.left);
  EXPECT_EQ(after.bottom - after.top, before.bottom - before.top);
}

// The place a window had on a monitor that is gone (a laptop taken from its
// dock): applied, it would show nowhere; the window comes back onto the
// nearest monitor's work area, as close to that place as it fits.
TEST_F(SettingsStoreTest, APlaceOnNoMonitorComesBackOntoTheNearestWorkArea) {
  RECT work{};
  ASSERT_TRUE(SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0));
  const RECT before = Rect();
  const int width = before.right - before.left, height = before.bottom - before.top;
  const struct {
    const char* name;
    int leftTwips, topTwips;
    LONG left, top;
  } cases[] = {
      {"a monitor to the left", -30000, 1500, work.left, win32::TwipsToPixels(1500)},
      {"at the screen's width and height", win32::ScreenWidthTwips(), win32::ScreenHeightTwips(), work.right - width,
       work.bottom - height},
  };
  for (const auto& c : cases) {
    Store({{"Left", std::to_string(c.leftTwips)}, {"Top", std::to_string(c.topTwips)}});
    LoadSettings(store, prefs, false, target);
    const RECT after = Rect();
    EXPECT_EQ(after.left, c.left) << c.name;
    EXPECT_EQ(after.top, c.top) << c.name;
    EXPECT_EQ(after.right - after.left, width) << c.name;
  }
}

TEST_F(SettingsStoreTest, EachWindowValueByItselfAndAnUnreadableOneCountsAsZero) {
  Store({{"Left", "1500"}, {"Top", "abc"}, {"Width", "6000.5"}, {"Height", "99999999999"}});
  RECT before = Rect();
  LoadSettings(store, prefs, false, target);
  RECT after = Rect();
  EXPECT_EQ(after.left, win32::TwipsToPixels(1500));
  EXPECT_EQ(after.top, 0);
  EXPECT_EQ(after.right - after.left, win32::TwipsToPixels(6000));
  EXPECT_EQ(after.bottom - after.top, before.bottom - before.top);  // beyond 32 bits: skipped
}

TEST_F(SettingsStoreTest, ATextSizeOfZeroOrNoNumberGivesNinePoints) {
  for (const char* text : {"0", "abc"}) {
    editor.SetFontSize(14);
    Store({{"TextSize", text}});
    LoadSettings(store, prefs, false, target);
    EXPECT_EQ(editor.style().fontSize, 9) << text;
  }
  editor.SetFontSize(14);
  Store({{"TextSize", "-3"}});
  LoadSettings(store, prefs, false, target);
  EXPECT_EQ(editor.style().fontSize, 14);  // refused: the size stays
}

// The name and the size are read and taken each on its own, though the editor
// gets one font made from both.
TEST_F(SettingsStoreTest, TheFontNameAndSizeEachStandAlone) {
  struct Case {
    const char* font;
    const char* size;
    const char* expectedName;
    double expectedSize;
  };
  const Case cases[] = {
      {"Times New Roman", "12", "Times New Roman", 12},
      {"A font name far too long for any face name field", "12", "Courier New", 12},
      {"", "11", "Courier New", 11},
      {"Times New Roman", "-3", "Times New Roman", 14},
  };
  for (const Case& c : cases) {
    editor.SetStyle({"Courier New", 14, 16777215, 0});
    Store({{"TextFont", c.font}, {"TextSize", c.size}});
    LoadSettings(store, prefs, false, target);
    EXPECT_EQ(editor.style().fontName, c.expectedName) << c.font << " / " << c.size;
    EXPECT_EQ(editor.style().fontSize, c.expectedSize) << c.font << " / " << c.size;
    LOGFONTA shown{};
    auto font = reinterpret_cast<HFONT>(SendMessageA(editorControl, WM_GETFONT, 0, 0));
    ASSERT_TRUE(font && GetObjectA(font, sizeof shown, &shown));
    EXPECT_STREQ(shown.lfFaceName, c.expectedName) << c.font << " / " << c.size;
  }
}

TEST_F(SettingsStoreTest, AnUnreadableValueKeepsTheVariableItHadBefore) {
  prefs.bConfirmDelete = true;
  prefs.hotKeyCode = 70;
  Store({{"ConfirmDelete", "sometimes"}, {"HotKeyCode", "F"}, {"TextBackColor", "-5"}});
  editor.SetBackColor(255);
  LoadSettings(store, prefs, false, target);
  EXPECT_TRUE(prefs.bConfirmDelete);
  EXPECT_EQ(prefs.hotKeyCode, 70);
  EXPECT_EQ(editor.style().backColor, 255u);
}

TEST_F(SettingsStoreTest, HotKeyFalseRegistersNothingWhateverTheCode) {
  Store({{"HotKey", "False"}, {"HotKeyCode", "75"}, {"HotKeyModifiers", "3"}});
  LoadSettings(store, prefs, false, target);
  EXPECT_FALSE(prefs.bHotKey);
  EXPECT_TRUE(Free(MOD_CONTROL | MOD_ALT, 'K'));
  EXPECT_TRUE(Free(MOD_CONTROL | MOD_SHIFT, 'H'));
}

TEST_F(SettingsStoreTest, AReopenedWindowDoesNotStartMinimised) {
  Store({{"StartMinimized", "True"}});
  LoadSettings(store, prefs, true, target);
  EXPECT_TRUE(prefs.bStartMinimized);
  EXPECT_EQ(minimiseCalls, 0);
}

TEST_F(SettingsStoreTest, WhileMinimisedTheRememberedNormalPlaceIsStored) {
  restore = WindowPlace{40000, 1200, 4470, 3675};  // wider than 16 bits hold
  ShowWindow(window.hwnd(), SW_SHOWMINNOACTIVE);
  ASSERT_TRUE(IsIconic(window.hwnd()));
  SaveSettings(store, prefs, target);
  EXPECT_EQ(store.Read("Left"), "40000");
  EXPECT_EQ(store.Read("Top"), "1200");
  EXPECT_EQ(store.Read("Width"), "4470");
  EXPECT_EQ(store.Read("Height"), "3675");
}

TEST_F(SettingsStoreTest, NeverSeenNormalLeavesTheStoredPlaceAlone) {
  Store({{"Left", "1500"}});
  ShowWindow(window.hwnd(), SW_SHOWMINNOACTIVE);
  SaveSettings(store, prefs, target);
  EXPECT_EQ(store.Read("Left"), "1500");
  EXPECT_FALSE(store.Read("Width"));
  EXPECT_EQ(store.Read("ConfirmDelete"), "False");
}

TEST_F(SettingsStoreTest, APlaceBeyondSixteenBitsOfTwipsIsStoredWhole) {
  SetWindowPos(window.hwnd(), nullptr, 2500, 10, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  SaveSettings(store, prefs, target);
  EXPECT_EQ(store.Read("Left"), std::to_string(win32::PixelsToTwips(2500)));
  EXPECT_GT(std::stoi(*store.Read("Left")), 32767);
}

}  // namespace
}  // namespace jotterwk

#include "jotterwk/settings/font_dialog.h"

#include <gtest/gtest.h>
#include <commctrl.h>

#include <vector>

#include "common/win32/ansi.h"
#include "jotterwk/settings/options_dialog.h"
#include "jotterwk/settings/settings_ids.h"
#include "options_main_fake.h"
#include "support/dpi_change.h"
#include "support/test_support.h"

namespace jotterwk {
namespace {

using testing_support::Pump;

constexpr uint32_t kRed = 255, kBlue = 16711680, kYellow = 65535, kGreen = 65280;

class FontDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    owner = CreateWindowExA(0, "STATIC", "owner", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
    dialog.LoadOnce(owner, editor);
    ASSERT_TRUE(dialog.Loaded());
  }
  void TearDown() override { DestroyWindow(owner); }

  HWND Item(int id) { return dialog.Item(id); }
  std::vector<std::string> Entries(int id) {
    std::vector<std::string> entries;
    HWND combo = Item(id);
    int count = static_cast<int>(SendMessageA(combo, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
      char text[256] = {};
      SendMessageA(combo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
      entries.push_back(text);
    }
    return entries;
  }
  // Chooses a list entry as a click would: selection, then the notification.
  void Choose(int id, int index) {
    SendMessageA(Item(id), CB_SETCURSEL, index, 0);
    SendMessageA(dialog.hwnd(), WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(Item(id)));
    Pump();
  }
  int IndexOf(int id, const std::string& text) {
    return static_cast<int>(SendMessageA(Item(id), CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                         reinterpret_cast<LPARAM>(text.c_str())));
  }
  // Types into the size box's edit field, character by character.
  void TypeSize(const std::string& text) {
    COMBOBOXINFO info{sizeof info};
    GetComboBoxInfo(Item(IDC_CMB_SIZE), &info);
    SendMessageA(info.hwndItem, EM_SETSEL, 0, -1);
    SendMessageA(info.hwndItem, WM_CHAR, VK_BACK, 0);
    for (char c : text) SendMessageA(info.hwndItem, WM_CHAR, static_cast<unsigned char>(c), 0);
    Pump();
  }
  void ClickSwatch(int firstId, int index) {
    HWND swatch = Item(firstId + index);
    SendMessageA(swatch, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
    SendMessageA(swatch, WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
    Pump();
  }
  LOGFONTA SampleFont() {
    LOGFONTA font{};
    auto handle = reinterpret_cast<HFONT>(SendMessageA(Item(IDC_LBL_SAMPLE), WM_GETFONT, 0, 0));
    GetObjectA(handle, sizeof font, &font);
    return font;
  }

  testing_support::Seams seams;
  EditorStyle editor{"Courier New", 10, 16777215, 0};
  HWND owner = nullptr;
  FormColor dialog;
};

TEST_F(FontDialog, LoadsTheScreenFontsSortedAndTheFourteenSizes) {
  EXPECT_EQ(win32::WindowText(dialog.hwnd()), "Choose font and color");
  auto fonts = Entries(IDC_CMB_FONT);
  ASSERT_GT(fonts.size(), 1u);
  for (size_t i = 1; i < fonts.size(); ++i) EXPECT_LE(lstrcmpiA(fonts[i - 1].c_str(), fonts[i].c_str()), 0) << fonts[i];
  EXPECT_EQ(Entries(IDC_CMB_SIZE), (std::vector<std::string>{"8", "10", "12", "14", "16", "18", "20", "24", "28",
                                                             "32", "36", "40", "44", "48"}));
  EXPECT_EQ(dialog.ForeColBox(), 16777215u);
  EXPECT_EQ(dialog.BackColBox(), 16777215u);
  EXPECT_FALSE(IsWindowVisible(dialog.hwnd()));
}

TEST_F(FontDialog, SampleStartsWithTheEditorsLookWhateverTheListsShow) {
  EXPECT_EQ(dialog.Sample(), editor);
  EXPECT_EQ(win32::WindowText(Item(IDC_CMB_SIZE)), "10");
  EXPECT_EQ(win32::WindowText(Item(IDC_LBL_SAMPLE)), "Jotterwick");
  EXPECT_EQ(SampleFont().lfWeight, FW_NORMAL);
  EXPECT_FALSE(SampleFont().lfItalic);
}

TEST_F(FontDialog, TypefaceSizeAndTypedSizeGoToTheSample) {
  auto fonts = Entries(IDC_CMB_FONT);
  const std::string& face = fonts.back();
  Choose(IDC_CMB_SIZE, IndexOf(IDC_CMB_SIZE, "24"));
  EXPECT_EQ(dialog.Sample().fontSize, 24);
  TypeSize("11");  // not in the list
  EXPECT_EQ(win32::WindowText(Item(IDC_CMB_SIZE)), "11");
  EXPECT_EQ(dialog.Sample().fontSize, 11);
  Choose(IDC_CMB_FONT, static_cast<int>(fonts.size()) - 1);
  EXPECT_EQ(dialog.Sample().fontName, face);
  EXPECT_EQ(dialog.Sample().fontSize, 11);
  EXPECT_EQ(SampleFont().lfFaceName, face);
  EXPECT_EQ(SampleFont().lfHeight, -MulDiv(11, win32::SystemDpi(), 72));
}

// On a monitor of another DPI the sample's size is in that DPI's pixels,
// the next pick's too, and back again.
TEST_F(FontDialog, TheSampleFollowsTheDialogsDpi) {
  const RECT frame = testing_support::WindowRect(dialog.hwnd());
  const int systemDpi = win32::SystemDpi();
  for (int dpi : {144, systemDpi}) {
    SCOPED_TRACE(dpi);
    testing_support::SendDpiChange(dialog.hwnd(), dpi, testing_support::SuggestedRect(frame, systemDpi, dpi));
    Pump();
    EXPECT_EQ(SampleFont().lfHeight, -MulDiv(10, dpi, 72));
    Choose(IDC_CMB_SIZE, IndexOf(IDC_CMB_SIZE, "20"));
    EXPECT_EQ(SampleFont().lfHeight, -MulDiv(20, dpi, 72));
    Choose(IDC_CMB_SIZE, IndexOf(IDC_CMB_SIZE, "10"));
  }
}

TEST_F(FontDialog, SizeTextThatIsNoNumberChangesTheTypefaceOnly) {
  TypeSize("abc");
  EXPECT_EQ(dialog.Sample().fontSize, 10);
  Choose(IDC_CMB_FONT, 0);
  EXPECT_EQ(dialog.Sample().fontName, Entries(IDC_CMB_FONT)[0]);
  EXPECT_EQ(dialog.Sample().fontSize, 10);
}

TEST_F(FontDialog, SwatchesColourTheirBoxAndTheSample) {
  ClickSwatch(IDC_FORE_FIRST, 2);
  ClickSwatch(IDC_BACK_FIRST, 6);
  EXPECT_EQ(dialog.ForeColBox(), kRed);
  EXPECT_EQ(dialog.BackColBox(), kBlue);
  EXPECT_EQ(dialog.Sample().foreColor, kRed);
  EXPECT_EQ(dialog.Sample().backColor, kBlue);
  // The label is drawn in the sample's colours.
  HDC dc = GetDC(Item(IDC_LBL_SAMPLE));
  auto brush = reinterpret_cast<HBRUSH>(SendMessageA(dialog.hwnd(), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                                                     reinterpret_cast<LPARAM>(Item(IDC_LBL_SAMPLE))));
  EXPECT_EQ(GetTextColor(dc), kRed);
  EXPECT_EQ(GetBkColor(dc), kBlue);
  LOGBRUSH painted{};
  GetObjectA(brush, sizeof painted, &painted);
  EXPECT_EQ(painted.lbColor, kBlue);
  ReleaseDC(Item(IDC_LBL_SAMPLE), dc);
}

TEST_F(FontDialog, OkAndCancelOnlyHideAndAShowingTakesTheEditorsColoursAgain) {
  for (int button : {IDC_BTN_CANCEL_COLOR, IDC_BTN_OK_COLOR}) {
    dialog.Show(editor);
    EXPECT_TRUE(IsWindowVisible(dialog.hwnd()));
    Choose(IDC_CMB_SIZE, IndexOf(IDC_CMB_SIZE, "16"));
    ClickSwatch(IDC_FORE_FIRST, 3);
    ClickSwatch(IDC_BACK_FIRST, 4);
    SendMessageA(Item(button), BM_CLICK, 0, 0);
    Pump();
    EXPECT_FALSE(IsWindowVisible(dialog.hwnd()));
    EXPECT_EQ(dialog.Sample().foreColor, kYellow);
    EXPECT_EQ(dialog.Sample().backColor, kGreen);
  }
  editor.foreColor = kBlue;
  dialog.Show(editor);
  EXPECT_EQ(dialog.Sample().foreColor, kBlue);
  EXPECT_EQ(dialog.Sample().backColor, 16777215u);
  EXPECT_EQ(dialog.Sample().fontSize, 16);  // the typeface and size stay
  EXPECT_EQ(dialog.ForeColBox(), kYellow);  // the boxes are not reset
}

// Picks in the font dialog, Cancel there and in the Options dialog, then a
// later Save of the Options dialog applies them.
TEST(FontDialogWithOptions, CancelledPicksReachTheEditorAtTheNextSave) {
  testing_support::Seams seams;
  Preferences prefs;
  prefs.bShowInSystray = true;
  testing::FakeOptionsMain host(prefs);
  FormOptions options;
  host.ShowOver(options);
  FormColor& color = options.formColor();
  color.LoadOnce(options.hwnd(), host.editorStyle);
  PostMessageA(color.Item(IDC_FORE_FIRST + 2), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
  PostMessageA(color.Item(IDC_FORE_FIRST + 2), WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
  PostMessageA(color.Item(IDC_BTN_CANCEL_COLOR), BM_CLICK, 0, 0);
  SendMessageA(options.Item(IDC_BTN_CHANGE_FONT), BM_CLICK, 0, 0);  // waits for the posted clicks
  EXPECT_FALSE(IsWindowVisible(color.hwnd()));
  EXPECT_EQ(color.Sample().foreColor, kRed);
  SendMessageA(options.Item(IDC_BTN_CANCEL_OPTIONS), BM_CLICK, 0, 0);
  options.FinishShowing();
  EXPECT_EQ(host.editorStyle.foreColor, 0u);

  host.ShowOver(options);
  SendMessageA(options.Item(IDC_BTN_SAVE), BM_CLICK, 0, 0);
  Pump();
  EXPECT_EQ(host.editorStyle.foreColor, kRed);
  EXPECT_EQ(host.editorStyle.fontName, "Arial");
}

// Hidden while the Options dialog is still disabled, the font dialog would
// hand the activation to another program.
TEST(FontDialogWithOptions, ClosingEnablesTheOptionsDialogBeforeHiding) {
  testing_support::Seams seams;
  Preferences prefs;
  testing::FakeOptionsMain host(prefs);
  FormOptions options;
  host.ShowOver(options);
  FormColor& color = options.formColor();
  color.LoadOnce(options.hwnd(), host.editorStyle);
  struct Watch {
    HWND options;
    std::vector<bool> ownerEnabledAtHide;
  } watch{options.hwnd(), {}};
  auto onHide = [](HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR data) {
    auto* seen = reinterpret_cast<Watch*>(data);
    if (message == WM_WINDOWPOSCHANGING && (reinterpret_cast<WINDOWPOS*>(lParam)->flags & SWP_HIDEWINDOW))
      seen->ownerEnabledAtHide.push_back(IsWindowEnabled(seen->options) != FALSE);
    return DefSubclassProc(window, message, wParam, lParam);
  };
  ASSERT_TRUE(SetWindowSubclass(color.hwnd(), onHide, 1, reinterpret_cast<DWORD_PTR>(&watch)));
  for (int closeButton : {IDC_BTN_OK_COLOR, IDC_BTN_CANCEL_COLOR}) {
    PostMessageA(color.Item(closeButton), BM_CLICK, 0, 0);
    SendMessageA(options.Item(IDC_BTN_CHANGE_FONT), BM_CLICK, 0, 0);  // runs until the posted click closes it
  }
  RemoveWindowSubclass(color.hwnd(), onHide, 1);
  EXPECT_EQ(watch.ownerEnabledAtHide, (std::vector<bool>{true, true}));
  EXPECT_TRUE(IsWindowEnabled(options.hwnd()));
  SendMessageA(options.Item(IDC_BTN_CANCEL_OPTIONS), BM_CLICK, 0, 0);
  options.FinishShowing();
}

// Without the font dialog ever shown, Save gives the editor the look it has.
TEST(FontDialogWithOptions, SaveBeforeAnyPickKeepsTheEditorsLook) {
  testing_support::Seams seams;
  Preferences prefs;
  testing::FakeOptionsMain host(prefs);
  host.editorStyle = {"Courier New", 8.25, 65535, 255};
  FormOptions options;
  host.ShowOver(options);
  SendMessageA(options.Item(IDC_BTN_SAVE), BM_CLICK, 0, 0);
  Pump();
  EXPECT_EQ(host.editorStyle, (EditorStyle{"Courier New", 8.25, 65535, 255}));
}

}  // namespace
}  // namespace jotterwk

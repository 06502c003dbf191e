// The main window's controls, pictures, options menu, keys and time stamp.
#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "common/win32/ansi.h"
#include "common/win32/window.h"
#include "main_window_fixture.h"

namespace jotterwk_tests {
namespace {

TEST_F(MainWindowTest, EditorTakesNotesBeyondTheControlsDefaultLimit) {
  Open({"short"});
  // Whole lines of 46 characters are added until 70000 is reached: 1522 lines, 70012 characters,
  // more than a 16-bit length can hold.
  std::string longNote;
  while (longNote.size() < 70000) longNote += "a line of a long note, long enough to matter\r\n";
  win32::SetWindowTextString(window->Editor(), longNote);
  // Text cut off at a limit would come back shorter, so comparing the lengths is enough.
  EXPECT_EQ(EditorText().size(), longNote.size());
}

TEST_F(MainWindowTest, ControlsHaveTheirCaptionsAndStartStates) {
  Open({"one"});
  EXPECT_EQ(win32::WindowText(Main()), "Jotterwick");
  struct Caption {
    int id;
    const char* text;
  };
  // The ampersand is part of the window text and marks the access key: "&New" answers to Alt+N and
  // "&Save All" to Alt+S, which the access key test below relies on.
  for (auto c : {Caption{IDC_BTNFIRST, "<<"}, Caption{IDC_BTNPREV, "&<"}, Caption{IDC_BTNNEXT, "&>"},
                 Caption{IDC_BTNLAST, ">>"}, Caption{IDC_BTNNEW, "&New"}, Caption{IDC_BTNSAVE, "&Save All"},
                 Caption{IDC_BTNDELETE, "Delete"}})
    EXPECT_EQ(win32::WindowText(Control(c.id)), c.text);
  // The static control gives back the handle of the bitmap it shows, so comparing handles proves
  // that picture 0 is the one shown at the start.
  EXPECT_EQ(SendMessageA(Control(IDC_IMGABOUT), STM_GETIMAGE, IMAGE_BITMAP, 0),
            reinterpret_cast<LRESULT>(window->AboutPicture(0)));
  EXPECT_EQ(SendMessageA(Control(IDC_IMGONTOP), STM_GETIMAGE, IMAGE_BITMAP, 0),
            reinterpret_cast<LRESULT>(window->OnTopPicture(0)));
  for (int i = 0; i < 2; ++i) {
    BITMAP about{}, onTop{};
    ASSERT_TRUE(GetObjectA(window->AboutPicture(i), sizeof about, &about));
    ASSERT_TRUE(GetObjectA(window->OnTopPicture(i), sizeof onTop, &onTop));
    EXPECT_EQ(about.bmWidth, win32::Scale(18));
    EXPECT_EQ(onTop.bmWidth, win32::Scale(21));
  }
  // Two separate bitmaps are needed, because the next test tells the lit icon from the dark one by
  // handle alone.
  EXPECT_NE(window->AboutPicture(0), window->AboutPicture(1));
}

TEST_F(MainWindowTest, AboutIconLightsUnderTheMouseAndGoesOutOverItsNeighbours) {
  Open({"one"});
  struct Move {
    HWND over;
    int picture;
  };
  // The order matters, since each step starts from the state the last one left. New keeps the icon
  // lit, while the editor, Delete and the bare window put it out. The icon is visited again before
  // each of these last two, so that they have something to put out.
  const Move moves[] = {
      {Control(IDC_IMGABOUT), 1}, {Control(IDC_BTNNEW), 1},    {window->Editor(), 0}, {Control(IDC_IMGABOUT), 1},
      {Control(IDC_BTNDELETE), 0}, {Control(IDC_IMGABOUT), 1}, {Main(), 0},
  };
  for (const auto& move : moves) {
    // WM_SETCURSOR names the window under the mouse in wParam, and the hit test and mouse message
    // in lParam. Sending it directly spares the test from moving the real pointer.
    SendMessageA(Main(), WM_SETCURSOR, reinterpret_cast<WPARAM>(move.over), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    EXPECT_EQ(SendMessageA(Control(IDC_IMGABOUT), STM_GETIMAGE, IMAGE_BITMAP, 0),
              reinterpret_cast<LRESULT>(window->AboutPicture(move.picture)))
        << GetDlgCtrlID(move.over);
  }
}

// The colours of a picture, read back as 32-bit RGB values.
std::vector<COLORREF> PixelsOf(HBITMAP picture) {
  BITMAP size{};
  // An empty result means that the handle is no bitmap; the loop of the next test asserts against
  // that before it counts.
  if (!GetObjectA(picture, sizeof size, &size)) return {};
  BITMAPINFO info{};
  // The negative height asks for rows from the top down, so the first value is the top left pixel.
  // At 32 bits a row needs no padding, and width times height values are exactly enough.
  info.bmiHeader = {sizeof info.bmiHeader, size.bmWidth, -size.bmHeight, 1, 32, BI_RGB};
  std::vector<RGBQUAD> bits(static_cast<size_t>(size.bmWidth) * size.bmHeight);
  win32::WindowDC screen(nullptr);
  GetDIBits(screen.dc(), picture, 0, static_cast<UINT>(size.bmHeight), bits.data(), &info, DIB_RGB_COLORS);
  std::vector<COLORREF> colours;
  // RGBQUAD stores blue first and COLORREF has red in its low byte, so the parts are put together
  // anew. The unused fourth byte is dropped and cannot upset a comparison.
  for (const RGBQUAD& bit : bits) colours.push_back(RGB(bit.rgbRed, bit.rgbGreen, bit.rgbBlue));
  return colours;
}

// The pictures were drawn on the classic grey; they stand on the window's own face colour.
TEST_F(MainWindowTest, PicturesStandOnTheWindowsFaceColour) {
  Open({"one"});
  const COLORREF face = GetSysColor(COLOR_3DFACE) & 0xFFFFFF;
  const COLORREF classicGrey = RGB(192, 192, 192);
  // With both colours equal, the checks below would contradict each other: no pixel of the grey,
  // yet some of the face colour.
  ASSERT_NE(face, classicGrey) << "the test needs a face colour other than the pictures' grey";
  // The top left corner is background, so it must have taken the face colour.
  EXPECT_EQ(PixelsOf(window->AboutPicture(0)).front(), face);
  for (int i = 0; i < 2; ++i) {
    for (HBITMAP picture : {window->AboutPicture(i), window->OnTopPicture(i)}) {
      std::vector<COLORREF> pixels = PixelsOf(picture);
      ASSERT_FALSE(pixels.empty());
      EXPECT_EQ(std::count(pixels.begin(), pixels.end(), classicGrey), 0) << "picture " << i;
      EXPECT_GT(std::count(pixels.begin(), pixels.end(), face), 0) << "picture " << i;
    }
  }
}

// Reads the entries by position, because separators have no text to look up; they are given as
// "-". The texts keep their ampersands and the tab before the shortcut, and anything beyond 99
// characters is cut.
std::vector<std::string> MenuTexts(HMENU menu) {
  std::vector<std::string> texts;
  for (int i = 0; i < GetMenuItemCount(menu); ++i) {
    char text[100] = {};
    GetMenuStringA(menu, i, text, sizeof text, MF_BYPOSITION);
    texts.push_back(GetMenuState(menu, i, MF_BYPOSITION) & MF_SEPARATOR ? "-" : text);
  }
  return texts;
}

TEST_F(MainWindowTest, OptionsMenuHoldsItsEntriesInOrderAndUndeleteOnlyAfterADelete) {
  Open({"one", "two"});
  const std::vector<std::string> entries = {"&About / Tips...", "&Options...\tCtrl+O", "&Help...\tF1", "-",
                                            "&Find...\tCtrl+F", "&Print note...", "Print all &notes...", "-",
                                            "E&xit"};
  // The menu is asked for anew at each check, since its entries depend on whether there is a
  // deleted note to bring back.
  EXPECT_EQ(MenuTexts(window->OptionsMenu()), entries);
  Press(IDC_BTNDELETE);
  std::vector<std::string> withUndelete = {"&Undelete note", "-"};
  // The undelete entry and its separator go in front; the rest must stay the same and in the same
  // order.
  withUndelete.insert(withUndelete.end(), entries.begin(), entries.end());
  EXPECT_EQ(MenuTexts(window->OptionsMenu()), withUndelete);
  SendMessageA(Main(), WM_COMMAND, IDM_UNDELETE, 0);
  // Undeleting uses up the deleted note, so the entry goes away with it.
  EXPECT_EQ(MenuTexts(window->OptionsMenu()), entries);
}

TEST_F(MainWindowTest, ExitEntryOfTheOptionsMenuEndsTheProgram) {
  Open({"one"});
  SendMessageA(Main(), WM_COMMAND, IDM_EXIT2, 0);
  EXPECT_TRUE(seams.ender.ended);
  // Nothing was typed, so there is no unsaved note to ask about.
  EXPECT_TRUE(seams.asker.questions().empty());
}

// Builds the message without posting it, so a test can hand it straight to the translation step.
// Bit 29 of lParam says that Alt is down, as it is for a real WM_SYSCHAR from an access key.
MSG KeyMessage(HWND target, UINT message, WPARAM key) {
  MSG msg{};
  msg.hwnd = target;
  msg.message = message;
  msg.wParam = key;
  msg.lParam = message == WM_SYSCHAR ? (1 << 29) : 0;
  return msg;
}

// Holds Ctrl (or Shift) down in this thread's key state for one scope.
class HeldKey {
 public:
  explicit HeldKey(int key) : key_(key) {
    // The whole table of 256 keys is kept for the destructor, and only the copy is changed, so the
    // scope's end brings back the exact earlier state.
    GetKeyboardState(state_);
    BYTE held[256];
    memcpy(held, state_, sizeof held);
    // The high bit is what GetKeyState reports as a key being down; the low toggle bit stays as it
    // was.
    held[key] |= 0x80;
    SetKeyboardState(held);
  }
  ~HeldKey() { SetKeyboardState(state_); }

 private:
  int key_;
  BYTE state_[256];
};

TEST_F(MainWindowTest, TabMovesBetweenControlsAndCtrlTabTypesATab) {
  Open({"one"});
  SetFocus(window->Editor());
  MSG tab = KeyMessage(window->Editor(), WM_KEYDOWN, VK_TAB);
  // True means that the key has been handled and must not be dispatched as well.
  EXPECT_TRUE(window->PreTranslateMessage(tab));
  EXPECT_EQ(GetFocus(), Control(IDC_BTNNEW));
  {
    HeldKey shift(VK_SHIFT);
    MSG back = KeyMessage(Control(IDC_BTNNEW), WM_KEYDOWN, VK_TAB);
    EXPECT_TRUE(window->PreTranslateMessage(back));
  }
  EXPECT_EQ(GetFocus(), window->Editor());

  // Puts the caret behind "one", so that the tab character lands at the end of the text.
  SendMessageA(window->Editor(), EM_SETSEL, 3, 3);
  {
    HeldKey ctrl(VK_CONTROL);
    MSG ctrlTab = KeyMessage(window->Editor(), WM_KEYDOWN, VK_TAB);
    EXPECT_TRUE(window->PreTranslateMessage(ctrlTab));
  }
  EXPECT_EQ(EditorText(), "one\t");
  EXPECT_EQ(GetFocus(), window->Editor());
  // A tab put in this way counts as an edit like any other typing.
  EXPECT_TRUE(Enabled(IDC_BTNSAVE));
}

// The window sees Escape first but does not consume its key-down: a
// dropped-down go-to list closes on it.
TEST_F(MainWindowTest, EscapeReachesADroppedDownGoToList) {
  Open({"one", "two"});
  HWND combo = window->GoTo().Active();
  // GetComboBoxInfo needs the structure's size filled in beforehand. Its hwndItem is the edit
  // field inside the combo box, which is where the focus and the key messages go.
  COMBOBOXINFO info{sizeof info};
  ASSERT_TRUE(GetComboBoxInfo(combo, &info));
  SetFocus(info.hwndItem);
  SendMessageA(combo, CB_SHOWDROPDOWN, TRUE, 0);
  ASSERT_TRUE(SendMessageA(combo, CB_GETDROPPEDSTATE, 0, 0));
  MSG escape = KeyMessage(info.hwndItem, WM_KEYDOWN, VK_ESCAPE);
  // True although the list gets the key: the call has delivered the message itself, and the list
  // is closed below without any dispatch by the test.
  EXPECT_TRUE(window->PreTranslateMessage(escape));
  EXPECT_FALSE(SendMessageA(combo, CB_GETDROPPEDSTATE, 0, 0));
  // Closed, the list passes the key-down on no more: the editor never sees it as a close request.
  SetFocus(window->Editor());
  MSG again = KeyMessage(window->Editor(), WM_KEYDOWN, VK_ESCAPE);
  EXPECT_TRUE(window->PreTranslateMessage(again));
  // A close request could have been posted rather than sent, so the queue is emptied before the
  // window is checked.
  testing_support::Pump();
  EXPECT_TRUE(IsWindow(Main()));
}

TEST_F(MainWindowTest, AltWithAnAccessKeyPressesItsButton) {
  Open({"one"});
  SetFocus(window->Editor());
  MSG altN = KeyMessage(window->Editor(), WM_SYSCHAR, 'n');
  EXPECT_TRUE(win32::TranslateDialogLike(altN));
  testing_support::Pump();
  // maxNote is the highest index, not the count: "one" is note 0 and the new note is 1.
  EXPECT_EQ(state.note.maxNote, 1);
  TypeInEditor("saved by keys");
  MSG altS = KeyMessage(window->Editor(), WM_SYSCHAR, 's');
  EXPECT_TRUE(win32::TranslateDialogLike(altS));
  testing_support::Pump();
  EXPECT_EQ(testing_support::ReadFileBytes(DataFile()), "one\r\n###\r\nsaved by keys\r\n");
}

// A button that disables itself while it has the focus would leave the
// window with none, and the next keys would go nowhere.
TEST_F(MainWindowTest, AButtonThatDisablesItselfHandsTheFocusToTheEditor) {
  const struct {
    const char* what;
    int button;
    bool typeFirst;
  } cases[] = {{"Save All", IDC_BTNSAVE, true}, {">> at the last note", IDC_BTNLAST, false},
               {"> at the last note", IDC_BTNNEXT, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Open({"one", "two", "three"});
    // From the middle of three notes, both > and >> arrive at the last one, where these buttons
    // disable themselves.
    UserSelects(1);
    if (c.typeFirst) TypeInEditor("two changed");
    SetFocus(Control(c.button));
    Press(c.button);
    testing_support::Pump();
    // Makes sure that the button really was disabled; otherwise the focus check would not test the
    // handover.
    ASSERT_FALSE(Enabled(c.button));
    EXPECT_EQ(GetFocus(), window->Editor());
    // Each case opens its own window, so this one has to go first.
    Discard();
  }
  // << from the second note, and Alt+S with the focus on Save All.
  Open({"one", "two"});
  UserSelects(1);
  SetFocus(Control(IDC_BTNFIRST));
  Press(IDC_BTNFIRST);
  EXPECT_EQ(GetFocus(), window->Editor());
  TypeInEditor("one changed");
  SetFocus(Control(IDC_BTNSAVE));
  // 0x20000000 is bit 29, the Alt flag that KeyMessage sets too.
  MSG altS{Control(IDC_BTNSAVE), WM_SYSCHAR, 's', 0x20000000, 0, {}};
  EXPECT_TRUE(win32::TranslateDialogLike(altS));
  testing_support::Pump();
  ASSERT_FALSE(Enabled(IDC_BTNSAVE));
  EXPECT_EQ(GetFocus(), window->Editor());

  // Saved while another window is active (an autosave): back in the main
  // window the focus goes to the editor, not to the disabled button.
  TypeInEditor("one again");
  SetFocus(Control(IDC_BTNSAVE));
  // A visible top-level window can be activated, which takes the focus away from the main window.
  HWND other = CreateWindowExA(0, "STATIC", "other", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr, nullptr, nullptr,
                               nullptr);
  SetActiveWindow(other);
  ASSERT_NE(GetActiveWindow(), Main());
  // Called directly, so that the save disables its button while the main window stays inactive.
  window->btnSave_Click();
  SetActiveWindow(Main());
  EXPECT_EQ(GetFocus(), window->Editor());
  DestroyWindow(other);
}

// The count grows leftwards rather than being cut off.
TEST_F(MainWindowTest, TheCountLabelHoldsTheLongestCount) {
  // Run again at other DPIs by an end-to-end script, which says which.
  if (const char* dpi = std::getenv("JW_EXPECT_DPI")) {
    // Without this check, a run meant for another DPI could pass at the usual one and prove
    // nothing.
    ASSERT_EQ(win32::SystemDpi(), std::atoi(dpi));
  }
  Open({"one"});
  HWND label = Control(IDC_LBLCOUNT);
  win32::WindowDC dc(label);
  // A fresh device context measures with the system font; the label's own font must be selected
  // for the width to be the one it draws.
  win32::Selected font(dc.dc(), reinterpret_cast<HFONT>(SendMessageA(label, WM_GETFONT, 0, 0)));
  // 32767 is the largest signed 16-bit number, here on both sides of "of".
  const char longest[] = "32767 of 32767";
  SIZE text{};
  ASSERT_TRUE(GetTextExtentPoint32A(dc.dc(), longest, static_cast<int>(std::strlen(longest)), &text));
  RECT place{}, inside{};
  GetWindowRect(label, &place);
  GetClientRect(Main(), &inside);
  EXPECT_GE(place.right - place.left, text.cx);
  // Null stands for the screen. The rectangle is passed as 2 points, its opposite corners, and
  // comes back in client coordinates.
  MapWindowPoints(nullptr, Main(), reinterpret_cast<POINT*>(&place), 2);
  // With the right edge fixed at the window's inner edge, the label can only widen to the left.
  EXPECT_EQ(place.right, inside.right);
}

TEST_F(MainWindowTest, TimeStampGoesInAtTheCaretOnlyWithoutSelection) {
  Open({"one two"});
  // Selects "one". An insertion here would replace the word, so the call must leave the text and
  // Save All untouched.
  SendMessageA(window->Editor(), EM_SETSEL, 0, 3);
  window->InsertTimeStamp();
  EXPECT_EQ(EditorText(), "one two");
  EXPECT_FALSE(Enabled(IDC_BTNSAVE));
  // Equal ends make an empty selection, which is just the caret, here between "one " and "two".
  SendMessageA(window->Editor(), EM_SETSEL, 4, 4);
  window->InsertTimeStamp();
  // The stamp comes from the test's clock, so the expected text can be worked out from the same
  // value.
  EXPECT_EQ(EditorText(), "one " + win32::GeneralDate(seams.clock.now) + "two");
  EXPECT_TRUE(Enabled(IDC_BTNSAVE));
}

}  // namespace
}  // namespace jotterwk_tests

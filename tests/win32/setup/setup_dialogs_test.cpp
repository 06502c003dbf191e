// The directory chooser and the About box, opened from the real setup
// window. Both are modal: the test acts on them from a timer that fires
// inside their message loop once they are shown.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "common/win32/wide.h"
#include "common/win32/ansi.h"
#include "setup/frontend/about_dialog.h"
#include "setup/frontend/desktop_user_shell.h"
#include "setup/frontend/dir_dialog.h"
#include "setup/frontend/setup_layout.h"
#include "setup/res/resource.h"
#include "setup_window_fixture.h"
#include "support/dpi_change.h"

namespace setup {
namespace {

using namespace setup::fixture;

// Runs `act` once `find` gives a visible window: from inside the modal loop.
class WhenShown {
 public:
  WhenShown(std::function<HWND()> find, std::function<void(HWND)> act) {
    find_ = std::move(find);
    act_ = std::move(act);
    done_ = false;
    timer_ = SetTimer(nullptr, 0, 10, Tick);
  }
  ~WhenShown() {
    if (!done_) KillTimer(nullptr, timer_);
  }
  bool done() const { return done_; }

 private:
  static void CALLBACK Tick(HWND, UINT, UINT_PTR id, DWORD) {
    HWND shown = find_();
    if (!shown || !IsWindowVisible(shown)) return;
    KillTimer(nullptr, id);
    done_ = true;
    act_(shown);
  }
  static inline std::function<HWND()> find_;
  static inline std::function<void(HWND)> act_;
  static inline bool done_ = false;
  UINT_PTR timer_ = 0;
};

void Press(HWND dialog, int id) {
  SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

std::string ItemText(HWND dialog, int id) { return win32::WindowText(GetDlgItem(dialog, id)); }

// A letter that names no drive here: it stands for a drive that cannot be read (0 when none is free).
char MissingDriveLetter() {
  const DWORD drives = GetLogicalDrives();
  for (char letter = 'q'; letter <= 'y'; ++letter)
    if (!(drives & (1u << (letter - 'a')))) return letter;
  return 0;
}

class SetupDialogsTest : public SetupWindowTest {
 protected:
  HWND FindChooser() { return window->dirDialog() ? window->dirDialog()->hwnd() : nullptr; }
  HWND FindAbout() { return window->aboutDialog() ? window->aboutDialog()->hwnd() : nullptr; }

  // Opens the chooser and runs `act` on it while it is shown.
  void Choose(const std::function<void(HWND)>& act) {
    WhenShown when([this] { return FindChooser(); }, act);
    Click(kIdChangeDir);
    EXPECT_TRUE(when.done());
    EXPECT_FALSE(IsWindowVisible(FindChooser()));
  }

  // Double-clicks the list entry showing this name.
  static void OpenEntry(HWND chooser, const std::string& name) {
    HWND list = GetDlgItem(chooser, IDC_DIR1);
    for (int i = 0, n = static_cast<int>(SendMessageA(list, LB_GETCOUNT, 0, 0)); i < n; ++i) {
      char text[MAX_PATH] = {};
      SendMessageA(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text));
      std::string label = text;
      if (label.substr(label.find_first_not_of(' ')) != name) continue;
      SendMessageA(list, LB_SETCURSEL, i, 0);
      SendMessageA(chooser, WM_COMMAND, MAKEWPARAM(IDC_DIR1, LBN_DBLCLK), reinterpret_cast<LPARAM>(list));
      return;
    }
    ADD_FAILURE() << "no entry " << name;
  }

  static void SelectDrive(HWND chooser, const std::string& label) {
    HWND drives = GetDlgItem(chooser, IDC_DRIVE1);
    LRESULT index = SendMessageA(drives, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                 reinterpret_cast<LPARAM>(label.c_str()));
    if (index == CB_ERR) index = SendMessageA(drives, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(label.c_str()));
    SendMessageA(drives, CB_SETCURSEL, index, 0);
    SendMessageA(chooser, WM_COMMAND, MAKEWPARAM(IDC_DRIVE1, CBN_SELCHANGE), reinterpret_cast<LPARAM>(drives));
  }
};

TEST_F(SetupDialogsTest, ChooserCancelKeepsTheBoxOkReplacesItAndStateStays) {
  CreateDirectoryA((targetRoot / "alpha").c_str(), nullptr);
  CreateDirectoryA((targetRoot / "beta").c_str(), nullptr);
  SetCurrentDirectoryA(targetRoot.path().c_str());  // the chooser starts at the current directory
  ASSERT_FALSE(Start());
  const std::string before = win32::WindowText(Control(kIdDirectory));
  std::string startedAt, entries;

  Choose([&](HWND chooser) {
    DirDialog& dialog = *window->dirDialog();
    startedAt = win32::Narrow(dialog.OpenPath());
    HWND list = GetDlgItem(chooser, IDC_DIR1);
    for (int i = 0, n = static_cast<int>(SendMessageA(list, LB_GETCOUNT, 0, 0)); i < n; ++i) {
      char text[MAX_PATH] = {};
      SendMessageA(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text));
      entries += std::string(text) + "|";
    }
    OpenEntry(chooser, "beta");
    EXPECT_EQ(win32::Narrow(dialog.OpenPath()), targetRoot / "beta");
    Press(chooser, IDCANCEL);
  });
  EXPECT_EQ(startedAt, targetRoot.path());
  // The open directory's subdirectories follow it, sorted, one level deeper.
  EXPECT_NE(entries.find("alpha|"), std::string::npos) << entries;
  EXPECT_LT(entries.find("alpha|"), entries.find("beta|")) << entries;
  EXPECT_EQ(win32::WindowText(Control(kIdDirectory)), before);

  std::string reopenedAt;
  Choose([&](HWND chooser) {
    reopenedAt = win32::Narrow(window->dirDialog()->OpenPath());
    Press(chooser, IDOK);
  });
  EXPECT_EQ(reopenedAt, targetRoot / "beta");
  EXPECT_EQ(win32::WindowText(Control(kIdDirectory)), targetRoot / "beta");  // nothing appended
  EXPECT_TRUE(asker.questions.empty());
}

TEST_F(SetupDialogsTest, DriveListChangesTheDirectoryListAndAnUnreadableDriveChangesNothing) {
  ASSERT_FALSE(Start());
  const char missing = MissingDriveLetter();
  ASSERT_NE(missing, 0);
  ASSERT_TRUE(GetLogicalDrives() & (1u << ('z' - 'a'))) << "Wine's z: drive";

  std::string onZ, afterMissing, driveShown, firstEntry;
  Choose([&](HWND chooser) {
    DirDialog& dialog = *window->dirDialog();
    SelectDrive(chooser, "z:");
    onZ = win32::Narrow(dialog.OpenPath());
    char text[MAX_PATH] = {};
    SendDlgItemMessageA(chooser, IDC_DIR1, LB_GETTEXT, 0, reinterpret_cast<LPARAM>(text));
    firstEntry = text;
    SelectDrive(chooser, std::string(1, missing) + ":");
    afterMissing = win32::Narrow(dialog.OpenPath());
    driveShown = ItemText(chooser, IDC_DRIVE1);
    Press(chooser, IDOK);  // still usable
  });
  EXPECT_EQ(onZ.substr(0, 3), "Z:\\");
  EXPECT_EQ(firstEntry, "z:\\");
  EXPECT_EQ(afterMissing, onZ);
  EXPECT_EQ(driveShown, "z:");
  ASSERT_EQ(asker.questions.size(), 1u);
  EXPECT_EQ(asker.questions[0].text,
            "The drive " + std::string(1, missing) + ": cannot be read. Please choose another drive.");
  EXPECT_EQ(asker.questions[0].title, "Kitwright");
  EXPECT_EQ(asker.questions[0].style, 48u);
  EXPECT_EQ(win32::WindowText(Control(kIdDirectory)), onZ);
}

// As the keyboard gives it: the key is down while its WM_KEYDOWN is handled.
void PressKey(HWND control, int key) {
  BYTE keys[256] = {};
  GetKeyboardState(keys);
  keys[key] = 0x80;
  SetKeyboardState(keys);
  SendMessageA(control, WM_KEYDOWN, key, 1);
  keys[key] = 0;
  SetKeyboardState(keys);
  SendMessageA(control, WM_KEYUP, key, 0xC0000001);
}

TEST_F(SetupDialogsTest, ArrowKeysMovePastADriveThatCannotBeRead) {
  ASSERT_FALSE(Start());
  const char missing = MissingDriveLetter();
  ASSERT_NE(missing, 0);
  std::string beforeKeys, afterFirstKey, shownAfterFirstKey, afterSecondKey, shownAfterLeaving;
  Choose([&](HWND chooser) {
    DirDialog& dialog = *window->dirDialog();
    HWND drives = GetDlgItem(chooser, IDC_DRIVE1);
    // c:, then a drive that cannot be read, then z:.
    SendMessageA(drives, CB_RESETCONTENT, 0, 0);
    for (std::string label : {std::string("c:"), std::string(1, missing) + ":", std::string("z:")})
      SendMessageA(drives, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(label.c_str()));
    SelectDrive(chooser, "c:");
    beforeKeys = win32::Narrow(dialog.OpenPath());
    SetFocus(drives);
    PressKey(drives, VK_DOWN);
    afterFirstKey = win32::Narrow(dialog.OpenPath());
    shownAfterFirstKey = ItemText(chooser, IDC_DRIVE1);
    PressKey(drives, VK_DOWN);
    afterSecondKey = win32::Narrow(dialog.OpenPath());
    SetFocus(GetDlgItem(chooser, IDC_DIR1));
    shownAfterLeaving = ItemText(chooser, IDC_DRIVE1);
    Press(chooser, IDCANCEL);
  });
  EXPECT_EQ(beforeKeys.substr(0, 3), "C:\\");
  EXPECT_EQ(afterFirstKey, beforeKeys);  // the unreadable drive is passed over, not opened
  EXPECT_EQ(shownAfterFirstKey, std::string(1, missing) + ":");
  EXPECT_EQ(afterSecondKey.substr(0, 3), "Z:\\");
  EXPECT_EQ(shownAfterLeaving, "z:");
  EXPECT_TRUE(asker.questions.empty()) << asker.questions[0].text;

  // Passing over it and leaving the list there shows the open directory's drive again.
  Choose([&](HWND chooser) {
    HWND drives = GetDlgItem(chooser, IDC_DRIVE1);
    SetFocus(drives);
    PressKey(drives, VK_UP);
    shownAfterFirstKey = ItemText(chooser, IDC_DRIVE1);
    SetFocus(GetDlgItem(chooser, IDC_DIR1));
    shownAfterLeaving = ItemText(chooser, IDC_DRIVE1);
    Press(chooser, IDCANCEL);
  });
  EXPECT_EQ(shownAfterFirstKey, std::string(1, missing) + ":");
  EXPECT_EQ(shownAfterLeaving, "z:");
  EXPECT_TRUE(asker.questions.empty());
}

TEST_F(SetupDialogsTest, EnterOnAHighlightedDirectoryOpensIt) {
  CreateDirectoryA((targetRoot / "alpha").c_str(), nullptr);
  CreateDirectoryA((targetRoot / "beta").c_str(), nullptr);
  SetCurrentDirectoryA(targetRoot.path().c_str());
  ASSERT_FALSE(Start());
  std::string afterEnter;
  bool stayedOpen = false;
  Choose([&](HWND chooser) {
    HWND list = GetDlgItem(chooser, IDC_DIR1);
    LRESULT beta = LB_ERR;
    for (int i = 0, n = static_cast<int>(SendMessageA(list, LB_GETCOUNT, 0, 0)); i < n; ++i) {
      char text[MAX_PATH] = {};
      SendMessageA(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text));
      if (std::string(text).find("beta") != std::string::npos) beta = i;
    }
    SetFocus(list);
    SendMessageA(list, LB_SETCURSEL, beta, 0);
    Press(chooser, IDOK);  // what the dialog manager does with Enter
    stayedOpen = IsWindowVisible(chooser) != FALSE;
    afterEnter = win32::Narrow(window->dirDialog()->OpenPath());
    Press(chooser, IDOK);  // Enter on the open directory itself: chosen
  });
  EXPECT_TRUE(stayedOpen);
  EXPECT_EQ(afterEnter, targetRoot / "beta");
  EXPECT_EQ(win32::WindowText(Control(kIdDirectory)), targetRoot / "beta");
}

// Inside size in twips, every control within it, centred over the setup window.
struct DialogShape {
  std::string caption;
  RECT outer{};
  SIZE insideTwips{};
  std::vector<std::string> outsideControls;
};

DialogShape ShapeOf(HWND dialog) {
  DialogShape shape;
  shape.caption = win32::WindowText(dialog);
  GetWindowRect(dialog, &shape.outer);
  RECT inside{};
  GetClientRect(dialog, &inside);
  shape.insideTwips = {win32::PixelsToTwips(inside.right), win32::PixelsToTwips(inside.bottom)};
  for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    RECT place{};
    GetWindowRect(child, &place);
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&place), 2);
    if (place.left < 0 || place.top < 0 || place.right > inside.right || place.bottom > inside.bottom)
      shape.outsideControls.push_back(std::to_string(GetDlgCtrlID(child)));
  }
  return shape;
}

TEST_F(SetupDialogsTest, DialogsHaveTheirCaptionsAndSizesCentredOverTheSetupWindow) {
  ASSERT_FALSE(Start());
  DialogShape chooser, about;
  Choose([&](HWND box) {
    chooser = ShapeOf(box);
    EXPECT_FALSE(IsWindowEnabled(window->hwnd()));  // modal
    Press(box, IDCANCEL);
  });
  WhenShown when([this] { return FindAbout(); }, [&](HWND box) {
    about = ShapeOf(box);
    Press(box, IDOK);
  });
  Click(kIdAbout);
  EXPECT_TRUE(IsWindowEnabled(window->hwnd()));
  RECT over{};
  GetWindowRect(window->hwnd(), &over);
  struct Expected {
    const DialogShape& shape;
    const char* caption;
    int width, height;
  } cases[] = {{chooser, "Choose an install directory", 4215, 2250}, {about, "About Kitwright", 5580, 2520}};
  const int onePixel = win32::PixelsToTwips(1);
  for (const Expected& c : cases) {
    SCOPED_TRACE(c.caption);
    EXPECT_EQ(c.shape.caption, c.caption);
    EXPECT_NEAR(c.shape.insideTwips.cx, c.width, onePixel);
    EXPECT_NEAR(c.shape.insideTwips.cy, c.height, onePixel);
    EXPECT_TRUE(c.shape.outsideControls.empty()) << ::testing::PrintToString(c.shape.outsideControls);
    EXPECT_NEAR((c.shape.outer.left + c.shape.outer.right) / 2, (over.left + over.right) / 2, 1);
    EXPECT_NEAR((c.shape.outer.top + c.shape.outer.bottom) / 2, (over.top + over.bottom) / 2, 1);
  }
}

// Moved to a monitor of 144 DPI while shown, the chooser puts its controls at
// their twips in the new DPI's pixels, in the rectangle suggested.
TEST_F(SetupDialogsTest, ChooserFollowsAChangeOfDpi) {
  ASSERT_FALSE(Start());
  const int systemDpi = win32::SystemDpi(), dpi = 144;
  RECT suggested{}, taken{};
  std::vector<std::pair<RECT, RECT>> placed;  // (now, expected)
  Choose([&](HWND box) {
    suggested = testing_support::SuggestedRect(testing_support::WindowRect(box), systemDpi, dpi);
    testing_support::SendDpiChange(box, dpi, suggested);
    taken = testing_support::WindowRect(box);
    const std::pair<int, layout::Place> places[] = {
        {IDC_DIR1, layout::kDir1}, {IDOK, layout::kDirOK}, {IDCANCEL, layout::kDirCancel}};
    for (const auto& [id, place] : places) {
      auto px = [&](int twips) { return MulDiv(twips, dpi, 1440); };
      placed.push_back({testing_support::PlaceInParent(GetDlgItem(box, id)),
                        RECT{px(place.left), px(place.top), px(place.left + place.width), px(place.top + place.height)}});
    }
    Press(box, IDCANCEL);
  });
  EXPECT_TRUE(testing_support::SameRect(taken, suggested));
  ASSERT_EQ(placed.size(), 3u);
  for (const auto& [now, expected] : placed) EXPECT_TRUE(testing_support::SameRect(now, expected));
}

TEST_F(SetupDialogsTest, AboutBoxShowsItsTextsAndMailsTheAuthor) {
  ASSERT_FALSE(Start());
  std::string caption, name, copyright, comments, email;
  HWND shownBox = nullptr;
  HICON icon = nullptr;
  auto openAbout = [&](const std::function<void(HWND)>& act) {
    WhenShown when([this] { return FindAbout(); }, act);
    Click(kIdAbout);
    EXPECT_TRUE(when.done());
    EXPECT_FALSE(IsWindowVisible(FindAbout()));
  };
  openAbout([&](HWND box) {
    shownBox = box;
    for (int label : {IDC_ABOUT_PROGRAMNAME, IDC_ABOUT_COPYRIGHT, IDC_ABOUT_COMMENTS, IDC_ABOUT_EMAIL})
      EXPECT_TRUE(TextFits(GetDlgItem(box, label))) << ItemText(box, label);
    caption = win32::WindowText(box);
    name = ItemText(box, IDC_ABOUT_PROGRAMNAME);
    copyright = ItemText(box, IDC_ABOUT_COPYRIGHT);
    comments = ItemText(box, IDC_ABOUT_COMMENTS);
    email = ItemText(box, IDC_ABOUT_EMAIL);
    icon = reinterpret_cast<HICON>(SendDlgItemMessageA(box, IDC_ABOUT_ICON, STM_GETICON, 0, 0));
    Press(box, IDC_ABOUT_EMAIL_BUTTON);
    Press(box, IDOK);
  });
  EXPECT_EQ(caption, "About Kitwright");
  EXPECT_EQ(name, "Kitwright 0.9 Beta");
  EXPECT_NE(copyright.find('\n'), std::string::npos);  // two lines
  EXPECT_EQ(comments.back(), ' ');
  EXPECT_EQ(email, kAuthorEmail);
  EXPECT_NE(icon, nullptr);
  ASSERT_EQ(seams.shell.calls.size(), 1u);
  const auto& call = seams.shell.calls[0];
  EXPECT_EQ(call.owner, shownBox);
  EXPECT_EQ(call.verb, "Open");
  EXPECT_EQ(call.file, std::string("mailto:") + kAuthorEmail);
  EXPECT_EQ(call.parameters, "");
  EXPECT_EQ(call.directory, source.path());  // the installer's directory, no trailing backslash
  EXPECT_EQ(call.show, 1);
  EXPECT_TRUE(call.asDesktopUser) << "the elevated installer's own mail client would be the administrator's";

  // Esc closes it too, and the second opening is the same box.
  openAbout([&](HWND box) {
    EXPECT_EQ(box, shownBox);
    Press(box, IDCANCEL);
  });
  EXPECT_TRUE(asker.questions.empty());
}

// What Setup opens for the user is started by the desktop's shell, not by
// the (elevated) installer: a program it starts does not see what this
// process put into its environment, as a child of it would.
TEST(DesktopUserShell, TheDesktopsShellStartsWhatItOpens) {
  testing_support::TempDir dir;
  const std::string written = dir / "started.txt";
  ASSERT_TRUE(SetEnvironmentVariableA("KW_STARTED_BY", "the installer"));
  testing_support::RecordingShell plain;
  DesktopUserShell shell(plain);
  shell.ExecuteAsDesktopUser(nullptr, "open", "cmd.exe", "/c echo [%KW_STARTED_BY%]> \"" + written + "\"",
                             dir.path(), SW_HIDE);
  SetEnvironmentVariableA("KW_STARTED_BY", nullptr);
  EXPECT_TRUE(plain.calls.empty()) << "the desktop's shell did not answer";
  std::string text;
  for (int wait = 0; wait < 300 && text.find(']') == std::string::npos; ++wait) {
    Sleep(50);
    text = testing_support::ReadFileBytes(written);
  }
  ASSERT_NE(text.find('['), std::string::npos) << "the program never ran";
  EXPECT_EQ(text.find("the installer"), std::string::npos) << text;
}

TEST_F(SetupDialogsTest, AboutBoxOpenedDuringCopyingHoldsTheRunUntilClosed) {
  ASSERT_FALSE(Start());
  SetDirectory(target);
  bool firstCopied = false, secondCopied = true;
  WhenShown when([this] { return FindAbout(); }, [&](HWND box) {
    firstCopied = Installed("a.txt");
    secondCopied = Installed("b.txt");
    Press(box, IDOK);
  });
  ClickLater(kIdAbout);
  Click(kIdInstall);
  EXPECT_TRUE(when.done());
  EXPECT_TRUE(firstCopied);
  EXPECT_FALSE(secondCopied);  // held while the box was up
  ASSERT_TRUE(Ended());
  EXPECT_EQ(asker.questions.back().text, kInstalledText);
  EXPECT_TRUE(Installed("b.txt"));
}

}  // namespace
// A directory named beyond the ANSI code page: the chooser lists it and hands
// it back whole, the box shows it, and Install makes and fills exactly it.
TEST_F(SetupDialogsTest, ChooserAndBoxKeepEveryCharacterOfTheDirectory) {
  const std::wstring name = L"Notizen \u2713 \u4e2d\u6587";
  const std::wstring chosen = win32::Widen(targetRoot.path()) + L"\\" + name;
  ASSERT_TRUE(CreateDirectoryW(chosen.c_str(), nullptr));
  SetCurrentDirectoryA(targetRoot.path().c_str());
  ASSERT_FALSE(Start());
  std::vector<std::wstring> labels;
  Choose([&](HWND chooser) {
    HWND list = GetDlgItem(chooser, IDC_DIR1);
    for (int i = 0, n = static_cast<int>(SendMessageW(list, LB_GETCOUNT, 0, 0)); i < n; ++i) {
      wchar_t text[MAX_PATH] = {};
      SendMessageW(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text));
      std::wstring label = text;
      labels.push_back(label.substr(label.find_first_not_of(L' ')));
      if (labels.back() != name) continue;
      SendMessageW(list, LB_SETCURSEL, i, 0);
      SendMessageW(chooser, WM_COMMAND, MAKEWPARAM(IDC_DIR1, LBN_DBLCLK), reinterpret_cast<LPARAM>(list));
      EXPECT_EQ(window->dirDialog()->OpenPath(), chosen);
      Press(chooser, IDOK);
      return;
    }
  });
  EXPECT_NE(std::find(labels.begin(), labels.end(), name), labels.end());
  EXPECT_EQ(win32::WideWindowText(Control(kIdDirectory)), chosen);

  Click(kIdInstall);
  ASSERT_TRUE(Ended());
  EXPECT_TRUE(asker.Asked(kInstalledText));
  EXPECT_EQ(window->state().ProgramDir, chosen + L"\\");
  for (const wchar_t* file : {L"a.txt", L"b.txt", L"setup.lst"}) {
    EXPECT_NE(GetFileAttributesW((chosen + L"\\" + file).c_str()), INVALID_FILE_ATTRIBUTES) << file;
  }
}

// Typed (or pasted) into the box, a directory that does not exist yet is made under its exact name.
TEST_F(SetupDialogsTest, TypedDirectoryBeyondTheCodePageIsMadeAsTyped) {
  const std::wstring typed = win32::Widen(targetRoot.path()) + L"\\\u00e9t\u00e9 \u2713\u4e2d";
  ASSERT_FALSE(Start());
  win32::SetWideWindowText(Control(kIdDirectory), L"  " + typed + L" ");
  Click(kIdInstall);
  ASSERT_TRUE(Ended());
  EXPECT_TRUE(asker.Asked(kInstalledText));
  EXPECT_EQ(window->state().ProgramDir, typed + L"\\");
  EXPECT_NE(GetFileAttributesW((typed + L"\\a.txt").c_str()), INVALID_FILE_ATTRIBUTES);
  // The one directory made is the typed one, under its exact name.
  std::vector<std::wstring> made;
  WIN32_FIND_DATAW found{};
  HANDLE search = FindFirstFileW((win32::Widen(targetRoot.path()) + L"\\*").c_str(), &found);
  ASSERT_NE(search, INVALID_HANDLE_VALUE);
  do {
    if (found.cFileName[0] != L'.') made.push_back(found.cFileName);
  } while (FindNextFileW(search, &found));
  FindClose(search);
  EXPECT_EQ(made, std::vector<std::wstring>{typed.substr(typed.rfind(L'\\') + 1)});
}

}  // namespace setup

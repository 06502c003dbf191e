#pragma once
// The setup window on a temporary tree: a source directory with a small setup
// list, Windows, system and Start Menu directories of its own, and a target
// directory with a blank in its name. Message boxes are answered by rules.
#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <memory>

#include "common/win32/wide.h"
#include "common/win32/ansi.h"
#include "setup/frontend/setup_window.h"
#include "support/test_support.h"

namespace setup::fixture {

using testing_support::Question;
using testing_support::TempDir;
using testing_support::WriteFileBytes;

constexpr char kProduct[] = "KitwrightTest";
constexpr char kEntryKey[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\KitwrightTest";
constexpr char kProgramKey[] = "Software\\KitwrightTestKey";

constexpr char kExit[] = "Are you sure you want to exit Setup?";
constexpr char kAbort[] = "Are you sure you want to abort the current installation?";
constexpr char kLaunch[] = "I will now try to launch the uninstall program.";
constexpr char kUninstall[] = "Are you sure you want to uninstall KitwrightTest?";
constexpr char kInstalledText[] = "KitwrightTest was installed successfully.";
constexpr char kUninstalled[] = "The uninstall was completed successfully.";

// Answers by the start of the question's text, in order per text; anything
// not scripted is a plain notice and gets OK. Records everything.
class RuleAsker : public seams::Asker {
 public:
  void Answer(const std::string& prefix, int answer) { answers_[prefix].push_back(answer); }
  int AskWide(HWND owner, const std::wstring& text, const std::string& title, UINT style) override {
    const int answer = Ask(owner, win32::Narrow(text), title, style);
    questions.back().wideText = text;
    return answer;
  }
  int Ask(HWND, const std::string& text, const std::string& title, UINT style) override {
    questions.push_back({text, title, style, win32::Widen(text)});
    for (auto& [prefix, answers] : answers_) {
      if (text.rfind(prefix, 0) == 0 && !answers.empty()) {
        int answer = answers.front();
        answers.pop_front();
        return answer;
      }
    }
    return IDOK;
  }
  bool Asked(const std::string& prefix) const { return Index(prefix) >= 0; }
  int Index(const std::string& prefix) const {
    for (size_t i = 0; i < questions.size(); ++i)
      if (questions[i].text.rfind(prefix, 0) == 0) return static_cast<int>(i);
    return -1;
  }
  std::vector<Question> questions;

 private:
  std::map<std::string, std::deque<int>> answers_;
};

inline bool KeyExists(HKEY root, const char* path) {
  HKEY key = nullptr;
  if (RegOpenKeyExA(root, path, 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
  RegCloseKey(key);
  return true;
}

// Whether a label's text, wrapped as the label wraps it, fits the label.
inline bool TextFits(HWND label) {
  RECT place{};
  GetClientRect(label, &place);
  HDC dc = GetDC(label);
  HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageA(label, WM_GETFONT, 0, 0)));
  std::string text = win32::WindowText(label);
  RECT needed{0, 0, place.right, 0};
  DrawTextA(dc, text.c_str(), -1, &needed, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
  SelectObject(dc, old);
  ReleaseDC(label, dc);
  return needed.bottom <= place.bottom && needed.right <= place.right;
}

class SetupWindowTest : public ::testing::Test {
 protected:
  SetupWindowTest() : rules_({&asker, nullptr, nullptr, nullptr, nullptr}) {
    GetCurrentDirectoryA(MAX_PATH, savedCwd_);
    seams.places.programDir = source.path();
    seams.places.programPath = source / "Setup.exe";
    seams.places.windowsDir = windows.path();
    seams.places.systemDir = system.path();
    seams.places.startMenuPrograms = startMenu.path();
    target = targetRoot / "Jotter wick";
    WriteFileBytes(source / "a.txt", std::string(3000, 'a'));
    WriteFileBytes(source / "b.txt", std::string(1000, 'b'));
    WriteFileBytes(source / "Setup.exe", std::string(500, 'x'));
    WriteList(source / "setup.lst");
  }

  ~SetupWindowTest() override {
    window.reset();
    SetCurrentDirectoryA(savedCwd_);
    RegDeleteKeyA(HKEY_LOCAL_MACHINE, kEntryKey);
    RegDeleteKeyA(HKEY_CURRENT_USER, (std::string(kProgramKey) + "\\Settings").c_str());
    RegDeleteKeyA(HKEY_CURRENT_USER, kProgramKey);
  }

  void WriteList(const std::string& path) {
    WriteFileBytes(path, std::string("programname=") + kProduct + "\r\nprogramdir=" + target +
                             "\\\r\nregparent=Software\\\r\nregkey=KitwrightTestKey\r\nregsubkeys=Settings\r\n"
                             "shortcut=a.txt\r\nnumfiles=2\r\nfile1=a.txt|1\r\nfile2=b.txt|1\r\n");
  }

  // A whole installation of the source list into the directory, the window
  // then closed; the test's messages and end are cleared again.
  void InstallInto(const std::string& directory) {
    ASSERT_FALSE(Start());
    SetDirectory(directory);
    Click(kIdInstall);
    ASSERT_TRUE(Ended());
    ASSERT_TRUE(asker.Asked(kInstalledText));
    asker.questions.clear();
    seams.ender.ended = false;
    seams::ClearProgramEnded();
  }

  // Creates the window and runs its Load; true when Load ended the installer.
  bool Start(const std::string& arguments = "") {
    window.reset();  // the old one holds the instance name
    window = std::make_unique<SetupWindow>();
    EXPECT_TRUE(window->Create());
    try {
      window->Load(win32::Widen(arguments));
    } catch (const seams::ProgramEnded&) {
      return true;
    }
    window->Show();
    return false;
  }

  HWND Control(SetupControl id) { return window->Control(id); }
  void Click(SetupControl id) {
    SendMessageA(window->hwnd(), WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(Control(id)));
  }
  // A click that waits in the queue until the copy run gives the window its turn.
  void ClickLater(SetupControl id) {
    PostMessageA(window->hwnd(), WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(Control(id)));
  }
  void SetDirectory(const std::string& path) { SetWindowTextA(Control(kIdDirectory), path.c_str()); }
  bool Ended() const { return seams.ender.ended; }
  // Whether the inside is this many twips high, in pixels of the real DPI.
  bool InsideHeightIs(int twips) {
    RECT r{};
    GetClientRect(window->hwnd(), &r);
    return r.bottom == win32::TwipsToPixels(twips);
  }
  bool Installed(const std::string& name) { return win32::FileExists(target + "\\" + name); }

  testing_support::Seams seams;
  RuleAsker asker;
  TempDir source, windows, system, startMenu, targetRoot;
  std::string target;
  std::unique_ptr<SetupWindow> window;

 private:
  seams::ScopedSeams rules_;
  char savedCwd_[MAX_PATH] = {};
};

}  // namespace setup::fixture

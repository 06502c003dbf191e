// The real setup window under Wine: start-up paths, the directory checks, the
// installation with its progress bar, Cancel and the close box before and
// during copying. Files and the registry are real; only the message boxes,
// the program's end and the places (a temporary tree) are recorded.
#include "setup/frontend/setup_window.h"

#include <gtest/gtest.h>

#include <aclapi.h>
#include <sddl.h>

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "common/win32/wide.h"
#include "common/win32/ansi.h"
#include "common/win32/handles.h"
#include "setup/frontend/setup_layout.h"
#include "running_program.h"
#include "setup_window_fixture.h"

namespace setup {
namespace {

using namespace setup::fixture;
using testing_support::Question;

// A run at another DPI (tests/e2e/setup_window_at_144_dpi.sh) says which it set.
TEST(SetupWindowDpi, RunsAtTheDpiTheRunAskedFor) {
  const char* expected = std::getenv("JW_EXPECT_DPI");
  if (!expected) GTEST_SKIP() << "no DPI asked for";
  EXPECT_EQ(win32::SystemDpi(), std::atoi(expected));
}

// A copy in another session (fast user switching, a deployment tool) counts:
// the name is the machine's, not the session's.
TEST_F(SetupWindowTest, SecondInstanceShowsItsMessageAndEnds) {
  const win32::OwnedHandle first(CreateMutexA(nullptr, FALSE, (std::string("Global\\") + kInstanceName).c_str()));
  ASSERT_TRUE(first);
  ASSERT_TRUE(Start());
  ASSERT_EQ(asker.questions.size(), 1u);
  EXPECT_EQ(asker.questions[0].text, "You are already running an instance of Kitwright");
  EXPECT_EQ(asker.questions[0].title, "Kitwright");
  EXPECT_EQ(asker.questions[0].style, 64u);
  EXPECT_TRUE(window->state().ProgramName.empty());  // ended before reading anything
  EXPECT_FALSE(IsWindowVisible(window->hwnd()));
  EXPECT_EQ(seams.ender.exitCode, kExitAlreadyRunning);
}

TEST_F(SetupWindowTest, StartUpReadsTheListAndShowsItsDirectoryCentred) {
  ASSERT_FALSE(Start());
  EXPECT_TRUE(asker.questions.empty());
  EXPECT_EQ(window->state().AppPath, win32::Widen(source.path() + "\\"));
  EXPECT_EQ(window->state().Action, kActionInstall);
  EXPECT_EQ(win32::WindowText(Control(kIdDirectory)), target + "\\");
  EXPECT_EQ(win32::WindowText(window->hwnd()), "Jotterwick Setup");
  EXPECT_TRUE(IsWindowVisible(window->hwnd()));
  RECT r{}, inside{};
  GetWindowRect(window->hwnd(), &r);
  GetClientRect(window->hwnd(), &inside);
  EXPECT_EQ(inside.right, win32::TwipsToPixels(layout::kWindowWidth));
  EXPECT_EQ(inside.bottom, win32::TwipsToPixels(layout::kWindowHeight));
  EXPECT_NEAR(r.left + (r.right - r.left) / 2, GetSystemMetrics(SM_CXSCREEN) / 2, 1);
  EXPECT_NEAR(r.top + (r.bottom - r.top) / 2, GetSystemMetrics(SM_CYSCREEN) / 2, 1);
  // The progress area lies below the first height.
  RECT client{}, bar{};
  GetClientRect(window->hwnd(), &client);
  GetWindowRect(Control(kIdLine2), &bar);
  MapWindowPoints(nullptr, window->hwnd(), reinterpret_cast<POINT*>(&bar), 2);
  EXPECT_GE(bar.top, client.bottom);
  // Everything of the first area is inside it, and each label's text fits its label.
  for (SetupControl id : {kIdWelcome, kIdInstallLabel, kIdDirectory, kIdChangeDir, kIdAbout, kIdInstall, kIdCancel}) {
    SCOPED_TRACE(id);
    RECT place{};
    GetWindowRect(Control(id), &place);
    MapWindowPoints(nullptr, window->hwnd(), reinterpret_cast<POINT*>(&place), 2);
    EXPECT_LE(place.bottom, client.bottom);
    EXPECT_LE(place.right, client.right);
    if (id == kIdWelcome || id == kIdInstallLabel) {
      EXPECT_TRUE(TextFits(Control(id))) << win32::WindowText(Control(id));
    }
  }
  // Not on the taskbar: formMain has a (hidden) owner.
  EXPECT_NE(GetWindow(window->hwnd(), GW_OWNER), nullptr);
}

// Over an installation elsewhere, the directory offered is where it is, so
// that Enter upgrades it; once its list copy is gone, the list's own again.
TEST_F(SetupWindowTest, AnInstalledProgramsDirectoryIsOfferedInPlaceOfTheListed) {
  const std::string installedTo = targetRoot / "Chosen dir";
  InstallInto(installedTo);
  ASSERT_FALSE(Start());
  EXPECT_EQ(win32::WindowText(Control(kIdDirectory)), installedTo + "\\");
  Click(kIdInstall);
  ASSERT_TRUE(Ended());
  EXPECT_TRUE(asker.Asked(kInstalledText));
  EXPECT_FALSE(win32::DirectoryExists(target));

  ASSERT_TRUE(DeleteFileA((installedTo + "\\setup.lst").c_str()));
  seams.ender.ended = false;
  seams::ClearProgramEnded();
  ASSERT_FALSE(Start());
  EXPECT_EQ(win32::WindowText(Control(kIdDirectory)), target + "\\");
}

TEST_F(SetupWindowTest, UninstallArgumentGoesStraightToTheUninstallQuestion) {
  InstallInto(target);
  asker.Answer(kUninstall, IDNO);
  ASSERT_TRUE(Start("/u " + target + "\\setup.lst"));
  ASSERT_EQ(asker.questions.size(), 1u);
  EXPECT_EQ(asker.questions[0].text, kUninstall);
  EXPECT_EQ(asker.questions[0].style, 52u);
  EXPECT_EQ(window->state().Action, kActionUninstall);
  EXPECT_FALSE(IsWindowVisible(window->hwnd()));
  EXPECT_EQ(seams.ender.exitCode, kExitUninstallDeclined);
}

// The uninstall entry records where the installation went and what it holds;
// a list anywhere else, or one that names other files or keys, is refused
// before anything is asked or touched. The recorded list is found however
// its path is spelled.
TEST_F(SetupWindowTest, CommandLineUninstallActsOnlyOnTheRecordedInstallation) {
  const std::string installedTo = targetRoot / "Chosen dir";  // not the list's programdir
  InstallInto(installedTo);
  const std::string elsewhere = targetRoot / "copy";
  CreateDirectoryA(elsewhere.c_str(), nullptr);
  CopyFileA((installedTo + "\\setup.lst").c_str(), (elsewhere + "\\setup.lst").c_str(), FALSE);
  for (const char* name : {"a.txt", "b.txt"}) WriteFileBytes(elsewhere + "\\" + name, "not installed");
  const std::string installedList = installedTo + "\\setup.lst";
  const std::string listText = testing_support::ReadFileBytes(installedList);
  ASSERT_FALSE(listText.empty());

  struct Refused {
    const char* what;
    std::string list;
    std::string extraLine;  // added to the installed list for this case
  } refused[] = {
      {"the shipped folder's list", source / "setup.lst", ""},
      {"a copy of the installed list elsewhere", elsewhere + "\\setup.lst", ""},
      {"the installed list naming one more file", installedList, "numfiles=3\r\nfile1=a.txt|1\r\nfile2=b.txt|1\r\nfile3=c.txt|1\r\n"},
      {"the installed list naming other keys", installedList, "regkey=SomebodyElse\r\n"},
  };
  for (const Refused& c : refused) {
    SCOPED_TRACE(c.what);
    WriteFileBytes(installedList, listText + c.extraLine);
    asker.questions.clear();
    seams.ender.ended = false;
    seams::ClearProgramEnded();
    ASSERT_TRUE(Start("/u " + c.list));
    ASSERT_EQ(asker.questions.size(), 1u);
    EXPECT_EQ(asker.questions[0].text, "There was an error while trying to read the settings file.");
    EXPECT_EQ(asker.questions[0].style, 16u);
    EXPECT_EQ(seams.ender.exitCode, kExitListRefused);
    EXPECT_TRUE(win32::FileExists(source / "a.txt") && win32::FileExists(elsewhere + "\\a.txt"));
    EXPECT_TRUE(win32::FileExists(installedTo + "\\a.txt"));
    EXPECT_TRUE(KeyExists(HKEY_LOCAL_MACHINE, kEntryKey));
  }
  WriteFileBytes(installedList, listText);

  // Doubled backslashes, a trailing dot and forward slashes name the same file.
  HKEY made = nullptr;  // the program's keys, as the installed program makes them
  RegCreateKeyA(HKEY_CURRENT_USER, (std::string(kProgramKey) + "\\Settings").c_str(), &made);
  RegCloseKey(made);
  asker.questions.clear();
  asker.Answer(kUninstall, IDYES);
  seams.ender.ended = false;
  seams::ClearProgramEnded();
  ASSERT_TRUE(Start("/u " + targetRoot.path() + "\\\\Chosen dir/setup.lst."));
  EXPECT_TRUE(asker.Asked(kUninstalled));
  EXPECT_FALSE(asker.Asked("An error occurred while trying to delete the file"));
  EXPECT_FALSE(asker.Asked("Could not remove the program directory"));
  EXPECT_FALSE(win32::DirectoryExists(installedTo));
  EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, kEntryKey));
  EXPECT_TRUE(win32::FileExists(elsewhere + "\\a.txt"));
  EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, kProgramKey));
  EXPECT_EQ(seams.ender.exitCode, kExitDone);  // nothing was left: no warning
}

TEST_F(SetupWindowTest, DirectoryProblemsKeepTheWindowForAnotherTry) {
  WriteFileBytes(targetRoot / "plain file", "x");
  struct Case {
    std::string directory;
    const char* message;
  } cases[] = {
      {targetRoot / "missing\\deeper", "The directory you specified could not be created."},
      {targetRoot / "plain file", "An error occurred trying to access the program directory."},
      {"", "The directory you specified could not be created."},
  };
  ASSERT_FALSE(Start());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.directory);
    asker.questions.clear();
    SetDirectory(c.directory);
    Click(kIdInstall);
    ASSERT_EQ(asker.questions.size(), 1u);
    EXPECT_EQ(asker.questions[0].text, c.message);
    EXPECT_EQ(asker.questions[0].style, 48u);
    EXPECT_FALSE(Ended());
    EXPECT_TRUE(InsideHeightIs(layout::kWindowHeight));
    EXPECT_TRUE(IsWindowEnabled(Control(kIdInstall)));
    EXPECT_TRUE(IsWindowEnabled(Control(kIdChangeDir)));
  }
  EXPECT_FALSE(win32::DirectoryExists(targetRoot / "missing"));
  // Corrected, the same window installs.
  asker.questions.clear();
  SetDirectory(target);
  Click(kIdInstall);
  EXPECT_TRUE(Ended());
  EXPECT_TRUE(asker.Asked(kInstalledText));
  EXPECT_TRUE(Installed("a.txt"));
  EXPECT_EQ(seams.ender.exitCode, kExitDone);  // the directory messages before Install were no failure
}

// Installing makes the directory the current one, so a directory typed
// relative to where the installer started must be resolved first, or every
// file would be copied one level further down and the uninstall entry would
// name a path that depends on the current directory.
TEST_F(SetupWindowTest, RelativeDirectoryIsInstalledWhereItWasTyped) {
  ASSERT_TRUE(SetCurrentDirectoryA(targetRoot.path().c_str()));
  ASSERT_FALSE(Start());
  SetDirectory("Jotter wick");
  Click(kIdInstall);
  ASSERT_TRUE(Ended());
  EXPECT_EQ(asker.questions.back().text, kInstalledText);
  EXPECT_EQ(asker.questions.size(), 1u);
  EXPECT_TRUE(Installed("a.txt"));
  EXPECT_TRUE(Installed("setup.lst"));
  EXPECT_FALSE(win32::DirectoryExists(target + "\\Jotter wick"));
  EXPECT_EQ(window->state().ProgramDir, win32::Widen(target + "\\"));
}

TEST_F(SetupWindowTest, InstallCopiesEverythingFillsTheBarAndRegistersTheEntry) {
  ASSERT_FALSE(Start());
  SetDirectory(target);  // no trailing backslash: the install adds it
  Click(kIdInstall);
  ASSERT_TRUE(Ended());
  ASSERT_FALSE(asker.questions.empty());
  EXPECT_EQ(asker.questions.back().text, kInstalledText);
  EXPECT_EQ(asker.questions.back().style, 64u);
  EXPECT_EQ(window->state().ProgramDir, win32::Widen(target + "\\"));
  EXPECT_TRUE(Installed("a.txt"));
  EXPECT_TRUE(Installed("b.txt"));
  EXPECT_TRUE(Installed("setup.lst"));
  EXPECT_TRUE(win32::FileExists(windows / "kitwrght.exe"));
  EXPECT_TRUE(KeyExists(HKEY_LOCAL_MACHINE, kEntryKey));
  EXPECT_TRUE(InsideHeightIs(layout::kGrownWindowHeight));
  EXPECT_FALSE(IsWindowEnabled(Control(kIdInstall)));
  EXPECT_FALSE(IsWindowEnabled(Control(kIdChangeDir)));
  EXPECT_TRUE(IsWindowEnabled(Control(kIdCancel)));
  EXPECT_TRUE(IsWindowEnabled(Control(kIdDirectory)));
  EXPECT_EQ(win32::WindowText(Control(kIdFile)), "setup.lst");
  EXPECT_EQ(seams.ender.exitCode, kExitDone);
  // The filled part ends exactly at the frame's inner edge.
  EXPECT_NEAR(window->DoneWidth(), layout::kTotal.width - 2 * layout::kFrameBorder, 1e-6);
}

// What the access list of a file or directory lets a well-known group do;
// empty when the list cannot be read. `inherits` tells whether the list also
// takes what the parent's gives.
std::optional<ACCESS_MASK> RightsOf(const std::string& path, WELL_KNOWN_SID_TYPE group, bool& inherits) {
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  PACL accessList = nullptr;
  if (GetNamedSecurityInfoA(path.c_str(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr, &accessList,
                            nullptr, &descriptor) != ERROR_SUCCESS)
    return std::nullopt;
  const win32::OwnedLocal owned(descriptor);
  SECURITY_DESCRIPTOR_CONTROL control = 0;
  DWORD revision = 0;
  if (!GetSecurityDescriptorControl(descriptor, &control, &revision)) return std::nullopt;
  inherits = !(control & SE_DACL_PROTECTED);
  BYTE sid[SECURITY_MAX_SID_SIZE] = {};
  DWORD sidSize = sizeof sid;
  if (!CreateWellKnownSid(group, nullptr, sid, &sidSize)) return std::nullopt;
  TRUSTEE_A trustee{};
  BuildTrusteeWithSidA(&trustee, sid);
  ACCESS_MASK rights = 0;
  if (GetEffectiveRightsFromAclA(accessList, &trustee, &rights) != ERROR_SUCCESS) return std::nullopt;
  return rights;
}

// True when the file system keeps a directory's own access list, cut off
// from its parent's (NTFS does; Wine keeps none): tried on a directory made
// with such a list.
bool KeepsOwnAccessLists(const std::string& probe) {
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  if (!ConvertStringSecurityDescriptorToSecurityDescriptorA("D:P(A;OICI;FA;;;BA)(A;OICI;FA;;;SY)", SDDL_REVISION_1,
                                                            &descriptor, nullptr))
    return false;
  const win32::OwnedLocal owned(descriptor);
  SECURITY_ATTRIBUTES attributes{sizeof attributes, descriptor, FALSE};
  if (!CreateDirectoryA(probe.c_str(), &attributes)) return false;
  bool inherits = true;
  const bool kept = RightsOf(probe, WinBuiltinAdministratorsSid, inherits) && !inherits;
  RemoveDirectoryA(probe.c_str());
  return kept;
}

// The directory Setup makes, and what is installed into it, cannot be
// changed by users: else any of them could replace the program that others,
// administrators too, start. Only a file system that keeps a directory's own
// access list (NTFS on Windows) can show it; Wine keeps none and skips.
TEST_F(SetupWindowTest, ADirectoryItMakesLetsOnlyAdministratorsChangeWhatItHolds) {
  ASSERT_FALSE(Start());
  SetDirectory(target);
  Click(kIdInstall);
  ASSERT_TRUE(Ended());
  ASSERT_TRUE(Installed("a.txt"));
  constexpr ACCESS_MASK kChanges = FILE_WRITE_DATA | FILE_APPEND_DATA | FILE_WRITE_EA | FILE_WRITE_ATTRIBUTES |
                                   FILE_DELETE_CHILD | DELETE | WRITE_DAC | WRITE_OWNER;
  if (!KeepsOwnAccessLists(target + " probe")) GTEST_SKIP() << "this file system keeps no access list of a directory's own";
  bool inherits = true;
  ASSERT_TRUE(RightsOf(target, WinBuiltinUsersSid, inherits));
  EXPECT_FALSE(inherits) << "the parent's list would let its users in";
  for (const std::string& path : {target, target + "\\a.txt"}) {
    SCOPED_TRACE(path);
    for (WELL_KNOWN_SID_TYPE group : {WinBuiltinUsersSid, WinAuthenticatedUserSid, WinWorldSid}) {
      std::optional<ACCESS_MASK> rights = RightsOf(path, group, inherits);
      ASSERT_TRUE(rights.has_value());
      EXPECT_EQ(*rights & kChanges, 0u) << "group " << group;
    }
    std::optional<ACCESS_MASK> users = RightsOf(path, WinBuiltinUsersSid, inherits);
    EXPECT_EQ(*users & (FILE_READ_DATA | FILE_EXECUTE), static_cast<ACCESS_MASK>(FILE_READ_DATA | FILE_EXECUTE));
    std::optional<ACCESS_MASK> administrators = RightsOf(path, WinBuiltinAdministratorsSid, inherits);
    EXPECT_EQ(*administrators & kChanges, kChanges);
  }
}

TEST_F(SetupWindowTest, CopyErrorsAreFollowedByTheSuccessMessage) {
  CreateDirectoryA(target.c_str(), nullptr);
  const std::string inUse = target + "\\a.txt";
  WriteFileBytes(inUse, "older");
  FILETIME old{};  // older than the source, so the copy is tried
  SYSTEMTIME y2000{2000, 1, 6, 1, 0, 0, 0, 0};
  SystemTimeToFileTime(&y2000, &old);
  HANDLE locked = CreateFileA(inUse.c_str(), GENERIC_READ | FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(locked, INVALID_HANDLE_VALUE);
  SetFileTime(locked, nullptr, nullptr, &old);
  ASSERT_FALSE(Start());
  SetDirectory(target);
  Click(kIdInstall);
  CloseHandle(locked);
  ASSERT_TRUE(Ended());
  EXPECT_TRUE(asker.Asked("Error copying file: " + (source / "a.txt")));
  EXPECT_EQ(asker.questions.back().text, kInstalledText);
  EXPECT_TRUE(Installed("b.txt"));
  EXPECT_EQ(seams.ender.exitCode, kExitInstallFailed);
}

TEST_F(SetupWindowTest, FullBarCoversTheFramesInsideAndNothingBeyond) {
  ASSERT_FALSE(Start());
  SetDirectory(target);
  Click(kIdInstall);
  ASSERT_TRUE(Ended());
  RECT client{};
  GetClientRect(window->hwnd(), &client);
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, client.right, client.bottom);
  HGDIOBJ old = SelectObject(memory, bitmap);
  HBRUSH grey = CreateSolidBrush(RGB(200, 200, 200));
  FillRect(memory, &client, grey);
  SendMessageA(window->hwnd(), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(memory), PRF_CLIENT);
  auto px = [](int twips) { return win32::TwipsToPixels(twips); };
  int row = px(layout::kTotal.top + layout::kTotal.height / 2);
  int frameLeft = px(layout::kTotal.left), frameRight = px(layout::kTotal.left + layout::kTotal.width);
  int border = (std::max)(1, px(layout::kFrameBorder));
  EXPECT_EQ(GetPixel(memory, frameLeft + border - 1, row), RGB(0, 0, 0));
  EXPECT_EQ(GetPixel(memory, frameLeft + border, row), RGB(0, 0, 128));
  EXPECT_EQ(GetPixel(memory, frameRight - border - 1, row), RGB(0, 0, 128));
  EXPECT_EQ(GetPixel(memory, frameRight - border, row), RGB(0, 0, 0));
  EXPECT_EQ(GetPixel(memory, frameRight, row), RGB(200, 200, 200));
  SelectObject(memory, old);
  DeleteObject(grey);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
}

TEST_F(SetupWindowTest, BarStartsAsASliverInsideTheFrame) {
  ASSERT_FALSE(Start());
  EXPECT_DOUBLE_EQ(window->DoneWidth(), layout::kDoneAtStart.width);
  EXPECT_DOUBLE_EQ(window->BarWidth() + window->DoneWidth(), layout::kTotal.width - 2 * layout::kFrameBorder);
}

TEST_F(SetupWindowTest, CancelBeforeInstallingAsksWhetherToExit) {
  ASSERT_FALSE(Start());
  asker.Answer(kExit, IDCANCEL);
  Click(kIdCancel);
  ASSERT_EQ(asker.questions.size(), 1u);
  EXPECT_EQ(asker.questions[0].text, kExit);
  EXPECT_EQ(asker.questions[0].style, 49u);
  EXPECT_FALSE(Ended());
  EXPECT_TRUE(IsWindowVisible(window->hwnd()));

  asker.Answer(kExit, IDOK);
  Click(kIdCancel);
  EXPECT_TRUE(Ended());
  EXPECT_EQ(asker.questions.size(), 2u);
  EXPECT_FALSE(win32::DirectoryExists(target));
}

TEST_F(SetupWindowTest, EnterPressesInstallAndEscapeDoesNothing) {
  ASSERT_FALSE(Start());
  SetDirectory(targetRoot / "missing\\deeper");
  HWND text = Control(kIdDirectory);
  PostMessageA(text, WM_KEYDOWN, VK_ESCAPE, 0);
  PostMessageA(text, WM_KEYUP, VK_ESCAPE, 0);
  testing_support::Pump();
  EXPECT_TRUE(asker.questions.empty());
  EXPECT_FALSE(Ended());
  PostMessageA(text, WM_KEYDOWN, VK_RETURN, 0);
  PostMessageA(text, WM_KEYUP, VK_RETURN, 0);
  testing_support::Pump();
  ASSERT_EQ(asker.questions.size(), 1u);
  EXPECT_EQ(asker.questions[0].text, "The directory you specified could not be created.");
}

TEST_F(SetupWindowTest, FocusInTheDirectoryBoxPutsTheCaretAtTheEnd) {
  ASSERT_FALSE(Start());
  SetFocus(Control(kIdChangeDir));
  SetFocus(Control(kIdDirectory));
  testing_support::Pump();
  DWORD start = 0, end = 0;
  SendMessageA(Control(kIdDirectory), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  EXPECT_EQ(start, end);
  EXPECT_EQ(end, (target + "\\").size());
}

// Clicks that arrive between two files of the copy run.
struct AbortCase {
  const char* name;
  std::vector<std::pair<const char*, int>> answers;
  bool uninstallRuns;   // the uninstall question comes
  bool filesRemoved;    // what was copied is gone again
};

class AbortDuringCopy : public SetupWindowTest, public ::testing::WithParamInterface<AbortCase> {};

TEST_P(AbortDuringCopy, CancelBetweenFiles) {
  const AbortCase& c = GetParam();
  // The program's own keys, as the installed program would have made them.
  HKEY made = nullptr;
  RegCreateKeyA(HKEY_CURRENT_USER, (std::string(kProgramKey) + "\\Settings").c_str(), &made);
  RegCloseKey(made);
  for (const auto& [prefix, answer] : c.answers) asker.Answer(prefix, answer);
  ASSERT_FALSE(Start());
  SetDirectory(target);
  ClickLater(kIdCancel);
  Click(kIdInstall);
  ASSERT_TRUE(Ended());
  ASSERT_GE(asker.questions.size(), 1u);
  EXPECT_EQ(asker.questions[0].text, kAbort);
  EXPECT_EQ(asker.questions[0].style, 52u);
  EXPECT_EQ(asker.Asked(kUninstall), c.uninstallRuns);
  EXPECT_FALSE(asker.Asked(kInstalledText));
  EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, kEntryKey));  // never made
  EXPECT_FALSE(Installed("b.txt"));                         // the run did not resume
  EXPECT_EQ(Installed("a.txt"), !c.filesRemoved);
  EXPECT_EQ(seams.ender.exitCode, kExitCancelled);
  EXPECT_FALSE(asker.Asked("An error occurred"));  // nothing not yet copied is reported
  if (asker.Asked(kLaunch)) {
    const Question& launch = asker.questions[asker.Index(kLaunch)];
    EXPECT_EQ(launch.text,
              "I will now try to launch the uninstall program.\nWe'll see what happens...\n\nIf you want to abort "
              "entirely, choose Cancel. Note that some files may remain in the program directory.");
    EXPECT_EQ(launch.style, 65u);
  }
  if (c.filesRemoved) {
    EXPECT_EQ(asker.questions.back().text, kUninstalled);
    EXPECT_FALSE(win32::DirectoryExists(target));
    EXPECT_TRUE(KeyExists(HKEY_CURRENT_USER, kProgramKey));  // the user's settings are never undone
    EXPECT_EQ(window->state().Action, kActionUninstall);
  }
}

INSTANTIATE_TEST_SUITE_P(
    SetupWindow, AbortDuringCopy,
    ::testing::Values(
        AbortCase{"YesOkThenUninstall", {{kAbort, IDYES}, {kLaunch, IDOK}, {kUninstall, IDYES}}, true, true},
        AbortCase{"YesOkThenNoToUninstall", {{kAbort, IDYES}, {kLaunch, IDOK}, {kUninstall, IDNO}}, true, false},
        AbortCase{"YesCancelThenExit", {{kAbort, IDYES}, {kLaunch, IDCANCEL}, {kExit, IDOK}}, false, false},
        AbortCase{"YesCancelKeptWindowUninstalls",
                  {{kAbort, IDYES}, {kLaunch, IDCANCEL}, {kExit, IDCANCEL}, {kUninstall, IDYES}},
                  true,
                  true}),
    [](const ::testing::TestParamInfo<AbortCase>& info) { return std::string(info.param.name); });

TEST_F(SetupWindowTest, CancelDuringCopyingAnsweredNoLetsCopyingGoOn) {
  asker.Answer(kAbort, IDNO);
  ASSERT_FALSE(Start());
  SetDirectory(target);
  ClickLater(kIdCancel);
  Click(kIdInstall);
  ASSERT_TRUE(Ended());
  EXPECT_EQ(asker.questions.front().text, kAbort);
  EXPECT_EQ(asker.questions.back().text, kInstalledText);
  EXPECT_TRUE(Installed("b.txt"));
  EXPECT_TRUE(Installed("setup.lst"));
  EXPECT_TRUE(KeyExists(HKEY_LOCAL_MACHINE, kEntryKey));
}

TEST_F(SetupWindowTest, CloseBoxDuringCopying) {
  struct Case {
    int answer;
    bool completes;  // refused: the copy run goes on and the install completes
  } cases[] = {{IDOK, false}, {IDCANCEL, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    RegDeleteKeyA(HKEY_LOCAL_MACHINE, kEntryKey);
    asker.questions.clear();
    seams.ender.ended = false;
    seams::ClearProgramEnded();
    target = targetRoot / (c.completes ? "refused" : "confirmed");
    asker.Answer(kExit, c.answer);
    ASSERT_FALSE(Start());
    SetDirectory(target);
    PostMessageA(window->hwnd(), WM_SYSCOMMAND, SC_CLOSE, 0);
    Click(kIdInstall);
    ASSERT_TRUE(Ended());
    EXPECT_EQ(asker.questions.front().text, kExit);
    EXPECT_EQ(asker.questions.back().text, c.completes ? kInstalledText : kExit);
    EXPECT_TRUE(Installed("a.txt"));  // what was copied so far stays
    EXPECT_EQ(Installed("b.txt"), c.completes);
    EXPECT_EQ(KeyExists(HKEY_LOCAL_MACHINE, kEntryKey), c.completes);
    EXPECT_FALSE(asker.Asked(kUninstall));
    EXPECT_EQ(seams.ender.exitCode, c.completes ? kExitDone : kExitCancelled);
  }
}

using testing_support::NamesIn;

FILETIME ModifiedAt(const std::string& path) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data);
  return data.ftLastWriteTime;
}

std::string EntryValue(const char* name) {
  char value[512] = {};
  DWORD size = sizeof value;
  LSTATUS read = RegGetValueA(HKEY_LOCAL_MACHINE, kEntryKey, name, RRF_RT_REG_SZ, nullptr, value, &size);
  return read == ERROR_SUCCESS ? std::string(value) : std::string();
}

// Over an earlier installation, the undo puts back what this run replaced,
// byte for byte, and leaves the earlier entry, shortcut and settings alone.
TEST_F(SetupWindowTest, CancelledRunOverAnEarlierInstallationGivesItBack) {
  CreateDirectoryA(target.c_str(), nullptr);
  WriteFileBytes(target + "\\a.txt", "the earlier a.txt");
  WriteFileBytes(target + "\\setup.lst", "the earlier list");
  WriteFileBytes(windows / "kitwrght.exe", "the earlier installer");
  WriteFileBytes(startMenu / "KitwrightTest.lnk", "the earlier shortcut");
  {
    HANDLE file = CreateFileA((target + "\\a.txt").c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0,
                              nullptr);
    FILETIME old{};
    SYSTEMTIME y2000{2000, 1, 6, 1, 0, 0, 0, 0};
    SystemTimeToFileTime(&y2000, &old);
    SetFileTime(file, nullptr, nullptr, &old);  // older than the source: replaced
    CloseHandle(file);
  }
  const FILETIME earlierTime = ModifiedAt(target + "\\a.txt");
  HKEY made = nullptr;
  RegCreateKeyA(HKEY_LOCAL_MACHINE, kEntryKey, &made);
  RegSetValueExA(made, "UninstallString", 0, REG_SZ, reinterpret_cast<const BYTE*>("earlier command"), 16);
  RegCloseKey(made);
  RegCreateKeyA(HKEY_CURRENT_USER, (std::string(kProgramKey) + "\\Settings").c_str(), &made);
  RegCloseKey(made);
  for (auto [prefix, answer] : {std::pair{kAbort, IDYES}, {kLaunch, IDOK}, {kUninstall, IDYES}})
    asker.Answer(prefix, answer);

  ASSERT_FALSE(Start());
  SetDirectory(target);
  ClickLater(kIdCancel);  // handled once a.txt is replaced
  Click(kIdInstall);
  ASSERT_TRUE(Ended());

  std::vector<std::string> texts;
  for (const Question& question : asker.questions) texts.push_back(question.text);
  EXPECT_EQ(texts, (std::vector<std::string>{kAbort, asker.questions[1].text, kUninstall, kUninstalled}));
  EXPECT_EQ(testing_support::ReadFileBytes(target + "\\a.txt"), "the earlier a.txt");
  const FILETIME restoredTime = ModifiedAt(target + "\\a.txt");
  EXPECT_EQ(CompareFileTime(&restoredTime, &earlierTime), 0);
  EXPECT_EQ(NamesIn(target), (std::vector<std::string>{"a.txt", "setup.lst"}));
  EXPECT_EQ(testing_support::ReadFileBytes(target + "\\setup.lst"), "the earlier list");
  EXPECT_EQ(testing_support::ReadFileBytes(windows / "kitwrght.exe"), "the earlier installer");
  EXPECT_EQ(testing_support::ReadFileBytes(startMenu / "KitwrightTest.lnk"), "the earlier shortcut");
  EXPECT_EQ(EntryValue("UninstallString"), "earlier command");
  EXPECT_TRUE(KeyExists(HKEY_CURRENT_USER, kProgramKey));
  EXPECT_EQ(seams.ender.exitCode, kExitCancelled);
}

// Over an installation whose program runs, the installation waits for it to
// quit: Windows would let the running file be moved aside and replaced, and
// the old build would go on running unseen.
TEST_F(SetupWindowTest, AnInstallationWhoseProgramRunsWaitsForItToQuit) {
  CreateDirectoryA(target.c_str(), nullptr);
  setup::testing::RunningProgram running(target + "\\a.txt");
  const std::string runningMessage = target + "\\a.txt is running. Quit it, then press Retry.";
  asker.Answer(runningMessage, IDCANCEL);
  ASSERT_FALSE(Start());
  SetDirectory(target);
  Click(kIdInstall);
  EXPECT_FALSE(Ended());
  ASSERT_EQ(asker.questions.size(), 1u);
  EXPECT_EQ(asker.questions[0].text, runningMessage);
  EXPECT_EQ(asker.questions[0].style, 53u);
  EXPECT_EQ(testing_support::ReadFileBytes(target + "\\a.txt").substr(0, 2), "MZ");  // still the program
  EXPECT_TRUE(IsWindowEnabled(Control(kIdInstall)));

  running.Quit();
  asker.questions.clear();
  Click(kIdInstall);
  EXPECT_TRUE(Ended());
  EXPECT_TRUE(asker.Asked(kInstalledText));
  EXPECT_NE(testing_support::ReadFileBytes(target + "\\a.txt").substr(0, 2), "MZ");  // replaced
}

TEST_F(SetupWindowTest, DirectoryTypedWithBlanksAroundItInstallsThere) {
  ASSERT_FALSE(Start());
  SetDirectory(target + "  ");
  Click(kIdInstall);
  ASSERT_TRUE(Ended());
  EXPECT_EQ(asker.questions.back().text, kInstalledText);
  EXPECT_EQ(asker.questions.size(), 1u);
  EXPECT_EQ(window->state().ProgramDir, win32::Widen(target + "\\"));
  EXPECT_TRUE(Installed("a.txt"));
  const std::string command = EntryValue("UninstallString");
  EXPECT_EQ(command.substr(command.find(" /u ") + 4), target + "\\setup.lst");
  EXPECT_EQ(NamesIn(targetRoot.path()), std::vector<std::string>{"Jotter wick"});  // no stray directory
}

// Refused before anything is made: too long a directory for the list's files,
// the temporary files beside them or the shortcut could be half installed and
// never uninstalled.
TEST_F(SetupWindowTest, DirectoryTooLongForTheFilesIsRefusedBeforeAnythingIsMade) {
  const std::string longName(40, 'n');
  WriteFileBytes(source / (longName + ".txt"), "long named");
  WriteFileBytes(source / "setup.lst", std::string("programname=") + kProduct + "\r\nprogramdir=" + target +
                                           "\\\r\nnumfiles=1\r\nfile1=" + longName + ".txt|1\r\n");
  const std::string root = targetRoot.path() + "\\";
  // The directory alone fits; with the long file name it would pass the limit.
  const std::string fitsAlone = root + std::string(230 - root.size(), 'd');
  const std::string tooLongItself = root + std::string(250 - root.size(), 'e');
  ASSERT_FALSE(Start());
  for (const std::string& directory : {fitsAlone, tooLongItself}) {
    SCOPED_TRACE(directory.size());
    asker.questions.clear();
    SetDirectory(directory);
    Click(kIdInstall);
    ASSERT_EQ(asker.questions.size(), 1u);
    EXPECT_EQ(asker.questions[0].text,
              "The directory you specified is too long for the program's files. Please choose a shorter one.");
    EXPECT_EQ(asker.questions[0].style, 48u);
    EXPECT_FALSE(Ended());
    EXPECT_TRUE(IsWindowEnabled(Control(kIdInstall)));
  }
  EXPECT_TRUE(NamesIn(targetRoot.path()).empty());
  EXPECT_FALSE(win32::FileExists(windows / "kitwrght.exe"));
}

}  // namespace
}  // namespace setup

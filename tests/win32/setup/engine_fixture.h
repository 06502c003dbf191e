#pragma once
// A temporary install tree for the engine's tests: the installer's directory,
// the program directory, a Windows and a system directory and a Start Menu
// Programs folder, all under one TempDir and pointed at through TestPlaces.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/win32/wide.h"
#include "registry_keys.h"
#include "setup/engine/file_copy.h"
#include "setup/engine/installer_state.h"
#include "setup/engine/installer_ui.h"
#include "setup/engine/run_journal.h"
#include "setup/engine/system_entries.h"
#include "support/test_support.h"

namespace setup::testing {

// The setup window as the engine sees it, recording what it is told.
class RecordingUi : public InstallerUi {
 public:
  HWND Owner() override { return nullptr; }
  void ShowFileName(const std::string& fileName) override { shownNames.push_back(fileName); }
  double BarWidth() override { return 4710; }
  double DoneWidth() override { return doneWidth; }
  void SetDoneWidth(double twips) override { doneWidth = twips; }
  void ProcessPendingEvents() override {
    ++turns;
    if (onTurn) onTurn();
  }
  [[noreturn]] void EndInstaller(unsigned code) override {
    ended = true;
    exitCode = code;
    seams::EndProgram(code);
  }

  std::vector<std::string> shownNames;
  double doneWidth = 15;
  int turns = 0;
  bool ended = false;
  unsigned exitCode = 0;
  std::function<void()> onTurn;
};

// The engine's wide form of a test path (the test tree's paths are ASCII).
inline std::wstring W(const std::string& path) { return win32::Widen(path); }

// A library built beside the test exe (kwtest_old.dll, kwtest_new.dll).
inline std::string TestLibrary(const std::string& name) {
  char path[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string exe = path;
  return exe.substr(0, exe.find_last_of('\\') + 1) + name;
}

class EngineTest : public ::testing::Test {
 protected:
  EngineTest() {
    for (const char* name : {"source", "program", "windows", "windows\\system32", "programs"}) {
      CreateDirectoryA((tree / name).c_str(), nullptr);
    }
    seams.places.programPath = tree / "source\\Setup.EXE";
    seams.places.windowsDir = tree / "windows";
    seams.places.systemDir = tree / "windows\\system32";
    seams.places.startMenuPrograms = tree / "programs";
    state.AppPath = W(tree / "source\\");
    state.ProgramDir = W(tree / "program\\");
    state.ProgramName = "JotterwickTests Engine " + std::to_string(GetCurrentProcessId());
  }

  std::string Source(const std::string& name) const { return tree / ("source\\" + name); }
  std::string Program(const std::string& name) const { return tree / ("program\\" + name); }
  std::string Windows(const std::string& name) const { return tree / ("windows\\" + name); }
  std::string System(const std::string& name) const { return tree / ("windows\\system32\\" + name); }

  // A completed installation of state.FileList from the source directory, as
  // Setup makes it: the files kept, the shortcut to jotterwk.exe and the
  // uninstall entry, with the program's Settings key under the user key.
  void InstallCompletely(const TestUserKey& userKey) {
    state.SettingsFile = W(Source("setup.lst"));
    state.Shortcut = "jotterwk.exe";
    state.RegParent = userKey.parent();
    state.RegKey = "Jotterwick";
    state.RegSubKeys = "Settings";
    CreateKey(HKEY_CURRENT_USER, userKey.parent() + "Jotterwick\\Settings");
    state.Action = kActionInstall;
    CopyFiles(state, ui, journal);
    journal.Keep();
    ProcessIcon(state, ui);
    ProcessUninstallEntry(state, ui);
    EXPECT_TRUE(Messages().empty());
  }

  // Runs a step that must end the installer.
  template <typename Step>
  void ExpectEnds(Step step) {
    EXPECT_THROW(step(), seams::ProgramEnded);
    EXPECT_TRUE(ui.ended);
  }

  // The messages asked so far, as "style|text"; all must be titled Kitwright.
  std::vector<std::string> Messages() const {
    std::vector<std::string> texts;
    for (const auto& question : seams.asker.questions()) {
      EXPECT_EQ(question.title, "Kitwright");
      texts.push_back(std::to_string(question.style) + "|" + question.text);
    }
    return texts;
  }

  testing_support::Seams seams;
  testing_support::TempDir tree;
  InstallerState state;
  RecordingUi ui;
  RunJournal journal;
};

}  // namespace setup::testing

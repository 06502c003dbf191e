#pragma once
// The real main window on a data file of chosen notes, with recording seams.
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "jotterwk/mainwindow/main_window.h"
#include "jotterwk/res/resource.h"
#include "support/test_support.h"

namespace jotterwk_tests {

class MainWindowTest : public ::testing::Test {
 protected:
  MainWindowTest();
  ~MainWindowTest() override;

  std::string DataFile() const { return dir / "jotterwk.txt"; }
  // Writes the notes as the data file, opens the window on it and fills the
  // go-to list in the chosen form, every other preference off.
  void Open(const std::vector<std::string>& notes, bool sorted = false);
  // The same with the data file's bytes as they are.
  void OpenBytes(const std::string& fileBytes, bool sorted = false);
  // Destroys the window (and its tray icon) without any close handling.
  void Discard();
  // The Options dialog's Save after a change from tray only to taskbar only:
  // the window closes for reopening.
  void CloseThroughTaskbarChange();
  // What the program's loop does after such a close: the window anew.
  void CreateAnew();

  HWND Main() const { return window->hwnd(); }
  HWND Control(int id) const { return window->Control(id); }
  // The editor's text in the code page (for texts that fit it), and as it is.
  std::string EditorText() const;
  std::wstring WideEditorText() const;
  std::string CountText() const;
  // Replaces the whole editor text as typing would.
  void TypeInEditor(const std::string& text);
  void TypeInEditor(const std::wstring& text);
  // Types characters into the go-to list's text field.
  void TypeInListField(const std::string& text);
  // The user picks an entry of the list in use.
  void UserSelects(int position);
  void Press(int buttonId);
  // The go-to entries in the code page, and as they are.
  std::vector<std::string> Entries();
  std::vector<std::wstring> WideEntries();
  bool Enabled(int id) const { return IsWindowEnabled(Control(id)) != FALSE; }

  testing_support::TempDir dir;
  testing_support::Seams seams;
  jotterwk::ProgramState state;
  std::unique_ptr<jotterwk::MainWindow> window;
};

}  // namespace jotterwk_tests

#pragma once
// The main window's side of Find, printing, the About box and help: the
// Find window and the About box belong to one main window and close with it.
#include <windows.h>

#include "jotterwk/about/about_box.h"
#include "jotterwk/find/find_window.h"

namespace jotterwk {

class MainWindow;

class MainFindAndAbout : public FindHost, public AboutHost {
 public:
  explicit MainFindAndAbout(jotterwk::MainWindow& main);

  // The menu entries and keys; each ignores its failures.
  void ShowFind();
  void FindFromKeys();
  void ShowAbout();
  void HideAbout();
  void ShowHelp();
  void PrintNoteAfterQuestion();
  void PrintNoteAtOnce();
  void PrintAllNotesAfterQuestion();

  // FindHost and AboutHost.
  HWND MainHwnd() override;
  HWND Editor() override;
  int GoToNoteAt(int position) override;
  void SelectGoToPosition(int position) override;
  void ActivateMainWindow() override;
  void OnTop(bool value) override;

 private:
  jotterwk::MainWindow& main_;
  FindWindow find_;
  AboutBox about_;
};

}  // namespace jotterwk

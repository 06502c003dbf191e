#pragma once
// The main window's side of Find, printing, the About box and help. The
// Find window and the About box are the program's: each main window takes
// them over and lets them go before it is destroyed.
#include <windows.h>

#include <memory>

#include "jotterwk/about/about_box.h"
#include "jotterwk/find/find_window.h"

namespace jotterwk {

class MainWindow;

class MainFindAndAbout : public FindHost, public AboutHost {
 public:
  explicit MainFindAndAbout(jotterwk::MainWindow& main);
  ~MainFindAndAbout() override;
  MainFindAndAbout(const MainFindAndAbout&) = delete;
  MainFindAndAbout& operator=(const MainFindAndAbout&) = delete;

  // Once the main window exists: the Find window and the About box work with
  // it and are owned by it, a visible Find window too.
  void TakeOver();
  // Before the main window is destroyed, so they outlive it.
  void LetGo();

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
  std::shared_ptr<FindWindow> find_;
  std::shared_ptr<AboutBox> about_;
};

}  // namespace jotterwk

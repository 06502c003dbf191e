#include "jotterwk/mainwindow/main_window_findprint.h"

#include "jotterwk/mainwindow/main_window.h"
#include "jotterwk/print/printing.h"

namespace jotterwk {

using win32::IgnoringFailures;

MainFindAndAbout::MainFindAndAbout(jotterwk::MainWindow& main)
    : main_(main),
      find_(KeptForm(main.State().formFind, main.State())),
      about_(KeptForm(main.State().formAbout, main.State())) {}

MainFindAndAbout::~MainFindAndAbout() { LetGo(); }

void MainFindAndAbout::TakeOver() {
  find_->AttachTo(*this);
  about_->AttachTo(*this);
}

void MainFindAndAbout::LetGo() {
  find_->DetachFrom(*this);
  about_->DetachFrom(*this);
}

void MainFindAndAbout::ShowFind() {
  IgnoringFailures([&] { find_->mnuFind_Click(); });
}

void MainFindAndAbout::FindFromKeys() {
  IgnoringFailures([&] { find_->FindFromMainWindow(); });
}

void MainFindAndAbout::ShowAbout() {
  IgnoringFailures([&] { about_->ShowAbout(); });
}

void MainFindAndAbout::HideAbout() { about_->Hide(); }

void MainFindAndAbout::ShowHelp() {
  IgnoringFailures([&] { jotterwk::ShowHelp(main_.hwnd()); });
}

void MainFindAndAbout::PrintNoteAfterQuestion() {
  IgnoringFailures([&] {
    if (auto note = main_.StoredShownNote()) jotterwk::PrintNoteAfterQuestion(main_.State(), *note, main_.hwnd());
  });
}

void MainFindAndAbout::PrintNoteAtOnce() {
  IgnoringFailures([&] {
    if (auto note = main_.StoredShownNote()) jotterwk::PrintNote(main_.State().note, *note, main_.hwnd());
  });
}

void MainFindAndAbout::PrintAllNotesAfterQuestion() {
  IgnoringFailures([&] {
    if (auto note = main_.StoredShownNote()) jotterwk::PrintAllNotesAfterQuestion(main_.State(), *note, main_.hwnd());
  });
}

HWND MainFindAndAbout::MainHwnd() { return main_.hwnd(); }
HWND MainFindAndAbout::Editor() { return main_.Editor(); }
int MainFindAndAbout::GoToNoteAt(int position) { return main_.GoTo().ItemData(position); }
void MainFindAndAbout::SelectGoToPosition(int position) { main_.SelectPosition(position); }

// The main window puts the focus back on the control that last had it.
void MainFindAndAbout::ActivateMainWindow() {
  if (!SetForegroundWindow(main_.hwnd())) SetActiveWindow(main_.hwnd());
}

void MainFindAndAbout::OnTop(bool value) { main_.OnTop(value); }

}  // namespace jotterwk

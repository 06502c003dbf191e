/*
 * Passes the main window's find, About, help and print commands on to the kept forms and the print
 * functions. The constructor fetches both forms, TakeOver hands each a view of the main window,
 * and LetGo has to run before that window is destroyed. Printing reads from the notes, not the
 * editor, so the shown text is stored first and nothing prints when that fails.
 */
#include "jotterwk/mainwindow/main_window_findprint.h"

#include "jotterwk/mainwindow/main_window.h"
#include "jotterwk/print/printing.h"
#include "jotterwk/store/code_page.h"

namespace jotterwk {

using win32::IgnoringFailures;

FindPrintAbout::FindPrintAbout(jotterwk::MainWindow& main)
    : main_(main),
      find_(KeptForm(main.State().formFind, main.State())),
      about_(KeptForm(main.State().formAbout, main.State())) {}

FindPrintAbout::~FindPrintAbout() { LetGo(); }

// The callbacks hold a bare pointer to the main window, so the view must not be used once that
// object is gone.
NotesView FindPrintAbout::View() {
  MainWindow* main = &main_;
  return NotesView{main->hwnd(),
                   main->Editor(),
                   &main->State().note,
                   [main](int position) { return main->GoTo().ItemData(position); },
                   [main](int position) { main->SelectPosition(position); },
                   [main](bool onTop) { main->OnTop(onTop); }};
}

void FindPrintAbout::TakeOver() {
  attachedTo_ = main_.hwnd();
  find_->AttachTo(View());
  about_->AttachTo(View());
}

void FindPrintAbout::LetGo() {
  // OnClose lets go first and the destructor calls again; the cleared handle makes the second call
  // do nothing.
  if (!attachedTo_) return;
  find_->DetachFrom(attachedTo_);
  about_->DetachFrom(attachedTo_);
  attachedTo_ = nullptr;
}

void FindPrintAbout::ShowFind() {
  IgnoringFailures([&] { find_->mnuFind_Click(); });
}

void FindPrintAbout::FindFromKeys() {
  IgnoringFailures([&] { find_->FindFromMainWindow(); });
}

void FindPrintAbout::ShowAbout() {
  IgnoringFailures([&] { about_->ShowAbout(); });
}

void FindPrintAbout::HideAbout() { about_->Hide(); }

void FindPrintAbout::ShowHelp() {
  IgnoringFailures([&] { jotterwk::ShowHelp(main_.hwnd()); });
}

bool FindPrintAbout::StoreShownNote() { return main_.StoredShownNote().has_value(); }

void FindPrintAbout::PrintNoteAfterQuestion() {
  IgnoringFailures([&] {
    if (PrintConfirmed(main_.State().prefs, main_.hwnd(), print_texts::kConfirmNote)) PrintNoteAtOnce();
  });
}

void FindPrintAbout::PrintNoteAtOnce() {
  IgnoringFailures([&] {
    if (StoreShownNote()) PrintNote(main_.State().note, WindowsCodePage(), main_.hwnd());
  });
}

void FindPrintAbout::PrintAllNotesAfterQuestion() {
  IgnoringFailures([&] {
    // Asked before storing, so declining leaves the notes as they were.
    if (!PrintConfirmed(main_.State().prefs, main_.hwnd(), print_texts::kConfirmAll)) return;
    if (StoreShownNote()) PrintAllNotes(main_.State().note, WindowsCodePage(), main_.hwnd());
  });
}

}  // namespace jotterwk

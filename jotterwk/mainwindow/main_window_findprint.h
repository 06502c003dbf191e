#pragma once
// The main window's side of Find, printing, the About box and help. The
// Find window and the About box are the program's: each main window hands
// them a view of itself and its notes, and takes it back before it is
// destroyed.
#include <windows.h>

#include <memory>

#include "jotterwk/about/about_box.h"
#include "jotterwk/base/notes_view.h"
#include "jotterwk/find/find_window.h"

namespace jotterwk {

class MainWindow;

class FindPrintAbout {
 public:
  explicit FindPrintAbout(jotterwk::MainWindow& main);
  ~FindPrintAbout();
  FindPrintAbout(const FindPrintAbout&) = delete;
  FindPrintAbout& operator=(const FindPrintAbout&) = delete;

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

 private:
  NotesView View();
  // Stores the editor's text as the shown note, as printing first does; false
  // when the notes cannot take it (the user has been told).
  bool StoreShownNote();

  jotterwk::MainWindow& main_;
  HWND attachedTo_ = nullptr;
  std::shared_ptr<FindWindow> find_;
  std::shared_ptr<AboutBox> about_;
};

}  // namespace jotterwk

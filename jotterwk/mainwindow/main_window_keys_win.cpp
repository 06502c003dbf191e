#include "jotterwk/mainwindow/main_window_keys.h"

#include "jotterwk/mainwindow/main_window.h"
#include "jotterwk/res/resource.h"

namespace jotterwk {

// Caret to the start, selection to the end, wherever the focus is.
void MainKeyCommands::SelectAllNotes() { SendMessageA(main_.Editor(), EM_SETSEL, 0, -1); }

// The Find window's own entry: it opens the window, or searches again in it.
void MainKeyCommands::Find() { main_.FindFromKeys(); }

// The resize handler does the rest: tray icon, saving, hiding.
void MainKeyCommands::Minimise() { ShowWindow(main_.hwnd(), SW_MINIMIZE); }

void MainKeyCommands::New() { main_.btnNew_Click(); }
void MainKeyCommands::Options() { main_.mnuOptions_Click(); }

// At once, without the question the menu entry asks under ConfirmPrint.
void MainKeyCommands::PrintNote() { main_.PrintNoteAtOnce(); }

// Also when nothing changed: the file is written again.
void MainKeyCommands::SaveAll() { main_.btnSave_Click(); }

void MainKeyCommands::Previous() {
  if (IsWindowEnabled(main_.Control(IDC_BTNPREV))) main_.btnPrev_Click();
}

void MainKeyCommands::Next() {
  if (IsWindowEnabled(main_.Control(IDC_BTNNEXT))) main_.btnNext_Click();
}

void MainKeyCommands::Help() { main_.mnuHelp_Click(); }
void MainKeyCommands::TimeStamp() { main_.InsertTimeStamp(); }

}  // namespace jotterwk

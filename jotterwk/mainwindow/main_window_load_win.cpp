// The main window's start-up and close.
#include "jotterwk/mainwindow/main_window.h"

#include "common/win32/timing_trace.h"
#include "jotterwk/desktop/presence_rules.h"
#include "jotterwk/desktop/window_presence.h"
#include "jotterwk/store/note_collection.h"
#include "jotterwk/mainwindow/main_window_texts.h"

namespace jotterwk {
using namespace main_window_texts;

// --- Load and close -------------------------------------------------------

void MainWindow::Form_Load() {
  ReportFailures("Form_Load()", [&] {
    // The caption was given when the window was made (a fresh window at each
    // reopening): setting it again would only repeat the frame's update.
    // Another running copy was turned away by WinMain before any window.
    ShowOnTopPicture(0);
    ShowAboutPicture(0);
    if (state_.reloading) {
      ResetAll(state_.note);
      state_.prefs.bOnTop = false;
    }
    AttachMessageHook();
    win32::TraceMark("pictures_and_hook");
    LoadSettings();
    win32::TraceMark("settings");
    CheckCommandLine(state_.note, state_.prefs, arguments_, state_.reloading, startMinimized_);
    win32::TraceMark("command_line");
    // The shell adds the icon while the notes load; it is there before the window shows.
    StartCreatingIcon();
    win32::TraceMark("tray_icon");
    LoadNotesAsking();
    InitList();
    win32::TraceMark("list_fill");
    FinishCreatingIcon();
    win32::TraceMark("tray_icon_added");
    if (!state_.prefs.bShowInTaskbar) HideFromTaskbar();
    if (state_.prefs.saveEvery > 0) StartAutosaveTimer();
    state_.reloading = false;
  });
}

bool MainWindow::Form_QueryUnload(CloseReason reason) {
  bool cancel = false;
  // The cancel flag is only ever set as the last step, so a failure always names it 0.
  ReportFailures(QueryUnloadModuleName(false, reason).c_str(), [&] {
    if (MinimiseInsteadOfClose(reason, state_.prefs)) {
      ShowWindow(hwnd(), SW_MINIMIZE);
      cancel = true;
      return;
    }
    SaveSettings();
    if (AsksExitQuestion(reason, state_.prefs, state_.reloading) &&
        seams::Ask(hwnd(), kExitQuestion, kConfirmationTitle, kExitQuestionStyle) == IDCANCEL) {
      cancel = true;
      return;
    }
    if (HasUnsavedChanges()) {
      int answer = state_.prefs.bSaveOnExit ? IDYES
                                            : seams::Ask(hwnd(), kSaveQuestion, kConfirmationTitle, kSaveQuestionStyle);
      // Cancel here, or at the question about a file another program changed;
      // typed text the notes cannot take keeps the window open with it.
      if (answer == IDCANCEL ||
          (answer == IDYES &&
           (!StoreShownNote() || !checkedSave_.Save(state_.note, *this, hwnd(), CheckedSave::Trigger::user)))) {
        cancel = true;
        state_.reloading = false;
        return;
      }
    }
    DestroyIcon();
    if (!state_.reloading) seams::EndProgram(0);
  });
  return cancel;
}

void MainWindow::OnClose() {
  // A WM_CLOSE that came neither from the frame nor from the program was sent
  // from outside: the task manager's way of closing a window.
  CloseReason reason = closeReason_.value_or(CloseReason::taskManager);
  closeReason_.reset();
  if (Form_QueryUnload(reason)) return;
  // The Find window and the About box live on for the next main window.
  findAndAbout_.LetGo();
  DestroyWindow(hwnd());
}

bool MainWindow::CloseByProgram() {
  closeReason_ = CloseReason::program;
  SendMessageA(hwnd(), WM_CLOSE, 0, 0);
  closeReason_.reset();
  seams::RethrowIfProgramEnded();
  return hwnd() == nullptr;
}

void MainWindow::LoadNotesAsking() {
  jotterwk::LoadNotesAsking(state_.note, {hwnd(), [this](const std::string& text) { CreateNote(text); },
                                          [this] { return QuitByProgram(); }});
}

bool MainWindow::QuitByProgram() {
  state_.reloading = false;
  return CloseByProgram();
}

void MainWindow::mnuExit_Click() {
  ReportFailures("mnuExit_Click()", [&] { CloseByProgram(); });
}

void MainWindow::mnuExit2_Click() {
  ReportFailures("mnuExit2_Click()", [&] { CloseByProgram(); });
}

}  // namespace jotterwk

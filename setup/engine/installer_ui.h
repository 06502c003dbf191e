#pragma once
// What the engine needs from the setup window: an owner for its messages, the
// progress controls, a turn for the user interface between files, and the
// way the installer ends.
#include <windows.h>

#include <string>

namespace setup {

class InstallerUi {
 public:
  virtual ~InstallerUi() = default;
  // Owner window of the engine's message boxes (may be hidden, or null).
  virtual HWND Owner() = 0;
  // lblFile.
  virtual void ShowFileName(const std::string& fileName) = 0;
  // rectTotal's width and rectDone's width, in twips; SetDoneWidth redraws.
  virtual double BarWidth() = 0;
  virtual double DoneWidth() = 0;
  virtual void SetDoneWidth(double twips) = 0;
  // Handles the events waiting in the queue (Cancel, About, the close box).
  virtual void ProcessPendingEvents() = 0;
  // Sets boolExit and closes the setup window, which ends the program with
  // the exit code (an ExitCode).
  [[noreturn]] virtual void EndInstaller(unsigned exitCode) = 0;

  // Warnings and errors shown so far (ShowMessage counts them): a step that
  // showed one did not do its whole job, and the exit code says so.
  void NoteProblem() { ++problemsShown_; }
  int ProblemsShown() const { return problemsShown_; }

 private:
  int problemsShown_ = 0;
};

}  // namespace setup

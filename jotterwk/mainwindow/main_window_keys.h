/*
 * Turns key commands into calls on the main window's handlers or messages to its windows, holding
 * only a reference, so the main window must outlive this object.
 */
#pragma once
// The keyboard map's commands on the main window.
#include "jotterwk/mainwindow/key_preview.h"

namespace jotterwk {

class MainWindow;

class MainKeyCommands : public KeyCommands {
 public:
  explicit MainKeyCommands(MainWindow& main) : main_(main) {}
  void SelectAllNotes() override;
  void Find() override;
  void Minimise() override;
  void New() override;
  void Options() override;
  void PrintNote() override;
  void SaveAll() override;
  void Previous() override;
  void Next() override;
  void Help() override;
  void TimeStamp() override;

 private:
  MainWindow& main_;
};

}  // namespace jotterwk

#pragma once
// The main window's keyboard map on Win32: a message filter of the main
// window, so every key-down and typed character meant for the main window or
// one of its controls is seen here before the focused control gets it, and
// is not consumed; a key-down's
// command runs just after the key has reached its control. The note editor
// drops the characters its filter refuses.
#include <windows.h>

#include "common/win32/message_loop.h"
#include "jotterwk/base/key_map.h"

namespace jotterwk {

// The commands the keys run; the main window provides them.
class KeyCommands {
 public:
  virtual ~KeyCommands() = default;
  virtual void SelectAllNotes() = 0;
  virtual void Find() = 0;
  virtual void Minimise() = 0;
  virtual void New() = 0;
  virtual void Options() = 0;
  virtual void PrintNote() = 0;
  virtual void SaveAll() = 0;
  virtual void Previous() = 0;  // only when the < button is enabled
  virtual void Next() = 0;      // only when the > button is enabled
  virtual void Help() = 0;
  virtual void TimeStamp() = 0;
};

// Runs one action; a failing action is skipped.
void RunKeyAction(KeyAction action, KeyCommands& commands);

class KeyPreview : public win32::MessageFilter {
 public:
  KeyPreview() = default;
  KeyPreview(const KeyPreview&) = delete;
  KeyPreview& operator=(const KeyPreview&) = delete;
  ~KeyPreview() { Detach(); }

  void Attach(HWND window, HWND editor, KeyCommands& commands);
  void Detach();

 private:
  bool PreTranslateMessage(MSG& message) override;
  static LRESULT CALLBACK EditorProcedure(HWND editor, UINT message, WPARAM wParam, LPARAM lParam,
                                          UINT_PTR subclassId, DWORD_PTR preview);

  HWND window_ = nullptr;
  HWND editor_ = nullptr;
  KeyCommands* commands_ = nullptr;
};

}  // namespace jotterwk

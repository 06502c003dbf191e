#include "jotterwk/mainwindow/key_preview.h"

#include <commctrl.h>

#include "common/win32/window.h"

namespace jotterwk {

namespace {

constexpr UINT_PTR kEditorSubclassId = 0x4B50;
// A key-down's action (wParam), posted to the key's window: the filter takes
// it from the queue after the key itself and runs it.
constexpr UINT kKeyDownAction = WM_APP + 0x4B50;

bool Down(int virtualKey) { return (GetKeyState(virtualKey) & 0x8000) != 0; }

}  // namespace

void RunKeyAction(KeyAction action, KeyCommands& commands) {
  win32::Guarded(
      [&] {
        switch (action) {
          case KeyAction::SelectAll: return commands.SelectAllNotes();
          case KeyAction::Find: return commands.Find();
          case KeyAction::Minimise: return commands.Minimise();
          case KeyAction::New: return commands.New();
          case KeyAction::Options: return commands.Options();
          case KeyAction::PrintNote: return commands.PrintNote();
          case KeyAction::SaveAll: return commands.SaveAll();
          case KeyAction::Previous: return commands.Previous();
          case KeyAction::Next: return commands.Next();
          case KeyAction::Help: return commands.Help();
          case KeyAction::TimeStamp: return commands.TimeStamp();
          case KeyAction::None: return;
        }
      });
}

void KeyPreview::Attach(HWND window, HWND editor, KeyCommands& commands) {
  Detach();
  window_ = window;
  editor_ = editor;
  commands_ = &commands;
  win32::BindMessageFilter(window_, *this);
  if (editor_) SetWindowSubclass(editor_, EditorProcedure, kEditorSubclassId, reinterpret_cast<DWORD_PTR>(this));
}

void KeyPreview::Detach() {
  win32::UnbindMessageFilter(*this);
  if (editor_ && IsWindow(editor_)) RemoveWindowSubclass(editor_, EditorProcedure, kEditorSubclassId);
  window_ = editor_ = nullptr;
  commands_ = nullptr;
}

bool KeyPreview::PreTranslateMessage(MSG& message) {
  if (!commands_) return false;
  if (message.message == kKeyDownAction) {
    RunKeyAction(static_cast<KeyAction>(message.wParam), *commands_);
    return true;
  }
  if (message.message == WM_KEYDOWN || message.message == WM_SYSKEYDOWN) {
    KeyAction action =
        MapKeyDown(static_cast<int>(message.wParam), Down(VK_SHIFT), Down(VK_CONTROL), Down(VK_MENU));
    // The key is translated into its character by the keyboard state of the
    // moment; a command that waits for the user (the Options dialog) would
    // outlast Ctrl and the key would then type its letter. So the command
    // runs once the key has been translated and handed to its control.
    if (action != KeyAction::None)
      PostMessageW(message.hwnd, kKeyDownAction, static_cast<WPARAM>(action), 0);
  } else if (message.message == WM_CHAR) {
    KeyAction action = MapCharacter(static_cast<int>(message.wParam));
    // The command may close the window and detach this preview.
    if (action != KeyAction::None) RunKeyAction(action, *commands_);
  }
  return false;
}

// The editor is a Unicode window, so WM_CHAR carries a UTF-16 unit (a character
// beyond the first 65,536 comes as its two halves, one message each).
LRESULT CALLBACK KeyPreview::EditorProcedure(HWND editor, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                             DWORD_PTR) {
  if (message == WM_CHAR) {
    const int code = static_cast<int>(wParam);
    if (FilterEditorCharacter(code) == 0 || IsShortcutCharacter(code, Down(VK_SHIFT), Down(VK_CONTROL), Down(VK_MENU)))
      return 0;
  }
  if (message == WM_NCDESTROY) RemoveWindowSubclass(editor, EditorProcedure, kEditorSubclassId);
  return DefSubclassProc(editor, message, wParam, lParam);
}

}  // namespace jotterwk

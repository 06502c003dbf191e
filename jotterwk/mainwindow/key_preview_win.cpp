#include "jotterwk/mainwindow/key_preview.h"

#include <algorithm>
#include <vector>

#include "common/win32/window.h"

namespace jotterwk {

namespace {

constexpr const char* kPreviewProperty = "Jotterwick.KeyPreview";
// A thread message carrying a key-down's action (wParam) for its preview
// (lParam), taken from the queue after the key itself.
constexpr UINT kKeyDownAction = WM_APP + 0x4B50;

// A queue hook sees each message as a message loop takes it, whichever loop
// that is (the main loop, a dialog run modally, a test's pump), before it
// is translated or dispatched. Installed once for the thread.
thread_local HHOOK queueHook = nullptr;

std::vector<KeyPreview*>& Attached() {
  static std::vector<KeyPreview*> previews;
  return previews;
}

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
  if (!queueHook) queueHook = SetWindowsHookExA(WH_GETMESSAGE, GetMessageHook, nullptr, GetCurrentThreadId());
  Attached().push_back(this);
  if (editor_) {
    SetPropA(editor_, kPreviewProperty, this);
    editorOriginal_ = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(editor_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(EditorProcedure)));
  }
}

void KeyPreview::Detach() {
  auto& attached = Attached();
  attached.erase(std::remove(attached.begin(), attached.end(), this), attached.end());
  if (editor_ && IsWindow(editor_)) {
    if (GetWindowLongPtrA(editor_, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(EditorProcedure))
      SetWindowLongPtrA(editor_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(editorOriginal_));
    RemovePropA(editor_, kPreviewProperty);
  }
  window_ = editor_ = nullptr;
  commands_ = nullptr;
  editorOriginal_ = nullptr;
}

bool KeyPreview::Covers(HWND target) const {
  return window_ && target && (target == window_ || IsChild(window_, target));
}

LRESULT CALLBACK KeyPreview::GetMessageHook(int code, WPARAM removal, LPARAM message) {
  if (code == HC_ACTION && removal == PM_REMOVE) {
    const MSG queued = *reinterpret_cast<const MSG*>(message);
    if (!queued.hwnd && queued.message == kKeyDownAction) {
      auto* preview = reinterpret_cast<KeyPreview*>(queued.lParam);
      auto& attached = Attached();
      // A preview detached since the key was pressed runs nothing.
      if (std::find(attached.begin(), attached.end(), preview) != attached.end() && preview->commands_)
        RunKeyAction(static_cast<KeyAction>(queued.wParam), *preview->commands_);
      return CallNextHookEx(nullptr, code, removal, message);
    }
    for (KeyPreview* preview : Attached()) {
      if (preview->Covers(queued.hwnd)) {
        // The command may close the window and detach this preview: nothing
        // of it is used afterwards.
        preview->OnQueued(queued);
        break;
      }
    }
  }
  return CallNextHookEx(nullptr, code, removal, message);
}

void KeyPreview::OnQueued(const MSG& message) {
  if (message.message == WM_KEYDOWN || message.message == WM_SYSKEYDOWN) {
    KeyAction action =
        MapKeyDown(static_cast<int>(message.wParam), Down(VK_SHIFT), Down(VK_CONTROL), Down(VK_MENU));
    // The key is translated into its character by the keyboard state of the
    // moment; a command that waits for the user (the Options dialog) would
    // outlast Ctrl and the key would then type its letter. So the command
    // runs once the key has been translated and handed to its control.
    if (action != KeyAction::None)
      PostThreadMessageA(GetCurrentThreadId(), kKeyDownAction, static_cast<WPARAM>(action),
                         reinterpret_cast<LPARAM>(this));
  } else if (message.message == WM_CHAR) {
    KeyAction action = MapCharacter(static_cast<int>(message.wParam));
    if (action != KeyAction::None) RunKeyAction(action, *commands_);
  }
}

// The editor is an ANSI window, so WM_CHAR carries the ANSI code page's byte.
LRESULT CALLBACK KeyPreview::EditorProcedure(HWND editor, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* self = static_cast<KeyPreview*>(GetPropA(editor, kPreviewProperty));
  if (!self || !self->editorOriginal_) return DefWindowProcA(editor, message, wParam, lParam);
  if (message == WM_CHAR) {
    const int code = static_cast<int>(wParam);
    if (FilterEditorCharacter(code) == 0 || IsShortcutCharacter(code, Down(VK_SHIFT), Down(VK_CONTROL), Down(VK_MENU)))
      return 0;
  }
  return CallWindowProcA(self->editorOriginal_, editor, message, wParam, lParam);
}

}  // namespace jotterwk

#pragma once
// What the Find window and the About box see of the main window they work
// with: plain data it hands them when it takes them over, and the few things
// they ask of it.
#include <windows.h>

#include <functional>
#include <optional>

#include "common/win32/window.h"
#include "jotterwk/store/note_state.h"

namespace jotterwk {

struct NotesView {
  HWND mainWindow = nullptr;
  // Its text is the shown note as it stands, edits not yet stored included.
  HWND editor = nullptr;
  // The stored notes, their bytes in notes->encoding.
  const NoteState* notes = nullptr;
  // The note index at a position of the go-to list in use; -1 when none.
  std::function<int(int position)> noteAtGoToPosition;
  // Selects that position, which shows its note as the user's own choice does.
  std::function<void(int position)> showGoToPosition;
  // OnTop(bValue): the main window's always-on-top and bOnTop.
  std::function<void(bool onTop)> setOnTop;
};

// The view a dialog that lives as long as the program holds of the main
// window of the moment, which owns the dialog; none between two main windows.
class NotesViewLink {
 public:
  const NotesView* operator->() const { return &*view_; }
  explicit operator bool() const { return view_.has_value(); }
  void Attach(HWND dialog, NotesView view) {
    view_ = std::move(view);
    if (dialog) win32::SetOwner(dialog, view_->mainWindow);
  }
  // Before that main window is destroyed, which would destroy the dialog too.
  void Detach(HWND dialog, HWND mainWindow) {
    if (!view_ || view_->mainWindow != mainWindow) return;
    view_.reset();
    if (dialog) win32::SetOwner(dialog, nullptr);
  }

 private:
  std::optional<NotesView> view_;
};

}  // namespace jotterwk

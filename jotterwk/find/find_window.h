#pragma once
// formFind: a small always-on-top tool window below the main window that
// finds text in the shown note or lists every note that holds it. It lives
// as long as the program and goes over to each new main window.
#include <windows.h>

#include <string>

#include "common/win32/window.h"
#include "jotterwk/base/notes_view.h"
#include "jotterwk/base/program_state.h"
#include "jotterwk/find/find_text.h"

namespace jotterwk {

namespace find_texts {
constexpr const char* kCaption = "Find";
constexpr const char* kNoMoreCaption = "Find - no more occurrences found";
constexpr int kMaxSearchLength = 50;
constexpr int kListGapTwips = 100;  // between the options row and the result list
}  // namespace find_texts

class FindWindow : public win32::Dialog {
 public:
  explicit FindWindow(ProgramState& state) : state_(state) {}

  // From now on works with this main window, and is owned by it once both exist.
  void AttachTo(NotesView view) { view_.Attach(hwnd(), std::move(view)); }
  // Lets go of this main window, about to be destroyed, so the Find window stays.
  void DetachFrom(HWND mainWindow) { view_.Detach(hwnd(), mainWindow); }

  // Show Find: created on first use, placed below the main window when it
  // is hidden, then shown and activated.
  void mnuFind_Click();
  // Ctrl+F and F3 in the main window: a visible window searches on at its
  // activation; a hidden one is shown.
  void FindFromMainWindow();
  // Find next.
  void btnFind_Click();

  bool Visible() const { return hwnd() && IsWindowVisible(hwnd()); }
  bool AlwaysOnTop() const { return alwaysOnTop_; }
  void SetAlwaysOnTop(bool value);
  const ThisNoteSearch& Search() const { return search_; }
  int CompactHeight() const { return compactHeight_; }  // pixels

 protected:
  bool OnInit() override;
  bool HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result) override;

 private:
  void Create();
  void PlaceBelowMainWindow();
  void Form_Activate();
  void Form_QueryUnload();
  bool OnCommand(int id, int code, HWND control) override;
  bool OnButtonClicked(int id) override;
  void textFind_Change();
  void optAllNotes_Click();
  void listFound_Click();
  void FindNext();
  // False when nothing more was found: the focus then stays where it is.
  bool FindInThisNote(const std::wstring& searchText);
  void ListNotesContaining(const std::wstring& searchText);
  void ActivateMainWindow();
  int Height() const;
  // The height the found list and its gap add below the compact window.
  int ListRoom() const;
  void SetHeight(int height);
  void SubclassControls();
  static LRESULT CALLBACK ControlProcedure(HWND control, UINT message, WPARAM wParam, LPARAM lParam,
                                           UINT_PTR id, DWORD_PTR self);
  bool OnControlMessage(HWND control, UINT message, WPARAM wParam);

  ProgramState& state_;
  NotesViewLink view_;
  ThisNoteSearch search_;
  CaseFolding folding_;
  int compactHeight_ = 0;
  bool alwaysOnTop_ = false;
};

}  // namespace jotterwk

#pragma once
// The go-to list: two editable drop-down combo boxes at one place, listGoTo(0)
// keeping its entries sorted (equal titles by note index), listGoTo(1) in file
// order; each entry's item data is its note's index. Titles are wide text,
// each note's read in its file's encoding.
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "jotterwk/store/code_page.h"
#include "jotterwk/store/note_state.h"
#include "jotterwk/store/title_changes.h"

namespace jotterwk {

class GoToList {
 public:
  // Runs whenever an entry becomes selected, by the user or by Select.
  using ClickHandler = std::function<void(int listIndex)>;

  void Create(HWND parent, int left, int top, int width, int dropHeight, int firstId, HFONT font);
  // A new place and font (after a change of DPI), for the lists made and to come.
  void MoveTo(int left, int top, int width, int dropHeight, HFONT font);
  void SetClickHandler(ClickHandler handler) { onClick_ = std::move(handler); }

  // Null until that list is first used.
  HWND Combo(int index) const { return combos_[index]; }
  HWND Active() const { return combos_[active_]; }
  bool Owns(HWND control) const { return control && (control == combos_[0] || control == combos_[1]); }

  // Adds the note's entry to the list in use; returns its position.
  int AddNote(const NoteState& state, int newNoteNum);
  // Makes the list in use hold every note's entry, as a full rebuild would,
  // with no entry selected. Only the entries that changed are touched.
  void FillList(const NoteState& state);
  // The same after only that note's text changed: its entry alone is looked at.
  void RefreshNote(const NoteState& state, int note);
  // Chooses and shows the list by bSorted, empties the other one, fills the
  // list and selects its first entry.
  void InitList(NoteState& state, bool sorted);

  int Count() const;
  // -1 when nothing is selected (the user typed into the field).
  int SelectedPosition() const;
  int ItemData(int position) const;
  std::wstring EntryText(int position) const;
  // The position of the note's entry; -1 when the list has none.
  int PositionOfNote(int note) const;
  std::wstring FieldText() const;
  // Selects the entry at position and runs the Click handler, unless it is
  // already the selected one.
  void Select(int position);
  // Selects without running the Click handler.
  void SetSelectionQuietly(int position);
  // Replaces the text of one entry, keeping its item data.
  void SetEntryText(int position, const std::wstring& text);

  // The combo box sent a notification (WM_COMMAND from one of the lists).
  void OnCommand(HWND combo, int code);

 private:
  struct Entry {
    std::wstring title;
    int note;
  };
  int Insert(const Entry& entry, int position);
  int SortedPlace(const Entry& entry) const;
  void Remove(int position);
  void Rebuild(std::vector<std::wstring> titles);
  bool UpdateInPlace(const NoteState& state);
  // The notes change.first on: change.removed entries give way to
  // change.added ones, whose titles takeNewTitles puts into titles_.
  void ReplaceEntries(const TitleChanges& change, const std::function<void()>& takeNewTitles);
  HWND EnsureCreated(int index);

  HWND parent_ = nullptr;
  RECT place_{};  // left, top, width, drop-down height
  int firstId_ = 0;
  HFONT font_ = nullptr;
  HWND combos_[2] = {nullptr, nullptr};
  int active_ = 0;
  // What the list in use holds, kept in step with the control so that a fill
  // can touch only what changed: each note's title, and the note at each position.
  std::vector<std::wstring> titles_;
  std::vector<int> order_;
  bool mirrorValid_ = false;
  // The noteCreated the last fill made the titles with.
  bool titlesNoteCreated_ = false;
  ClickHandler onClick_;
  // The code page an 8-bit data file's titles are in.
  WindowsCodePage codePage_;
};

}  // namespace jotterwk

#include "jotterwk/store/goto_list.h"

#include <algorithm>
#include <numeric>
#include <stdexcept>
#include <string_view>

#include "common/win32/ansi.h"
#include "jotterwk/store/note_title.h"

namespace jotterwk {
namespace {

// More changed entries than this and a full rebuild is as quick.
constexpr size_t kMaxPatchedEntries = 256;
constexpr size_t kTitleSource = 20;

LRESULT Send(HWND combo, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
  return SendMessageA(combo, message, wParam, lParam);
}

// The order the sorted list keeps (case-insensitive, the user's locale).
bool SortsBefore(const std::string& a, const std::string& b) {
  return CompareStringA(GetUserDefaultLCID(), NORM_IGNORECASE, a.c_str(), -1, b.c_str(), -1) == CSTR_LESS_THAN;
}

}  // namespace

std::string EntryTitle(const NoteState& state, int note) {
  std::string_view text = state.notes[static_cast<size_t>(note)];
  return NoteTitle(text.substr(0, std::min(text.size(), kTitleSource)), state.noteCreated);
}

void GoToList::Create(HWND parent, int left, int top, int width, int dropHeight, int firstId, HFONT font) {
  for (int index = 0; index < 2; ++index) {
    DWORD style = WS_CHILD | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN | CBS_AUTOHSCROLL | (index == 0 ? CBS_SORT : 0);
    combos_[index] = CreateWindowExA(0, "COMBOBOX", "", style, left, top, width, dropHeight, parent,
                                     reinterpret_cast<HMENU>(static_cast<INT_PTR>(firstId + index)),
                                     GetModuleHandleA(nullptr), nullptr);
    Send(combos_[index], WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  }
}

int GoToList::Count() const { return static_cast<int>(Send(Active(), CB_GETCOUNT)); }
int GoToList::SelectedPosition() const { return static_cast<int>(Send(Active(), CB_GETCURSEL)); }
int GoToList::ItemData(int position) const { return static_cast<int>(Send(Active(), CB_GETITEMDATA, position)); }
std::string GoToList::FieldText() const { return win32::WindowText(Active()); }

std::string GoToList::EntryText(int position) const {
  LRESULT length = Send(Active(), CB_GETLBTEXTLEN, position);
  if (length < 0) return {};
  std::string text(static_cast<size_t>(length) + 1, '\0');
  Send(Active(), CB_GETLBTEXT, position, reinterpret_cast<LPARAM>(text.data()));
  text.resize(static_cast<size_t>(length));
  return text;
}

int GoToList::Insert(const Entry& entry, int position) {
  HWND combo = Active();
  auto text = reinterpret_cast<LPARAM>(entry.title.c_str());
  LRESULT placed = position < 0 ? Send(combo, CB_ADDSTRING, 0, text) : Send(combo, CB_INSERTSTRING, position, text);
  if (placed < 0) throw std::runtime_error("the go-to list cannot take another entry");
  Send(combo, CB_SETITEMDATA, placed, entry.note);
  if (mirrorValid_) {
    if (static_cast<size_t>(entry.note) == titles_.size()) titles_.push_back(entry.title);
    else if (static_cast<size_t>(entry.note) < titles_.size()) titles_[entry.note] = entry.title;
    else mirrorValid_ = false;
    order_.insert(order_.begin() + placed, entry.note);
  }
  return static_cast<int>(placed);
}

void GoToList::Remove(int position) {
  Send(Active(), CB_DELETESTRING, position);
  if (mirrorValid_ && static_cast<size_t>(position) < order_.size()) order_.erase(order_.begin() + position);
  else mirrorValid_ = false;
}

int GoToList::AddNote(const NoteState& state, int newNoteNum) {
  return Insert({EntryTitle(state, newNoteNum), newNoteNum}, active_ == 0 ? -1 : Count());
}

void GoToList::Rebuild(std::vector<std::string> titles) {
  HWND combo = Active();
  Send(combo, WM_SETREDRAW, FALSE);
  Send(combo, CB_RESETCONTENT);
  titles_.clear();
  order_.clear();
  mirrorValid_ = true;
  std::vector<int> notes(titles.size());
  std::iota(notes.begin(), notes.end(), 0);
  // The sorted list finds each entry's place itself; handing it the entries
  // in its own order only saves it moving the ones already added.
  if (active_ == 0)
    std::stable_sort(notes.begin(), notes.end(), [&](int a, int b) { return SortsBefore(titles[a], titles[b]); });
  titles_ = std::move(titles);
  order_.reserve(titles_.size());
  for (int note : notes) Insert({titles_[note], note}, -1);
  Send(combo, WM_SETREDRAW, TRUE);
  InvalidateRect(combo, nullptr, TRUE);
}

bool GoToList::UpdateInPlace(const std::vector<std::string>& titles) {
  if (!mirrorValid_ || order_.size() != titles_.size() || titles_.empty()) return false;
  const size_t oldCount = titles_.size(), newCount = titles.size();
  const size_t common = std::min(oldCount, newCount);
  size_t prefix = 0;
  while (prefix < common && titles_[prefix] == titles[prefix]) ++prefix;
  size_t suffix = 0;
  while (suffix < common - prefix && titles_[oldCount - 1 - suffix] == titles[newCount - 1 - suffix]) ++suffix;
  const size_t removed = oldCount - prefix - suffix, added = newCount - prefix - suffix;
  if (removed + added > kMaxPatchedEntries) return false;

  // Drop the entries of the notes that changed, highest position first.
  std::vector<int> positions;
  for (size_t position = 0; position < order_.size(); ++position) {
    size_t note = static_cast<size_t>(order_[position]);
    if (note >= prefix && note < prefix + removed) positions.push_back(static_cast<int>(position));
  }
  for (auto it = positions.rbegin(); it != positions.rend(); ++it) Remove(*it);
  // The notes after them moved by the difference in count.
  const int shift = static_cast<int>(added) - static_cast<int>(removed);
  if (shift != 0) {
    for (size_t position = 0; position < order_.size(); ++position) {
      if (static_cast<size_t>(order_[position]) < prefix + removed) continue;
      order_[position] += shift;
      Send(Active(), CB_SETITEMDATA, position, order_[position]);
    }
  }
  titles_ = titles;
  for (size_t note = prefix; note < prefix + added; ++note) {
    int at = active_ == 0 ? -1 : static_cast<int>(note);
    Insert({titles_[note], static_cast<int>(note)}, at);
  }
  return true;
}

void GoToList::FillList(const NoteState& state) {
  std::vector<std::string> titles;
  titles.reserve(static_cast<size_t>(state.maxNote) + 1);
  for (int note = 0; note <= state.maxNote; ++note) titles.push_back(EntryTitle(state, note));
  if (!UpdateInPlace(titles)) Rebuild(std::move(titles));
  // As after a rebuild: no entry selected, an empty field.
  Send(Active(), CB_SETCURSEL, static_cast<WPARAM>(-1));
}

void GoToList::InitList(NoteState& state, bool sorted) {
  state.activeList = sorted ? 0 : 1;
  active_ = state.activeList;
  ShowWindow(combos_[active_], SW_SHOW);
  ShowWindow(combos_[1 - active_], SW_HIDE);
  Send(combos_[1 - active_], CB_RESETCONTENT);
  // The list now in use may hold entries of an earlier fill of the other one.
  mirrorValid_ = false;
  FillList(state);
  Select(0);
}

void GoToList::Select(int position) {
  if (position == SelectedPosition()) return;
  SetSelectionQuietly(position);
  if (onClick_) onClick_(active_);
}

void GoToList::SetSelectionQuietly(int position) { Send(Active(), CB_SETCURSEL, position); }

void GoToList::SetEntryText(int position, const std::string& text) {
  int note = ItemData(position);
  Remove(position);
  Insert({text, note}, position);
}

void GoToList::OnCommand(HWND combo, int code) {
  if (combo == Active() && code == CBN_SELCHANGE && onClick_) onClick_(active_);
}

}  // namespace jotterwk

#include "jotterwk/store/goto_list.h"

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <stdexcept>
#include <string_view>

#include <xmmintrin.h>

#include "common/win32/wide.h"
#include "jotterwk/store/note_title.h"
#include "jotterwk/store/title_changes.h"

namespace jotterwk {
namespace {

// More changed entries than this and a full rebuild is as quick.
constexpr size_t kMaxPatchedEntries = 256;
// Insert's places: the entry's place in the sorted list, or the end.
constexpr int kSortedPlace = -2;
constexpr int kAtEnd = -1;

LRESULT Send(HWND combo, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
  return SendMessageW(combo, message, wParam, lParam);
}

// A key whose byte order is the order the sorted list keeps (case-insensitive,
// the user's locale); one conversion a title instead of one a comparison.
std::string SortKey(const std::wstring& title) {
  const LCID locale = GetUserDefaultLCID();
  const DWORD flags = LCMAP_SORTKEY | NORM_IGNORECASE;
  int size = LCMapStringW(locale, flags, title.c_str(), -1, nullptr, 0);
  std::string key(static_cast<size_t>(std::max(size, 0)), '\0');
  // A sort key is bytes, though the function takes a wide-string pointer.
  if (size > 0) LCMapStringW(locale, flags, title.c_str(), -1, reinterpret_cast<LPWSTR>(key.data()), size);
  return key;
}

// The sorted list's order: case-insensitive in the user's locale, as the
// control itself compares, and equal titles by note index. The control would
// put equal titles (those equal but for case too) in no fixed order, so a
// refill could swap them and the same position show another note; it is
// therefore handed every entry at its place.
int CompareTitles(const std::wstring& title, const std::wstring& other) {
  return CompareStringW(GetUserDefaultLCID(), NORM_IGNORECASE, title.c_str(), -1, other.c_str(), -1);
}
bool ListsBefore(const std::wstring& title, int note, const std::wstring& otherTitle, int otherNote) {
  int order = CompareTitles(title, otherTitle);
  return order == CSTR_LESS_THAN || (order == CSTR_EQUAL && note < otherNote);
}

// True when the notes in this order stand as the sorted list keeps them.
bool InListOrder(const std::vector<std::wstring>& titles, const std::vector<int>& order) {
  for (size_t i = 1; i < order.size(); ++i) {
    if (!ListsBefore(titles[order[i - 1]], order[i - 1], titles[order[i]], order[i])) return false;
  }
  return true;
}

// The indexes of the keys in the keys' byte order, equal keys by index. Most
// keys differ in their first eight bytes, compared as one number.
std::vector<int> InKeyOrder(const std::vector<std::string>& keys) {
  struct Item {
    uint64_t start;
    int index;
  };
  std::vector<Item> items(keys.size());
  for (size_t i = 0; i < keys.size(); ++i) {
    uint64_t start = 0;
    for (size_t b = 0; b < 8; ++b)
      start = start << 8 | (b < keys[i].size() ? static_cast<unsigned char>(keys[i][b]) : 0u);
    items[i] = {start, static_cast<int>(i)};
  }
  std::sort(items.begin(), items.end(), [&](const Item& a, const Item& b) {
    if (a.start != b.start) return a.start < b.start;
    int order = keys[a.index].compare(keys[b.index]);
    return order != 0 ? order < 0 : a.index < b.index;
  });
  std::vector<int> order(keys.size());
  for (size_t i = 0; i < items.size(); ++i) order[i] = items[i].index;
  return order;
}

// The list tells its parent of every entry with item data that it deletes
// (WM_DELETEITEM, about 70 us each under Wine): cleared first, a reset is quick.
void RemoveAll(HWND combo) {
  const LRESULT count = Send(combo, CB_GETCOUNT);
  for (LRESULT position = 0; position < count; ++position) Send(combo, CB_SETITEMDATA, position, 0);
  Send(combo, CB_RESETCONTENT);
}

}  // namespace

void GoToList::Create(HWND parent, int left, int top, int width, int dropHeight, int firstId, HFONT font) {
  parent_ = parent;
  place_ = {left, top, width, dropHeight};
  firstId_ = firstId;
  font_ = font;
}

void GoToList::MoveTo(int left, int top, int width, int dropHeight, HFONT font) {
  place_ = {left, top, width, dropHeight};
  font_ = font;
  for (HWND combo : combos_) {
    if (!combo) continue;
    Send(combo, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
    SetWindowPos(combo, nullptr, left, top, width, dropHeight, SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

// Each combo box costs several milliseconds to make under Wine (its drop-down
// part is a window of its own), so the one not in use is made when first needed.
HWND GoToList::EnsureCreated(int index) {
  if (combos_[index]) return combos_[index];
  DWORD style = WS_CHILD | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN | CBS_AUTOHSCROLL | (index == 0 ? CBS_SORT : 0);
  combos_[index] = CreateWindowExW(0, L"COMBOBOX", L"", style, place_.left, place_.top, place_.right, place_.bottom,
                                   parent_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(firstId_ + index)),
                                   GetModuleHandleW(nullptr), nullptr);
  if (!combos_[index]) throw std::runtime_error("the go-to list cannot be created");
  Send(combos_[index], WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
  // First in the tab order, as the top row's first control.
  SetWindowPos(combos_[index], HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  return combos_[index];
}

int GoToList::Count() const { return static_cast<int>(Send(Active(), CB_GETCOUNT)); }
int GoToList::SelectedPosition() const { return static_cast<int>(Send(Active(), CB_GETCURSEL)); }
int GoToList::ItemData(int position) const { return static_cast<int>(Send(Active(), CB_GETITEMDATA, position)); }
std::wstring GoToList::FieldText() const { return win32::WideWindowText(Active()); }

std::wstring GoToList::EntryText(int position) const {
  LRESULT length = Send(Active(), CB_GETLBTEXTLEN, position);
  if (length < 0) return {};
  std::wstring text(static_cast<size_t>(length) + 1, L'\0');
  Send(Active(), CB_GETLBTEXT, position, reinterpret_cast<LPARAM>(text.data()));
  text.resize(static_cast<size_t>(length));
  return text;
}

int GoToList::SortedPlace(const Entry& entry) const {
  auto place = std::partition_point(order_.begin(), order_.end(), [&](int note) {
    return ListsBefore(titles_[static_cast<size_t>(note)], note, entry.title, entry.note);
  });
  return static_cast<int>(place - order_.begin());
}

int GoToList::Insert(const Entry& entry, int position) {
  HWND combo = Active();
  auto text = reinterpret_cast<LPARAM>(entry.title.c_str());
  if (position == kSortedPlace && mirrorValid_) position = SortedPlace(entry);
  // Before the first fill (a zero-length data file read at start-up) there is
  // nothing to order against: the fill that follows places every entry.
  LRESULT placed = position == kSortedPlace ? Send(combo, CB_ADDSTRING, 0, text)
                                            : Send(combo, CB_INSERTSTRING, static_cast<WPARAM>(position), text);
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
  return Insert({WideEntryTitle(state, newNoteNum, codePage_), newNoteNum}, active_ == 0 ? kSortedPlace : kAtEnd);
}

void GoToList::Rebuild(std::vector<std::wstring> titles) {
  HWND combo = Active();
  Send(combo, WM_SETREDRAW, FALSE);
  RemoveAll(combo);
  titles_.clear();
  order_.clear();
  mirrorValid_ = true;
  // Room for every entry at once, rather than a little more at each one.
  size_t textBytes = 0;
  for (const auto& title : titles) textBytes += (title.size() + 1) * sizeof(wchar_t);
  Send(combo, CB_INITSTORAGE, titles.size(), static_cast<LPARAM>(textBytes));
  std::vector<int> notes(titles.size());
  std::iota(notes.begin(), notes.end(), 0);
  // Sorted by keys, one conversion a title; should a key's order differ from
  // the control's comparison anywhere, by that comparison itself.
  if (active_ == 0) {
    std::vector<std::string> keys;
    keys.reserve(titles.size());
    for (const auto& title : titles) keys.push_back(SortKey(title));
    notes = InKeyOrder(keys);
    if (!InListOrder(titles, notes)) {
      std::sort(notes.begin(), notes.end(), [&](int a, int b) { return ListsBefore(titles[a], a, titles[b], b); });
    }
  }
  titles_ = std::move(titles);
  order_.reserve(titles_.size());
  for (int note : notes) Insert({titles_[note], note}, kAtEnd);
  Send(combo, WM_SETREDRAW, TRUE);
  InvalidateRect(combo, nullptr, TRUE);
}

namespace {
// The notes and the list's titles lie all over the heap: asked for some
// entries ahead, either way a comparison of titles walks, their bytes arrive
// while the earlier ones are compared.
template <class Items>
void FetchAround(const Items& items, size_t at) {
  constexpr size_t kAhead = 16;
  if (at + kAhead < items.size()) _mm_prefetch(reinterpret_cast<const char*>(items[at + kAhead].data()), _MM_HINT_T0);
  if (at >= kAhead) _mm_prefetch(reinterpret_cast<const char*>(items[at - kAhead].data()), _MM_HINT_T0);
}
}  // namespace

// A refill mostly finds nearly every title as it was (after a save, the
// notes read back are the notes written): each is compared with its note
// without being made, and only the titles of the notes that changed are made.
bool GoToList::UpdateInPlace(const NoteState& state) {
  if (!mirrorValid_ || order_.size() != titles_.size() || titles_.empty()) return false;
  const TitleChanges change =
      ChangedTitles(titles_.size(), static_cast<size_t>(state.maxNote) + 1, [&](size_t before, size_t after) {
        FetchAround(state.notes, after);
        FetchAround(titles_, before);
        return HasWideEntryTitle(titles_[before], state, static_cast<int>(after), codePage_);
      });
  if (change.removed + change.added > kMaxPatchedEntries) return false;
  ReplaceEntries(change, [&] {
    const auto first = titles_.begin() + static_cast<ptrdiff_t>(change.first);
    titles_.erase(first, first + static_cast<ptrdiff_t>(change.removed));
    std::vector<std::wstring> added;
    for (size_t note = change.first; note < change.first + change.added; ++note)
      added.push_back(WideEntryTitle(state, static_cast<int>(note), codePage_));
    titles_.insert(titles_.begin() + static_cast<ptrdiff_t>(change.first), std::make_move_iterator(added.begin()),
                   std::make_move_iterator(added.end()));
  });
  return true;
}

void GoToList::ReplaceEntries(const TitleChanges& change, const std::function<void()>& takeNewTitles) {
  const size_t prefix = change.first, removed = change.removed, added = change.added;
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
  takeNewTitles();
  for (size_t note = prefix; note < prefix + added; ++note)
    Insert({titles_[note], static_cast<int>(note)}, active_ == 0 ? kSortedPlace : static_cast<int>(note));
}

void GoToList::FillList(const NoteState& state) {
  if (!UpdateInPlace(state)) {
    std::vector<std::wstring> titles;
    titles.reserve(static_cast<size_t>(state.maxNote) + 1);
    for (int note = 0; note <= state.maxNote; ++note) titles.push_back(WideEntryTitle(state, note, codePage_));
    Rebuild(std::move(titles));
  }
  titlesNoteCreated_ = state.noteCreated;
  // As after a rebuild: no entry selected, an empty field.
  Send(Active(), CB_SETCURSEL, static_cast<WPARAM>(-1));
}

void GoToList::RefreshNote(const NoteState& state, int note) {
  const size_t count = static_cast<size_t>(state.maxNote) + 1;
  // Empty titles read "<new>" once a note was created: then every entry may change.
  if (!mirrorValid_ || order_.size() != titles_.size() || titles_.size() != count || note < 0 ||
      static_cast<size_t>(note) >= count || state.noteCreated != titlesNoteCreated_) {
    FillList(state);
    return;
  }
  std::wstring title = WideEntryTitle(state, note, codePage_);
  if (title != titles_[static_cast<size_t>(note)])
    ReplaceEntries({static_cast<size_t>(note), 1, 1}, [&] { titles_[static_cast<size_t>(note)] = std::move(title); });
  Send(Active(), CB_SETCURSEL, static_cast<WPARAM>(-1));
}

void GoToList::InitList(NoteState& state, bool sorted) {
  state.activeList = sorted ? 0 : 1;
  active_ = state.activeList;
  ShowWindow(EnsureCreated(active_), SW_SHOW);
  if (HWND other = combos_[1 - active_]) {
    ShowWindow(other, SW_HIDE);
    RemoveAll(other);
  }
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

int GoToList::PositionOfNote(int note) const {
  if (mirrorValid_) {
    auto found = std::find(order_.begin(), order_.end(), note);
    return found == order_.end() ? -1 : static_cast<int>(found - order_.begin());
  }
  for (int position = 0; position < Count(); ++position) {
    if (ItemData(position) == note) return position;
  }
  return -1;
}

void GoToList::SetSelectionQuietly(int position) { Send(Active(), CB_SETCURSEL, position); }

void GoToList::SetEntryText(int position, const std::wstring& text) {
  int note = ItemData(position);
  Remove(position);
  Insert({text, note}, position);
}

void GoToList::OnCommand(HWND combo, int code) {
  if (combo == Active() && code == CBN_SELCHANGE && onClick_) onClick_(active_);
}

}  // namespace jotterwk

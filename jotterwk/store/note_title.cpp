#include "jotterwk/store/note_title.h"

#include <algorithm>

#include "jotterwk/store/note_text.h"

namespace jotterwk {
namespace {

constexpr size_t kTitleLength = 20;
constexpr size_t kTitleSource = 20;
constexpr const char* kNewTitle = "<new>";
constexpr const char* kNoTitle = "<no title>";

}  // namespace

std::string NoteTitle(std::string_view text, bool noteCreated) {
  std::string_view line = text.substr(0, text.find('\r')).substr(0, kTitleLength);
  // As the editor shows the note: a NUL stands as a space, so it neither cuts
  // the entry short nor keeps spaces around the title.
  auto isShownAsSpace = [](char c) { return c == ' ' || c == '\0'; };
  auto first = std::find_if_not(line.begin(), line.end(), isShownAsSpace);
  if (first == line.end()) return noteCreated ? kNewTitle : kNoTitle;
  auto last = std::find_if_not(line.rbegin(), line.rend(), isShownAsSpace).base();
  return ShowableText(line.substr(static_cast<size_t>(first - line.begin()), static_cast<size_t>(last - first)));
}

std::string EntryTitle(const NoteState& state, int note) {
  std::string_view text = state.notes[static_cast<size_t>(note)];
  return NoteTitle(text.substr(0, std::min(text.size(), kTitleSource)), state.noteCreated);
}

}  // namespace jotterwk

#include "jotterwk/store/note_title.h"

#include <algorithm>

namespace jotterwk {
namespace {

constexpr size_t kTitleLength = 20;
constexpr size_t kTitleSource = 20;
constexpr const char* kNewTitle = "<new>";
constexpr const char* kNoTitle = "<no title>";

}  // namespace

std::string NoteTitle(std::string_view text, bool noteCreated) {
  std::string_view title = text.substr(0, text.find('\r')).substr(0, kTitleLength);
  size_t first = title.find_first_not_of(' ');
  if (first == std::string_view::npos) return noteCreated ? kNewTitle : kNoTitle;
  size_t last = title.find_last_not_of(' ');
  return std::string(title.substr(first, last - first + 1));
}

std::string EntryTitle(const NoteState& state, int note) {
  std::string_view text = state.notes[static_cast<size_t>(note)];
  return NoteTitle(text.substr(0, std::min(text.size(), kTitleSource)), state.noteCreated);
}

}  // namespace jotterwk

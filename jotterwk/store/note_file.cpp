#include "jotterwk/store/note_file.h"

#include <cstring>

namespace jotterwk {
namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kSeparator = "###";

constexpr const char* kWelcomeLines[] = {
    "Welcome to Jotterwick!",
    "",
    "- To create a new note, press the 'New' button.",
    "- Press 'Save All' to save changes to all the notes.",
    "- Press 'Delete' to delete a note (such as this one).",
    "",
    "- Click on the little Jotterwick icon below for the Options menu, and check out the Tips!",
    "",
    "Enjoy!",
    "-- Tobias <tobias@jotterwick.example>",
};

// Collects the lines of one note. While every line end inside the note is a
// CR LF, the note's text is one stretch of the file and is copied in one go;
// a lone CR inside forces joining line by line.
class NoteBuilder {
 public:
  explicit NoteBuilder(std::string_view bytes) : bytes_(bytes) {}

  void AddLine(size_t start, size_t end, bool endedByCrLf) {
    if (lines_ == 0) {
      first_ = start;
    } else if (!joined_.empty() || !previousEndedByCrLf_) {
      if (joined_.empty()) joined_.assign(bytes_.substr(first_, last_ - first_));
      joined_.append(kLineEnd);
      joined_.append(bytes_.substr(start, end - start));
    }
    last_ = end;
    previousEndedByCrLf_ = endedByCrLf;
    ++lines_;
  }

  std::string Take() {
    std::string text = joined_.empty() ? std::string(bytes_.substr(first_, last_ - first_)) : std::move(joined_);
    joined_.clear();
    lines_ = 0;
    first_ = last_ = 0;
    return text;
  }

 private:
  std::string_view bytes_;
  size_t lines_ = 0;
  size_t first_ = 0;
  size_t last_ = 0;
  bool previousEndedByCrLf_ = true;
  std::string joined_;  // used only once a lone CR was met
};

}  // namespace

std::vector<std::string> ParseNotes(std::string_view bytes) {
  std::vector<std::string> notes;
  NoteBuilder note(bytes);
  const char* data = bytes.data();
  const size_t size = bytes.size();
  size_t start = 0;
  while (start < size) {
    const void* found = std::memchr(data + start, '\r', size - start);
    size_t end = found ? static_cast<size_t>(static_cast<const char*>(found) - data) : size;
    bool crLf = end + 1 < size && data[end + 1] == '\n';
    std::string_view line(data + start, end - start);
    if (line == kSeparator) {
      notes.push_back(note.Take());
    } else {
      note.AddLine(start, end, crLf || end == size);
    }
    start = end == size ? size : end + (crLf ? 2 : 1);
  }
  notes.push_back(note.Take());
  return notes;
}

std::string FormatNotes(const std::vector<std::string>& notes, int maxNote) {
  size_t count = maxNote < 0 ? 0 : static_cast<size_t>(maxNote) + 1;
  if (count > notes.size()) count = notes.size();
  size_t total = 0;
  for (size_t i = 0; i < count; ++i) total += notes[i].size() + kLineEnd.size() + kSeparator.size() + kLineEnd.size();
  std::string bytes;
  bytes.reserve(total);
  for (size_t i = 0; i < count; ++i) {
    bytes.append(notes[i]).append(kLineEnd);
    if (i + 1 < count) bytes.append(kSeparator).append(kLineEnd);
  }
  return bytes;
}

std::string WelcomeNote() {
  std::string text;
  for (const char* line : kWelcomeLines) {
    if (line != kWelcomeLines[0]) text.append(kLineEnd);
    text.append(line);
  }
  return text;
}

}  // namespace jotterwk

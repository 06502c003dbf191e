#include "jotterwk/store/note_file.h"

#include <algorithm>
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

constexpr std::string_view kBetweenNotes = "\r\n###\r\n";

bool IsSeparator(const char* line, size_t length) {
  return length == kSeparator.size() && std::memcmp(line, kSeparator.data(), kSeparator.size()) == 0;
}

// Adds the notes that end within the bytes to `notes`; with `final` the bytes
// end the file, so its last note ends too. Returns where the first note not
// yet ended starts: its bytes are read again once more of the file is there.
size_t ParseEndedNotes(std::string_view bytes, bool final, std::vector<std::string>& notes) {
  NoteBuilder note(bytes);
  const char* data = bytes.data();
  const size_t size = bytes.size();
  size_t start = 0, noteStart = 0;
  while (start < size) {
    const void* found = std::memchr(data + start, '\r', size - start);
    size_t end = found ? static_cast<size_t>(static_cast<const char*>(found) - data) : size;
    // A line not yet ended, or a CR whose LF may come with the next piece.
    if (!final && end + 1 >= size) return noteStart;
    const bool crLf = end + 1 < size && data[end + 1] == '\n';
    const size_t next = end == size ? size : end + (crLf ? 2 : 1);
    if (IsSeparator(data + start, end - start)) {
      notes.push_back(note.Take());
      noteStart = next;
    } else {
      note.AddLine(start, end, crLf || end == size);
    }
    start = next;
  }
  if (!final) return noteStart;
  notes.push_back(note.Take());
  return size;
}

}  // namespace

std::span<char> NoteParser::Room(size_t size) {
  // A note longer than the pieces is read again with each piece: the room
  // grows with it, so that each byte is read a bounded number of times.
  const size_t wanted = held_ + std::max(size, held_);
  if (buffer_.size() < wanted) buffer_.resize(wanted);
  return {buffer_.data() + held_, buffer_.size() - held_};
}

void NoteParser::Took(size_t count) {
  held_ += count;
  const size_t ended = ParseEndedNotes(std::string_view(buffer_.data(), held_), false, notes_);
  std::memmove(buffer_.data(), buffer_.data() + ended, held_ - ended);
  held_ -= ended;
}

void NoteParser::Feed(std::string_view piece) {
  std::span<char> room = Room(piece.size());
  std::memcpy(room.data(), piece.data(), piece.size());
  Took(piece.size());
}

std::vector<std::string> NoteParser::Finish() {
  ParseEndedNotes(std::string_view(buffer_.data(), held_), true, notes_);
  held_ = 0;
  buffer_ = std::string();
  return std::move(notes_);
}

std::vector<std::string> ParseNotes(std::string_view bytes) {
  std::vector<std::string> notes;
  ParseEndedNotes(bytes, true, notes);
  return notes;
}

void WriteNotes(const std::vector<std::string>& notes, int maxNote, const PieceWriter& write) {
  size_t count = maxNote < 0 ? 0 : static_cast<size_t>(maxNote) + 1;
  if (count > notes.size()) count = notes.size();
  std::string piece;
  piece.reserve(kWritePieceBytes + kBetweenNotes.size());
  auto handOver = [&] {
    if (!piece.empty()) write(piece);
    piece.clear();
  };
  for (size_t i = 0; i < count; ++i) {
    const std::string& text = notes[i];
    if (piece.size() + text.size() > kWritePieceBytes) handOver();
    // A note as large as a piece goes out as it stands, without a copy.
    if (text.size() >= kWritePieceBytes) write(text);
    else piece.append(text);
    piece.append(i + 1 < count ? kBetweenNotes : kLineEnd);
  }
  handOver();
}

std::string FormatNotes(const std::vector<std::string>& notes, int maxNote) {
  size_t total = 0;
  for (const auto& text : notes) total += text.size() + kBetweenNotes.size();
  std::string bytes;
  bytes.reserve(total);
  WriteNotes(notes, maxNote, [&](std::string_view piece) { bytes.append(piece); });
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

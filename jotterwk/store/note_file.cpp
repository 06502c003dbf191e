#include "jotterwk/store/note_file.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <iterator>

#include "jotterwk/store/file_version.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// Lines end at CR LF or a lone CR; a "###" line separates two notes. Rather
// than walking the lines, the reader looks for the separators ("#" is rare in
// notes) and the lone CRs in one pass, and a note whose line ends are all
// CR LF is its stretch of the file as it stands, copied in one go.

constexpr std::string_view kBetweenNotes = "\r\n###\r\n";

// Where the next '#' or lone CR (one not followed by LF; one in the last
// byte counts) is at or after `from`; `size` when there is none. One pass
// finds both: the separators, and the notes that cannot be copied as they stand.
size_t NextMark(const char* data, size_t from, size_t size) {
  size_t i = from;
#if defined(__SSE2__)
  const __m128i hash = _mm_set1_epi8('#'), cr = _mm_set1_epi8('\r'), lf = _mm_set1_epi8('\n');
  for (; i + 17 <= size; i += 16) {
    const __m128i here = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i));
    const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i + 1));
    const unsigned hashes = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(here, hash)));
    const unsigned crs = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(here, cr)));
    const unsigned lfs = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(next, lf)));
    if (const unsigned marks = hashes | (crs & ~lfs)) return i + static_cast<size_t>(std::countr_zero(marks));
  }
#endif
  for (; i < size; ++i)
    if (data[i] == '#' || (data[i] == '\r' && (i + 1 == size || data[i + 1] != '\n'))) return i;
  return size;
}

// Puts into `text` the lines that make up `stretch` (no separator among
// them), joined by CR LF; the line end after the last line is not part of it.
// With no lone CR in it, that is the stretch as it stands. The string's room
// is used when the text fits; otherwise it gets exactly the text's size.
void NoteText(std::string_view stretch, bool hasLoneCr, std::string& text) {
  if (!hasLoneCr) {
    if (stretch.ends_with(kLineEnd)) stretch.remove_suffix(kLineEnd.size());
    if (text.capacity() >= stretch.size()) text.assign(stretch);
    else text = std::string(stretch);  // assign would double the room
    return;
  }
  text.clear();
  size_t start = 0;
  while (start < stretch.size()) {
    size_t end = std::min(stretch.find('\r', start), stretch.size());
    if (start != 0) text.append(kLineEnd);
    text.append(stretch.substr(start, end - start));
    const bool crLf = end + 1 < stretch.size() && stretch[end + 1] == '\n';
    start = end == stretch.size() ? end : end + (crLf ? 2 : 1);
  }
}

// Where the notes read go: the strings the next notes are read into (the
// next one of an earlier read, or a new one), the count read, and, when
// asked for, each note's hash.
struct NotesRead {
  std::vector<std::string>& notes;
  size_t& count;
  std::vector<size_t>* hashes = nullptr;

  void Add(std::string_view stretch, bool hasLoneCr) {
    if (count == notes.size()) notes.emplace_back();
    std::string& note = notes[count++];
    NoteText(stretch, hasLoneCr, note);
    if (hashes) hashes->push_back(ContentHash(note));
  }
};

enum class Separator { kNo, kYes, kUndecided };

// Whether a "###" line starts at `at` (a '#' at or after lineStart, a start of
// a line). Undecided when the bytes end before its line end is known.
Separator SeparatorAt(std::string_view bytes, size_t at, size_t lineStart, bool final, size_t& next) {
  const char* data = bytes.data();
  const size_t size = bytes.size();
  const bool startsLine = at == lineStart || data[at - 1] == '\r' ||
                          (data[at - 1] == '\n' && at - 1 > lineStart && data[at - 2] == '\r');
  if (!startsLine) return Separator::kNo;
  const size_t end = at + kSeparator.size();
  // Its line end (CR or CR LF) must be seen whole.
  if (!final && end + 1 >= size) return Separator::kUndecided;
  if (end > size || bytes.substr(at, kSeparator.size()) != kSeparator) return Separator::kNo;
  if (end == size) {
    next = size;
    return Separator::kYes;
  }
  if (data[end] != '\r') return Separator::kNo;
  next = end + (end + 1 < size && data[end + 1] == '\n' ? 2 : 1);
  return Separator::kYes;
}

// Puts the notes that end within the bytes into notes[count] on, counting
// them; with `final` the bytes end the file, so its last note ends too.
// Returns where the first note not yet ended starts: its bytes are read again
// once more of the file is there.
size_t ParseEndedNotes(std::string_view bytes, bool final, NotesRead read) {
  const char* data = bytes.data();
  const size_t size = bytes.size();
  size_t noteStart = 0, from = 0;
  bool loneCr = false;  // in the note from noteStart
  for (;;) {
    const size_t at = NextMark(data, from, size);
    if (at == size) break;
    from = at + 1;
    if (data[at] == '\r') {
      loneCr = true;
      continue;
    }
    size_t next = 0;
    switch (SeparatorAt(bytes, at, noteStart, final, next)) {
      case Separator::kNo:
        break;
      case Separator::kUndecided:
        return noteStart;
      case Separator::kYes:
        read.Add(bytes.substr(noteStart, at - noteStart), loneCr);
        noteStart = from = next;
        loneCr = false;
        break;
    }
  }
  if (!final) return noteStart;
  read.Add(bytes.substr(noteStart), loneCr);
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
  const size_t ended =
      ParseEndedNotes(std::string_view(buffer_.data(), held_), false, {notes_, count_, hashing_ ? &hashes_ : nullptr});
  std::memmove(buffer_.data(), buffer_.data() + ended, held_ - ended);
  held_ -= ended;
}

void NoteParser::Feed(std::string_view piece) {
  std::span<char> room = Room(piece.size());
  std::memcpy(room.data(), piece.data(), piece.size());
  Took(piece.size());
}

void NoteParser::Reuse(std::vector<std::string> earlier) {
  notes_.resize(count_);
  std::move(earlier.begin(), earlier.end(), std::back_inserter(notes_));
}

std::vector<std::string> NoteParser::Finish() {
  ParseEndedNotes(std::string_view(buffer_.data(), held_), true, {notes_, count_, hashing_ ? &hashes_ : nullptr});
  hashing_ = false;
  held_ = 0;
  buffer_ = std::string();
  notes_.resize(count_);
  count_ = 0;
  return std::move(notes_);
}

std::vector<std::string> ParseNotes(std::string_view bytes) {
  std::vector<std::string> notes;
  size_t count = 0;
  ParseEndedNotes(bytes, true, {notes, count});
  return notes;
}

void WriteNotes(const std::vector<std::string>& notes, int maxNote, const PieceWriter& write) {
  size_t count = maxNote < 0 ? 0 : static_cast<size_t>(maxNote) + 1;
  if (count > notes.size()) count = notes.size();
  size_t total = 0;
  for (size_t i = 0; i < count; ++i) total += notes[i].size() + kBetweenNotes.size();
  std::string piece;
  // A small file needs no room for a whole piece (the fuzz targets format many).
  piece.reserve((std::min)(total, kWritePieceBytes) + kBetweenNotes.size());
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

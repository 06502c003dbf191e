// The data file reader on any bytes: it never fails, agrees with a plain
// line-by-line reading of the file rules, and reading is idempotent: what it
// read, written and read again, gives the same notes and then the same bytes;
// and reading the bytes in pieces reads the same notes. Read as a data file
// of either encoding, the notes are those of the bytes after a UTF-8 mark,
// whatever the pieces, and written back they are the same bytes.
#include <cstddef>
#include <cstdint>
#include <algorithm>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "jotterwk/store/note_file.h"
#include "jotterwk/store/text_encoding.h"

namespace {

// The reading rules taken literally: split into lines, then group them.
std::vector<std::string> ReadLineByLine(std::string_view bytes) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < bytes.size()) {
    size_t end = bytes.find('\r', start);
    if (end == std::string_view::npos) end = bytes.size();
    lines.emplace_back(bytes.substr(start, end - start));
    start = end == bytes.size() ? end : end + 1;
    if (start < bytes.size() && bytes[start] == '\n' && end != bytes.size()) ++start;
  }
  std::vector<std::string> notes(1);
  bool noteHasLine = false;
  for (const std::string& line : lines) {
    if (line == "###") {
      notes.emplace_back();
      noteHasLine = false;
      continue;
    }
    if (noteHasLine) notes.back() += "\r\n";
    notes.back() += line;
    noteHasLine = true;
  }
  return notes;
}

jotterwk::DataFileNotes ReadInPieces(std::string_view bytes, size_t pieceSize) {
  jotterwk::DataFileParser parser;
  for (size_t at = 0; at < bytes.size(); at += pieceSize) {
    const std::string_view piece = bytes.substr(at, pieceSize);
    std::span<char> room = parser.Room(piece.size());
    if (room.size() < piece.size()) std::abort();
    std::copy(piece.begin(), piece.end(), room.begin());
    parser.Took(piece.size());
  }
  return parser.Finish();
}

bool StartsUtf16(std::string_view bytes) {
  const std::string_view mark = bytes.substr(0, 2);
  return mark == "\xFF\xFE" || mark == "\xFE\xFF";
}

void CheckAsDataFile(std::string_view bytes, size_t pieceSize) {
  const jotterwk::DataFileNotes whole = jotterwk::ParseDataFile(bytes);
  if (StartsUtf16(bytes)) {
    // Read into UTF-8 notes, whole or in pieces alike.
    if (whole.encoding != jotterwk::FileEncoding::kUtf8) std::abort();
    for (const std::string& note : whole.notes)
      if (!jotterwk::IsValidUtf8(note)) std::abort();
    const jotterwk::DataFileNotes pieces = ReadInPieces(bytes, pieceSize);
    if (pieces.encoding != whole.encoding || pieces.notes != whole.notes) std::abort();
    return;
  }
  const bool marked = bytes.substr(0, jotterwk::kUtf8Mark.size()) == jotterwk::kUtf8Mark;
  if ((whole.encoding == jotterwk::FileEncoding::kUtf8) != marked) std::abort();
  const std::string_view noteBytes = bytes.substr(marked ? jotterwk::kUtf8Mark.size() : 0);
  // Unmarked UTF-8 is told by the file's bytes, though read from its notes.
  const bool unmarkedUtf8 = !marked && !jotterwk::IsAscii(bytes) && jotterwk::IsValidUtf8(bytes);
  if ((whole.encoding == jotterwk::FileEncoding::kUtf8Unmarked) != unmarkedUtf8) std::abort();
  if (whole.notes != jotterwk::ParseNotes(noteBytes)) std::abort();
  const jotterwk::DataFileNotes pieces = ReadInPieces(bytes, pieceSize);
  if (pieces.encoding != whole.encoding || pieces.notes != whole.notes) std::abort();
  std::string written;
  jotterwk::WriteDataFile(whole.notes, static_cast<int>(whole.notes.size()) - 1, whole.encoding,
                          [&](std::string_view piece) { written.append(piece); });
  const std::string expected = (marked ? std::string(jotterwk::kUtf8Mark) : std::string()) +
                               jotterwk::FormatNotes(whole.notes, static_cast<int>(whole.notes.size()) - 1);
  if (written != expected) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> notes = jotterwk::ParseNotes(bytes);
  if (notes.empty()) std::abort();
  if (notes != ReadLineByLine(bytes)) std::abort();
  // Read in pieces whose sizes the input's first byte picks, as from the disk.
  jotterwk::NoteParser parser;
  const size_t pieceSize = size == 0 ? 1 : 1 + data[0] % 16;
  for (size_t at = 0; at < size; at += pieceSize) parser.Feed(bytes.substr(at, pieceSize));
  if (parser.Finish() != notes) std::abort();
  // Read again into the notes just read, as a reload does, and into their
  // halves (strings of other sizes and counts).
  const auto half = notes.begin() + static_cast<std::ptrdiff_t>(notes.size() / 2);
  for (const std::vector<std::string>& earlier : {notes, std::vector<std::string>(notes.begin(), half)}) {
    parser.Reuse(earlier);
    for (size_t at = 0; at < size; at += pieceSize) parser.Feed(bytes.substr(at, pieceSize));
    if (parser.Finish() != notes) std::abort();
  }
  CheckAsDataFile(bytes, pieceSize);
  std::string written = jotterwk::FormatNotes(notes, static_cast<int>(notes.size()) - 1);
  if (jotterwk::ParseNotes(written) != notes) std::abort();
  if (jotterwk::FormatNotes(jotterwk::ParseNotes(written), static_cast<int>(notes.size()) - 1) != written) std::abort();
  return 0;
}

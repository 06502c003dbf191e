// The data file reader on any bytes: it never fails, agrees with a plain
// line-by-line reading of the file rules, and reading is idempotent: what it
// read, written and read again, gives the same notes and then the same bytes;
// and reading the bytes in pieces reads the same notes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "jotterwk/store/note_file.h"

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
  std::string written = jotterwk::FormatNotes(notes, static_cast<int>(notes.size()) - 1);
  if (jotterwk::ParseNotes(written) != notes) std::abort();
  if (jotterwk::FormatNotes(jotterwk::ParseNotes(written), static_cast<int>(notes.size()) - 1) != written) std::abort();
  return 0;
}

// Any array of notes, NUL and every other byte included, saved as Save All
// does (the shown note, its stored bytes until the user types, trimmed of its
// trailing spaces, notes 0 to maxNote written) and read back, gives the same
// notes except for the format's two documented exceptions: a line "###" inside
// a note splits it in two, and a lone CR comes back as a CR LF. So in both
// encodings: a UTF-8 file keeps its mark and the mark is no note's text; an
// ANSI file whose first note starts with the mark's bytes reads back as UTF-8,
// that note without them (so a "###" right after them splits it).
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "jotterwk/store/note_file.h"
#include "jotterwk/store/note_text.h"
#include "jotterwk/store/text_encoding.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

constexpr std::string_view kCrLf = "\r\n";

// Every CR that no LF follows becomes a CR LF; lone LFs stay.
std::string WithLoneCrsAsCrLf(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    out += text[i];
    if (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n')) out += '\n';
  }
  return out;
}

std::vector<std::string> SplitAtCrLf(std::string_view text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (;;) {
    size_t end = text.find(kCrLf, start);
    lines.emplace_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) return lines;
    start = end + kCrLf.size();
  }
}

// What one saved note reads back as: its lines grouped between "###" lines,
// each group one note (a group without lines an empty one).
std::vector<std::string> ReadsBackAs(std::string_view note) {
  std::vector<std::string> notes(1);
  bool groupHasLine = false;
  for (const std::string& line : SplitAtCrLf(WithLoneCrsAsCrLf(note))) {
    if (line == "###") {
      notes.emplace_back();
      groupHasLine = false;
      continue;
    }
    if (groupHasLine) notes.back() += kCrLf;
    notes.back() += line;
    groupHasLine = true;
  }
  return notes;
}

bool IsException(std::string_view note) {
  std::string normal = WithLoneCrsAsCrLf(note);
  if (normal != note) return true;
  for (const std::string& line : SplitAtCrLf(normal)) {
    if (line == "###") return true;
  }
  return false;
}

struct SavedArray {
  jotterwk::FileEncoding encoding = jotterwk::FileEncoding::kAnsi;
  std::vector<std::string> notes;  // the storage, possibly beyond maxNote
  int maxNote = 0;
  int currentNote = 0;
  std::string editorText;
};

// Note texts favour the bytes that matter to the format.
std::string NoteText(FuzzedDataProvider& input) {
  static constexpr char kAlphabet[] = {'\r', '\n', '#', ' ', 'a', '\t', '\0', '\xe9'};
  std::string raw = input.ConsumeRandomLengthString(512);
  if (raw.empty() || static_cast<unsigned char>(raw[0]) >= 128) return raw;
  // A first byte below 128 maps the rest onto the small alphabet.
  std::string mapped;
  for (size_t i = 1; i < raw.size(); ++i) mapped += kAlphabet[static_cast<unsigned char>(raw[i]) % sizeof kAlphabet];
  return mapped;
}

SavedArray ArrayFrom(FuzzedDataProvider& input) {
  SavedArray saved;
  if (input.ConsumeBool()) saved.encoding = jotterwk::FileEncoding::kUtf8;
  const int unwritten = input.ConsumeIntegralInRange(0, 2);
  const int trailingSpaces = input.ConsumeIntegralInRange(0, 3);
  const size_t pick = input.ConsumeIntegral<uint16_t>();
  do {
    saved.notes.push_back(NoteText(input));
  } while (input.remaining_bytes() > 0 && saved.notes.size() < 300);
  saved.maxNote = static_cast<int>(saved.notes.size()) - 1 - unwritten;
  if (saved.maxNote < 0) saved.maxNote = 0;
  saved.currentNote = static_cast<int>(pick % (static_cast<size_t>(saved.maxNote) + 1));
  saved.editorText = saved.notes[saved.currentNote] + std::string(static_cast<size_t>(trailingSpaces), ' ');
  return saved;
}

void CheckTrimmed(const std::string& editorText, const std::string& stored) {
  FUZZ_CHECK(editorText.compare(0, stored.size(), stored) == 0);
  FUZZ_CHECK(stored.empty() || stored.back() != ' ');
  FUZZ_CHECK(editorText.find_first_not_of(' ', stored.size()) == std::string::npos);
}

// The file's own form: each written note then CR LF, a "###" line between two.
void CheckWrittenForm(const std::string& bytes, const std::vector<std::string>& notes, int maxNote) {
  size_t at = 0;
  for (int i = 0; i <= maxNote; ++i) {
    const std::string& note = notes[static_cast<size_t>(i)];
    FUZZ_CHECK(bytes.compare(at, note.size(), note) == 0);
    at += note.size();
    FUZZ_CHECK(bytes.compare(at, 2, kCrLf) == 0);
    at += 2;
    if (i < maxNote) {
      FUZZ_CHECK(bytes.compare(at, 5, "###\r\n") == 0);
      at += 5;
    }
  }
  FUZZ_CHECK(at == bytes.size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider input(data, size);
  SavedArray saved = ArrayFrom(input);

  std::vector<std::string> notes = saved.notes;
  notes[saved.currentNote] = jotterwk::TrimTrailingSpaces(saved.editorText);
  CheckTrimmed(saved.editorText, notes[saved.currentNote]);

  const std::string file = jotterwk::FormatDataFile(notes, saved.maxNote, saved.encoding);
  const bool marked = saved.encoding == jotterwk::FileEncoding::kUtf8;
  FUZZ_CHECK(!marked || file.compare(0, jotterwk::kUtf8Mark.size(), jotterwk::kUtf8Mark) == 0);
  const std::string bytes = marked ? file.substr(jotterwk::kUtf8Mark.size()) : file;
  CheckWrittenForm(bytes, notes, saved.maxNote);
  // An unmarked file whose first note starts with the bytes of a UTF-16 mark
  // is read as UTF-16, as a file with the UTF-8 mark's bytes is read as UTF-8.
  if (!marked && (bytes.rfind("\xFF\xFE", 0) == 0 || bytes.rfind("\xFE\xFF", 0) == 0)) return 0;
  // Read as LoadNotes reads: the notes are those of the bytes after a mark,
  // which an ANSI file also has when its first note starts with those bytes.
  const jotterwk::DataFileNotes loaded = jotterwk::ParseDataFile(file);
  const bool readAsUtf8 = marked || bytes.rfind(jotterwk::kUtf8Mark, 0) == 0;
  const bool unmarkedUtf8 = !readAsUtf8 && !jotterwk::IsAscii(file) && jotterwk::IsValidUtf8(file);
  FUZZ_CHECK(loaded.encoding == (readAsUtf8     ? jotterwk::FileEncoding::kUtf8
                                 : unmarkedUtf8 ? jotterwk::FileEncoding::kUtf8Unmarked
                                                : jotterwk::FileEncoding::kAnsi));
  FUZZ_CHECK(loaded.notes == jotterwk::ParseNotes(std::string_view(file).substr(readAsUtf8 ? jotterwk::kUtf8Mark.size() : 0)));

  std::vector<std::string> expected;
  bool anyException = false;
  size_t separatorLines = 0;
  for (int i = 0; i <= saved.maxNote; ++i) {
    const std::string& note = notes[static_cast<size_t>(i)];
    std::vector<std::string> back = ReadsBackAs(note);
    separatorLines += back.size() - 1;
    anyException = anyException || IsException(note);
    // A note without a lone CR and without a "###" line is its own one note.
    if (!IsException(note)) FUZZ_CHECK(back.size() == 1 && back[0] == note);
    expected.insert(expected.end(), back.begin(), back.end());
  }
  // An ANSI file whose first note starts with the mark's bytes is read as
  // UTF-8, that note without them: what follows them may be an exception too.
  if (!marked && readAsUtf8 && IsException(std::string_view(notes[0]).substr(jotterwk::kUtf8Mark.size())))
    anyException = true;
  const std::vector<std::string> read = jotterwk::ParseNotes(bytes);
  FUZZ_CHECK(read == expected);
  FUZZ_CHECK(read.size() == static_cast<size_t>(saved.maxNote) + 1 + separatorLines);
  if (!anyException) {
    FUZZ_CHECK(std::vector<std::string>(notes.begin(), notes.begin() + saved.maxNote + 1) == read);
    // Written back untouched, the file is the same byte for byte.
    FUZZ_CHECK(jotterwk::FormatDataFile(loaded.notes, static_cast<int>(loaded.notes.size()) - 1, loaded.encoding) ==
               file);
  }

  // What was read is a fixed point: saved again it gives the same bytes' notes,
  // and saving those gives the same bytes.
  const std::string again = jotterwk::FormatNotes(read, static_cast<int>(read.size()) - 1);
  FUZZ_CHECK(jotterwk::ParseNotes(again) == read);
  FUZZ_CHECK(jotterwk::FormatNotes(jotterwk::ParseNotes(again), static_cast<int>(read.size()) - 1) == again);
  for (const std::string& note : read) FUZZ_CHECK(!IsException(note));
  return 0;
}

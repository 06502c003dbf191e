#pragma once
// The data file's encoding and the conversions between it and UTF-16.
//
// Notes are held as bytes in their file's encoding and converted only at the
// edges (showing, typing), so a note nobody edited is written back byte for
// byte, even when its bytes are no valid text (a damaged file).
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "jotterwk/store/note_file.h"

namespace jotterwk {

// A file starting with the UTF-8 mark is UTF-8 and keeps its mark. A file
// without it is UTF-8 too when it has bytes beyond ASCII and they are all
// valid UTF-8 (as Notepad writes it): it stays without the mark. Any other
// file is in the ANSI code page.
enum class FileEncoding { kAnsi, kUtf8, kUtf8Unmarked };
constexpr bool IsUtf8(FileEncoding encoding) { return encoding != FileEncoding::kAnsi; }

inline constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

// An 8-bit code page's exact conversions; the system's one lives in
// code_page_win.cpp.
class CodePage {
 public:
  virtual ~CodePage() = default;
  // The text the bytes stand for; none when a byte sequence has no character.
  virtual std::optional<std::wstring> ToWide(std::string_view bytes) const = 0;
  // The bytes of the text; none when a character has no exact form (no
  // best-fit stand-in, no default character).
  virtual std::optional<std::string> FromWide(std::wstring_view text) const = 0;
};

// Bytes that are all ASCII as text, and text of ASCII alone as bytes: ASCII
// reads the same in UTF-8 and in every ANSI code page, so the common case of
// a conversion needs neither decoding nor the system. None when a byte or a
// character is beyond ASCII.
bool IsAscii(std::string_view bytes);
std::optional<std::wstring> AsciiToWide(std::string_view bytes);
std::optional<std::string> WideToAscii(std::wstring_view text);

// Strict UTF-8: overlong forms, surrogates, values beyond U+10FFFF and cut
// sequences have no text; a lone UTF-16 surrogate has no UTF-8 form.
std::optional<std::wstring> Utf8ToWide(std::string_view bytes);
std::optional<std::string> WideToUtf8(std::wstring_view text);

// By the mark alone: kUtf8 or kAnsi.
FileEncoding DetectEncoding(std::string_view fileBytes);
// Strict UTF-8 throughout, as Utf8ToWide takes it.
bool IsValidUtf8(std::string_view bytes);

struct DataFileNotes {
  FileEncoding encoding = FileEncoding::kAnsi;
  std::vector<std::string> notes;  // bytes in `encoding`, the mark not included
};

// Reads a data file as NoteParser does, its bytes handed over in pieces; the
// mark, when the file starts with it, sets the encoding and is no note's text.
// A file in UTF-16 (with its mark, as Notepad saves "Unicode") is read into
// UTF-8 notes, so that a save writes it as UTF-8 with its mark.
class DataFileParser {
 public:
  std::span<char> Room(size_t size);
  void Took(size_t count);
  // As NoteParser::Reuse.
  void Reuse(std::vector<std::string> earlier) { notes_.Reuse(std::move(earlier)); }
  // As NoteParser's.
  void HashEachNote() { notes_.HashEachNote(); }
  DataFileNotes Finish();
  std::vector<size_t> TakeHashes() { return notes_.TakeHashes(); }

 private:
  void Start();  // once the first bytes tell the encoding
  void FeedUtf16(bool last);

  bool started_ = false;
  std::span<char> room_;
  bool beyondAscii_ = false;  // a byte beyond ASCII was read
  std::string start_;  // the first bytes until then
  size_t held_ = 0;
  FileEncoding encoding_ = FileEncoding::kAnsi;
  int utf16_ = 0;           // in UTF-16: its byte order, else 0
  std::string utf16Bytes_;  // its bytes not yet read into the notes
  size_t utf16Held_ = 0;
  NoteParser notes_;
};

// The notes of a non-empty data file's bytes (ParseNotes after the mark; a
// file in UTF-16 as DataFileParser reads it).
DataFileNotes ParseDataFile(std::string_view fileBytes);
// The bytes of a data file holding notes 0 to maxNote, handed to `write` in
// pieces: the mark for UTF-8, then WriteNotes's pieces.
void WriteDataFile(const std::vector<std::string>& notes, int maxNote, FileEncoding encoding,
                   const PieceWriter& write);
// The same bytes in one string.
std::string FormatDataFile(const std::vector<std::string>& notes, int maxNote, FileEncoding encoding);

// A stored note's text; none when its bytes are invalid in the encoding.
std::optional<std::wstring> DecodeNote(std::string_view note, FileEncoding encoding, const CodePage& codePage);
// Text as a note's bytes; none when a character does not fit the encoding.
std::optional<std::string> EncodeNote(std::wstring_view text, FileEncoding encoding, const CodePage& codePage);

// A note's bytes in another encoding, as the same characters; none when they
// are no text in `from` or do not fit `to`.
std::optional<std::string> ReencodeNote(std::string_view note, FileEncoding from, FileEncoding to,
                                        const CodePage& codePage);

// The note as the editor can show it: each NUL as a space, and each byte
// that starts no valid character as U+FFFD. Showing is no edit: the note
// keeps its bytes until the user types.
std::wstring ShowableWideText(std::string_view note, FileEncoding encoding, const CodePage& codePage);

enum class StoreOutcome {
  kStored,          // in the file's encoding as it was
  kSwitchedToUtf8,  // the text needed UTF-8: every note was converted to it
  kRefused,         // it needed UTF-8 but a note's bytes are invalid: nothing changed
};

// Stores typed text as notes[index]. When the file is ANSI and the text does
// not fit the code page, notes 0 to maxNote are converted exactly to UTF-8
// and the file becomes UTF-8; an unedited note whose bytes are invalid in the
// code page cannot be converted without loss, so then nothing is changed. Nor
// is it when the edited note's own bytes were invalid and the text still holds
// the stand-ins (U+FFFD) it was shown for them: they would replace the bytes.
StoreOutcome StoreTypedText(std::vector<std::string>& notes, int maxNote, FileEncoding& encoding, size_t index,
                            std::wstring_view text, const CodePage& codePage);

}  // namespace jotterwk

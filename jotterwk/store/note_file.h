#pragma once
// The notes data file's text form: notes in index order, "###" lines between
// them, every line ended by CR LF.
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace jotterwk {

// The note texts held by the bytes of a non-empty data file. A line ends at
// CR LF or at a lone CR; a lone LF stays inside its line; a line that is
// exactly "###" separates two notes. Always at least one note.
std::vector<std::string> ParseNotes(std::string_view bytes);

// Reads the notes as ParseNotes does from the file's bytes handed over in
// pieces, so the whole file is never held beside its notes.
class NoteParser {
 public:
  // Room for at least `size` more bytes; Took says how many were put there.
  std::span<char> Room(size_t size);
  void Took(size_t count);
  // Room and Took for bytes held elsewhere.
  void Feed(std::string_view piece);
  // Strings (an earlier read's notes) for the notes to come to be read into,
  // in order: a note that fits its string's room takes no new memory. A
  // reload after Save All reads notes of much the same sizes again.
  void Reuse(std::vector<std::string> earlier);
  // From now on each note's ContentHash is also made as it is read, while
  // its bytes are at hand (a load needs them for the notes as read).
  void HashEachNote() { hashing_ = true; }
  // The notes of all the bytes handed over; the parser is empty again.
  std::vector<std::string> Finish();
  // The hashes of the notes Finish gave, when asked for; none after that.
  std::vector<size_t> TakeHashes() { return std::move(hashes_); }

 private:
  std::string buffer_;  // the bytes of the note not yet ended, then room
  size_t held_ = 0;
  std::vector<std::string> notes_;  // the first count_ are read, the rest are for reuse
  size_t count_ = 0;
  bool hashing_ = false;
  std::vector<size_t> hashes_;  // of the first count_ notes, when hashing_
};

// Receives a data file's bytes in order, a piece at a time.
using PieceWriter = std::function<void(std::string_view piece)>;
// The size of the pieces WriteNotes hands over (larger for a larger note).
constexpr size_t kWritePieceBytes = 1 << 20;

// The bytes of a data file holding notes 0 to maxNote, handed to `write` in
// pieces of about kWritePieceBytes, so that they are never all held at once.
void WriteNotes(const std::vector<std::string>& notes, int maxNote, const PieceWriter& write);

// The same bytes in one string.
std::string FormatNotes(const std::vector<std::string>& notes, int maxNote);

// The note shown when the default data file does not exist yet.
std::string WelcomeNote();

}  // namespace jotterwk

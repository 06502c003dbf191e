#pragma once
// The note keeper's note state: the note array, its counters and the data
// file in use. One instance, owned by the main window's program state.
#include <cstdint>
#include <string>
#include <vector>

#include "jotterwk/store/file_version.h"
#include "jotterwk/store/text_encoding.h"

namespace jotterwk {

struct NoteState {
  // Note texts; only indices 0 to maxNote hold notes (the storage may be longer).
  std::vector<std::string> notes{std::string()};
  int16_t maxNote = 0;
  int16_t currentNote = 0;
  std::string szNotesFilename;
  std::string szDefaultFilename;
  // The data file's encoding, which the notes' bytes are in (without its mark).
  FileEncoding encoding = FileEncoding::kAnsi;
  // The shown note was edited since it was last stored, or a note was deleted.
  bool notesChanged = false;

  // The go-to list in use: 0 sorted, 1 in file order.
  int16_t activeList = 0;
  // A note was created by CreateNote since the start or the last ResetAll.
  bool noteCreated = false;
  std::string deletedText;
  int16_t deletedIndex = 0;
  // Go-to list position of the note shown.
  int16_t currentPos = 0;

  // The data file as this program last read or wrote it, and the hashes of
  // its notes as read: a save checks the first, a merge uses the second.
  FileVersion seenOnDisk;
  NoteHashSet notesAsRead;
  // A save whose reload reads the notes back left their hashes to it: the
  // notes as saved are the notes as read, and a reload that cannot read the
  // file takes their hashes itself.
  bool notesAsReadOwed = false;
};

// The most notes the 16-bit indices can hold.
constexpr int kMaxNotes = 32767;

}  // namespace jotterwk

#pragma once
// Choosing, reading and writing the notes data file.
#include <windows.h>

#include <string>

#include "jotterwk/settings/preferences.h"
#include "jotterwk/store/note_state.h"

namespace jotterwk {

// What the data-file procedures need from the main window.
class DataFileHost {
 public:
  virtual ~DataFileHost() = default;
  virtual HWND Owner() = 0;
  // The collection's CreateNote: appends the note and shows it.
  virtual void CreateNote(const std::string& text) = 0;
  // Clears reloading and closes the main window as the program (as Exit does).
  // False when the user cancelled that close.
  virtual bool QuitByProgram() = 0;
  // Seam: SaveAll has written the data file and nothing has read it back yet,
  // the moment another program (a virus scanner, a sync tool) may take it.
  // The program does nothing here; tests take the file.
  virtual void DataFileWritten() {}
};

// Sets szDefaultFilename and szNotesFilename from the program's directory and
// its arguments, and honours "/m" (startMinimized only when not reloading).
void CheckCommandLine(NoteState& state, Preferences& preferences, const std::string& arguments, bool reloading,
                      bool& startMinimized);

// Fills notes and maxNote from szNotesFilename. A failure reading the file
// raises DataFileFailure.
void LoadNotes(NoteState& state, DataFileHost& host);

// What a save does when the data file on disk is not the version this
// program last read or wrote (another program changed it).
enum class OtherVersion {
  kRefuse,      // write nothing and say so: the caller asks the user
  kKeepBeside,  // keep that version under a free name beside the data file, then write ours
  kMergeOurs,   // take that version's notes, add our changed notes to them as new notes, write that
};

struct SaveResult {
  bool saved = false;
  // Refused: the version found on disk.
  FileVersion other;
  // Kept beside: where the other version went.
  std::string keptAs;
};

// Rewrites the data file from the notes (the main window has stored the
// shown note's edited text into them first), keeping the version it
// replaces as a backup (unless the bytes are the same). A failure writing it
// raises DataFileFailure.
[[nodiscard]] SaveResult SaveAll(NoteState& state, DataFileHost& host,
                                  OtherVersion whenChanged = OtherVersion::kRefuse);

// Where kKeepBeside would keep the other version now.
std::string OtherVersionFileFor(const NoteState& state);

}  // namespace jotterwk

#pragma once
// Choosing, reading and writing the notes data file.
#include <string>

#include "jotterwk/store/note_state.h"

namespace jotterwk {

// The one moment of SaveAll the main window (and a test) may act in.
class DataFileHost {
 public:
  virtual ~DataFileHost() = default;
  // Seam: SaveAll has written the data file and nothing has read it back yet,
  // the moment another program (a virus scanner, a sync tool) may take it.
  // The program does nothing here; tests take the file.
  virtual void DataFileWritten() {}
};

// Sets szDefaultFilename from the program's directory.
void SetDefaultDataFile(NoteState& state);

// The data file the command line names: the default file when it names none.
struct DataFileChoice {
  enum class Kind {
    kFile,      // use path
    kMissing,   // path names no file yet: the caller asks whether to create it, else uses the default file
    kUnusable,  // no file can have that name: the default file, and the rest of the command line is ignored
  };
  Kind kind = Kind::kFile;
  std::string path;
  // "/m": a minimised start.
  bool startMinimized = false;
};
DataFileChoice ChooseDataFile(const NoteState& state, const std::string& arguments);

// What LoadNotes found.
struct LoadResult {
  enum class Outcome {
    kLoaded,     // the notes are the file's, or the new file's (none there yet)
    kEmptyFile,  // a zero-length file: the caller adds its one note, then RememberAsRead(emptyFile)
    kNotOpened,  // the file could not be opened: the notes held before are kept
  };
  Outcome outcome = Outcome::kLoaded;
  FileVersion emptyFile;
};

// Fills notes and maxNote from szNotesFilename, keeping currentNote within
// them. A failure reading the file raises DataFileFailure.
[[nodiscard]] LoadResult LoadNotes(NoteState& state);

// The notes as they stand are the version on disk: later saves compare with both.
void RememberAsRead(NoteState& state, const FileVersion& version);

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

// What the caller does after a save: with a reload, the notes' hashes as
// read come from it instead of from the save (each takes a pass over all the notes).
enum class AfterSave { kNothing, kReload };

// Rewrites the data file from the notes (the main window has stored the
// shown note's edited text into them first), keeping the version it
// replaces as a backup (unless the bytes are the same). A failure writing it
// raises DataFileFailure.
[[nodiscard]] SaveResult SaveAll(NoteState& state, DataFileHost& host,
                                  OtherVersion whenChanged = OtherVersion::kRefuse,
                                  AfterSave after = AfterSave::kNothing);

// Where kKeepBeside would keep the other version now.
std::string OtherVersionFileFor(const NoteState& state);

}  // namespace jotterwk

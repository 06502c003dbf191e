#include "jotterwk/store/data_file.h"

#include <optional>

#include "common/text/ansi_text.h"
#include "common/win32/ansi.h"
#include "common/win32/failure_boundary.h"
#include "common/win32/seams.h"
#include "common/win32/timing_trace.h"
#include "jotterwk/store/code_page.h"
#include "jotterwk/store/command_line.h"
#include "jotterwk/store/data_file_failure.h"
#include "jotterwk/store/file_io.h"
#include "jotterwk/store/note_collection.h"
#include "jotterwk/store/note_file.h"
#include "jotterwk/store/note_text.h"
#include "jotterwk/store/notes_directory.h"
#include "jotterwk/store/side_files.h"
#include "jotterwk/store/text_encoding.h"

namespace jotterwk {
namespace {

constexpr int32_t kOverflowError = 6;
constexpr const char* kOverflowText = "Overflow";

enum class PathLookup { kFile, kMissing, kUnusable, kUnreachable };

// What the system says of a name. Only a name that no file can have is
// unusable; one that cannot be reached now (a share before the network is up,
// a card reader without its card, a folder that refuses us) may well hold the
// user's notes: reading it then asks, rather than taking the default file.
PathLookup LookUp(const std::string& candidate) {
  if (!IsUsablePath(candidate, WindowsCodePage())) return PathLookup::kUnusable;
  DWORD attributes = GetFileAttributesA(candidate.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES)
    return (attributes & FILE_ATTRIBUTE_DIRECTORY) ? PathLookup::kMissing : PathLookup::kFile;
  switch (GetLastError()) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
      return PathLookup::kMissing;
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_FILENAME_EXCED_RANGE:
    case ERROR_INVALID_DRIVE:
    case ERROR_DIRECTORY:
      return PathLookup::kUnusable;
    default:
      return PathLookup::kUnreachable;
  }
}

enum class OpenOutcome { kNoFile, kZeroLength, kOpened, kFailed };

// Steps up to opening the file; their failures are the access-failure kind.
OpenOutcome OpenDataFile(NoteState& state, win32::OwnedFile& file) {
  return win32::OnFailure([&] {
    state.notes.assign(1, std::string());
    state.maxNote = 0;
    state.encoding = FileEncoding::kAnsi;
    // A file that cannot be reached is no missing file: the open fails and the user is asked.
    const PathLookup lookup = LookUp(state.szNotesFilename);
    if (lookup == PathLookup::kMissing || lookup == PathLookup::kUnusable) {
      if (state.szNotesFilename == state.szDefaultFilename) state.notes[0] = WelcomeNote();
      return OpenOutcome::kNoFile;
    }
    file = OpenForReading(state.szNotesFilename);
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(file.get(), &size)) return OpenOutcome::kFailed;
    return size.QuadPart == 0 ? OpenOutcome::kZeroLength : OpenOutcome::kOpened;
  }, [](const std::exception&) { return OpenOutcome::kFailed; });
}

// Runs body; any failure in it but a test's program end leaves as a
// DataFileFailure of moduleName.
template <class Body>
void RaiseFailuresAs(const char* moduleName, Body&& body) {
  win32::OnFailure(body, [&](const std::exception& failure) {
    if (dynamic_cast<const DataFileFailure*>(&failure)) throw;
    throw DataFileFailure(moduleName, std::current_exception());
  });
}

// As the public one, the hashes of the notes read given.
void RememberAsRead(NoteState& state, const FileVersion& version, NoteHashSet notesAsRead) {
  state.seenOnDisk = version;
  state.notesAsRead = std::move(notesAsRead);
  state.notesAsReadOwed = false;
}

// `earlier` are the notes this read replaces: their strings are read into.
void ReadNotes(NoteState& state, win32::OwnedFile file, std::vector<std::string> earlier) {
  RaiseFailuresAs("LoadNotes()", [&] {
    // A piece at a time: the file's bytes are never all held beside its notes.
    DataFileParser parser;
    parser.Reuse(std::move(earlier));
    parser.HashEachNote();
    ContentHasher content;
    LONGLONG readTicks = 0, readStart = 0;
    std::span<char> room;
    ReadInPieces(
        file.get(),
        [&](size_t size) {
          room = parser.Room(size);
          readStart = win32::TraceTicks();
          return room;
        },
        [&](size_t count) {
          readTicks += win32::TraceTicks() - readStart;
          content.Add(std::string_view(room.data(), count));
          parser.Took(count);
        });
    const FileVersion version = VersionOfOpenFile(file.get(), content);
    file.reset();
    win32::TraceSpent("file_read", readTicks);
    DataFileNotes read = parser.Finish();
    win32::TraceMark("parse");
    if (read.notes.size() > static_cast<size_t>(kMaxNotes))
      throw DataFileFailure("LoadNotes()", kOverflowError, kOverflowText);
    state.notes = std::move(read.notes);
    state.encoding = read.encoding;
    state.maxNote = static_cast<int16_t>(state.notes.size() - 1);
    RememberAsRead(state, version, NoteHashSet(parser.TakeHashes()));
  });
}

NumberedNames OtherVersionNames(const std::string& dataFile) {
  return [dataFile](int number) { return OtherVersionFileName(dataFile, number); };
}

// The other version's notes with ours that it lacks added as new notes.
// The merged notes are in their file's encoding: ours are converted to it
// where they have an exact form there, and otherwise keep their bytes.
void MergeOursInto(NoteState& state, const std::string& theirBytes) {
  DataFileNotes theirs = theirBytes.empty() ? DataFileNotes{} : ParseDataFile(theirBytes);
  if (theirBytes.empty()) theirs.notes.assign(1, std::string());
  std::vector<std::string>& merged = theirs.notes;
  std::vector<std::string> added = ChangedNotesToAdd(state.notes, state.maxNote, state.notesAsRead, merged);
  const WindowsCodePage codePage;
  for (std::string& note : added) {
    if (auto converted = ReencodeNote(note, state.encoding, theirs.encoding, codePage)) note = std::move(*converted);
  }
  const FileEncoding before = state.encoding;
  state.encoding = theirs.encoding;
  KeepDeletedNoteIn(state, before, codePage);
  merged.insert(merged.end(), std::make_move_iterator(added.begin()), std::make_move_iterator(added.end()));
  if (merged.size() > static_cast<size_t>(kMaxNotes))
    throw DataFileFailure("SaveAll()", kOverflowError, kOverflowText);
  state.notes = std::move(merged);
  state.maxNote = static_cast<int16_t>(state.notes.size() - 1);
  state.currentNote = IndexWithin(state.currentNote, state.maxNote);
}

}  // namespace

void SetDefaultDataFile(NoteState& state) {
  // Only ASCII letters: a lowered letter beyond ASCII can name another file
  // (the Turkish capital dotted I lowers to "i", which no file system matches with it).
  state.szDefaultFilename = common::LowerCase(NotesDirectory() + "\\" + kDefaultDataFile);
}

DataFileChoice ChooseDataFile(const NoteState& state, const std::string& arguments) {
  using Kind = DataFileChoice::Kind;
  const std::string candidate = CandidatePath(arguments);
  DataFileChoice choice{Kind::kFile, candidate, AsksStartMinimized(arguments)};
  if (MeansDefaultFile(candidate)) {
    choice.path = state.szDefaultFilename;
    return choice;
  }
  switch (LookUp(candidate)) {
    case PathLookup::kFile:
    case PathLookup::kUnreachable:
      break;
    case PathLookup::kMissing: choice.kind = Kind::kMissing; break;
    case PathLookup::kUnusable: choice = {Kind::kUnusable, state.szDefaultFilename, false}; break;
  }
  return choice;
}

void RememberAsRead(NoteState& state, const FileVersion& version) {
  RememberAsRead(state, version, NoteHashes(state.notes, state.maxNote));
}

namespace {
LoadResult ReadDataFile(NoteState& state) {
  // The shown note keeps its index while the file holds it; currentNote stays
  // within the notes held, as the file read may be another one, or hold fewer notes.
  const int16_t shown = state.currentNote;
  auto keepShownWithinNotes = [&] { state.currentNote = IndexWithin(shown, state.maxNote); };
  // Set aside while the file is opened; a failed attempt puts them back, so
  // a save on quitting at the question writes the notes, not an emptied array.
  std::vector<std::string> previous = std::move(state.notes);
  const int16_t previousMax = state.maxNote;
  const FileEncoding previousEncoding = state.encoding;
  win32::OwnedFile file;
  OpenOutcome outcome = OpenDataFile(state, file);
  if (outcome == OpenOutcome::kFailed) {
    state.notes = std::move(previous);
    state.maxNote = previousMax;
    state.encoding = previousEncoding;
    // The notes kept are the ones a save just wrote: the version on disk.
    if (state.notesAsReadOwed) RememberAsRead(state, state.seenOnDisk);
  }
  keepShownWithinNotes();
  switch (outcome) {
    case OpenOutcome::kNoFile:
      RememberAsRead(state, FileVersion{});
      return {};
    case OpenOutcome::kZeroLength: {
      LoadResult empty{LoadResult::Outcome::kEmptyFile, {}};
      RaiseFailuresAs("LoadNotes()", [&] { empty.emptyFile = VersionOfOpenFile(file.get(), ContentHasher{}); });
      return empty;
    }
    case OpenOutcome::kOpened:
      ReadNotes(state, std::move(file), std::move(previous));
      keepShownWithinNotes();
      return {};
    case OpenOutcome::kFailed:
      break;
  }
  return {LoadResult::Outcome::kNotOpened, {}};
}
}  // namespace

LoadResult LoadNotes(NoteState& state) {
  const FileEncoding before = state.encoding;
  LoadResult result = ReadDataFile(state);
  KeepDeletedNoteIn(state, before, WindowsCodePage());
  return result;
}

SaveResult SaveAll(NoteState& state, DataFileHost& host, OtherVersion whenChanged, AfterSave after) {
  SaveResult result;
  RaiseFailuresAs("SaveAll()", [&] {
    // Its bytes are needed only to keep or merge another program's version.
    std::string onDiskBytes;
    const FileVersion onDisk = whenChanged == OtherVersion::kRefuse
                                   ? VersionOnDisk(state.szNotesFilename)
                                   : ReadWithVersion(state.szNotesFilename, onDiskBytes);
    const bool changed = ChangedElsewhere(state.seenOnDisk, onDisk);
    if (changed) {
      switch (whenChanged) {
        case OtherVersion::kRefuse:
          result.other = onDisk;
          return;
        case OtherVersion::kKeepBeside:
          result.keptAs =
              WriteUnderFreeName(OtherVersionNames(state.szNotesFilename), onDiskBytes, state.szNotesFilename);
          break;
        case OtherVersion::kMergeOurs:
          MergeOursInto(state, onDiskBytes);
          break;
      }
    }
    onDiskBytes = std::string();  // only needed for the other version
    // Written as they are made; a save of the very bytes on disk keeps no
    // backup: five backups of one version would push the older versions out.
    ContentHasher written;
    ReplaceFileContents(
        state.szNotesFilename,
        [&](const auto& write) {
          WriteDataFile(state.notes, state.maxNote, state.encoding, [&](std::string_view piece) {
            written.Add(piece);
            write(piece);
          });
        },
        [&] {
          // Asked once ours is written: another program may have written the
          // file meanwhile, and its version is then kept.
          const bool sameVersion =
              !changed && ReplacesTheVersionLookedAt(onDisk, written, LookAtFile(state.szNotesFilename));
          return sameVersion ? Backups::kNone : Backups::kKeep;
        });
    const FileVersion version = VersionAfterWriting(state.szNotesFilename, written);
    if (after == AfterSave::kReload) {
      state.seenOnDisk = version;
      state.notesAsReadOwed = true;
    } else {
      RememberAsRead(state, version);
    }
    result.saved = true;
  });
  if (result.saved) host.DataFileWritten();
  return result;
}

std::string OtherVersionFileFor(const NoteState& state) {
  return FirstFreeName(OtherVersionNames(state.szNotesFilename));
}

}  // namespace jotterwk

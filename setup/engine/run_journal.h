#pragma once
// What one installation run changed on the machine, in order, so that a
// cancelled run can give the machine back exactly as it found it: the
// directory it made, the files it created and the files it replaced. A
// replaced file's old bytes are kept aside beside it until the run ends.
#include <string>
#include <vector>

namespace setup {

class RunJournal {
 public:
  void DirectoryMade(const std::wstring& path);
  void FileCreated(const std::wstring& path);
  void FileReplaced(const std::wstring& path, const std::wstring& keptAside);
  // The deletion at the next restart that an uninstall left for the path was taken back.
  void RestartDeletionTakenBack(const std::wstring& path);
  // The file just created or replaced registered itself successfully.
  void FileRegistered();

  // The run ends with its changes kept: the old copies kept aside go.
  void Keep();
  // Gives back every change, the latest first: created files and the made
  // directory are removed, replaced files get their old bytes back; a
  // registration is taken back (created) or made again for the old file
  // (replaced); a deletion taken back waits for the restart again. Returns
  // the paths that could not be given back; the journal is empty afterwards.
  std::vector<std::wstring> Undo();

  bool empty() const { return changes_.empty(); }

 private:
  enum class Kind { DirectoryMade, FileCreated, FileReplaced, RestartDeletionTakenBack };
  struct Change {
    Kind kind;
    std::wstring path;
    std::wstring keptAside;  // FileReplaced only
    bool registered = false;
  };
  std::vector<Change> changes_;
};

// A copy that stopped while writing (a full disk): the new file it made is
// half-written, and Wine's CopyFileA leaves it there.
bool FailedWhileWriting(unsigned long error);

// Deletes the file, or one of its streams (":name"), also when the file is
// read-only; a file that stays keeps its attributes. False with the
// deletion's error.
bool DeleteReadOnlyToo(const std::wstring& file, const std::wstring& stream = {});

// Deletes an installed file (a read-only one too) or, when something holds it
// (a running program, a loaded library), has the system delete it at the next
// restart. A missing file counts as a failure.
enum class Removal { kRemoved, kAtRestart, kFailed };
Removal RemoveNowOrAtRestart(const std::wstring& path);

// The names of the files directly in the directory that Windows deletes when
// it next starts (an earlier install's old copy of a program that ran).
std::vector<std::wstring> NamesDeletedAtRestartIn(const std::wstring& directory);

// The deletions that Windows makes when it next starts, as earlier runs left
// them (an uninstall while the program ran, the old copy of a file in use).
// A file installed again under such a name must not go with them.
class RestartDeletions {
 public:
  RestartDeletions();
  // Takes back the deletion of the path (a file or a directory), if one
  // waits; true when one did.
  bool KeepThroughRestart(const std::wstring& path);

 private:
  std::vector<std::wstring> names_;  // the stored pairs: what goes, and "" (deleted) or where it goes
};

// Copies the source to a new file, never over one, as an installed file:
// without the mark of the download it came from (its "Zone.Identifier"
// stream, which a copy takes along), for which Windows would warn at every
// start of the installed program. False, with the copy's error, when the copy
// failed.
bool CopyToNewFile(const std::wstring& source, const std::wstring& destination);

// Copies source over an existing destination through a temporary file beside
// it, so that a failure at any point leaves the old file whole in its place.
// The old file is kept aside (beside it) and noted in the journal; false when
// the copy failed and nothing changed.
bool ReplaceThroughTemporary(const std::wstring& source, const std::wstring& destination, RunJournal& journal);

}  // namespace setup

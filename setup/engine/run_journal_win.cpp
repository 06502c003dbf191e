#include "setup/engine/run_journal.h"

#include <windows.h>

#include "setup/engine/toolkit.h"

namespace setup {
namespace {

// A name beside the path that nothing uses yet: the path with a suffix and,
// after a clash (left by a run that was killed), a number.
std::string NameBeside(const std::string& path, const char* suffix, int attempt) {
  return path + suffix + (attempt == 0 ? std::string() : std::to_string(attempt));
}

constexpr int kNameAttempts = 100;

// Copies the source to a new file beside the destination; its name, or ""
// when the copy failed, leaving nothing half-written.
std::string CopyBeside(const std::string& source, const std::string& destination) {
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    const std::string fresh = NameBeside(destination, ".kwnew", attempt);
    if (CopyFileA(source.c_str(), fresh.c_str(), TRUE)) return fresh;
    const DWORD error = GetLastError();
    if (error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS) continue;  // a name a killed run left
    if (FailedWhileWriting(error)) /* ok = */ DeleteFileA(fresh.c_str());
    return {};
  }
  return {};
}

// Moves the file to a new name beside it; that name, or "" when it could not be moved.
std::string MoveAside(const std::string& path) {
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    const std::string aside = NameBeside(path, ".kwold", attempt);
    if (MoveFileExA(path.c_str(), aside.c_str(), 0)) return aside;
    const DWORD error = GetLastError();
    if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) return {};
  }
  return {};
}

}  // namespace

bool FailedWhileWriting(unsigned long error) {
  return error == ERROR_DISK_FULL || error == ERROR_HANDLE_DISK_FULL || error == ERROR_WRITE_FAULT;
}

void RunJournal::DirectoryMade(const std::string& path) { changes_.push_back({Kind::DirectoryMade, path, {}}); }

void RunJournal::FileCreated(const std::string& path) { changes_.push_back({Kind::FileCreated, path, {}}); }

void RunJournal::FileReplaced(const std::string& path, const std::string& keptAside) {
  changes_.push_back({Kind::FileReplaced, path, keptAside});
}

void RunJournal::FileRegistered() {
  if (!changes_.empty()) changes_.back().registered = true;
}

void RunJournal::Keep() {
  for (const Change& change : changes_) {
    if (change.kind != Kind::FileReplaced) continue;
    /* ok = */ SetFileAttributesA(change.keptAside.c_str(), FILE_ATTRIBUTE_NORMAL);  // a read-only old copy
    /* ok = */ DeleteFileA(change.keptAside.c_str());
  }
  changes_.clear();
}

std::vector<std::string> RunJournal::Undo() {
  std::vector<std::string> notUndone;
  for (auto change = changes_.rbegin(); change != changes_.rend(); ++change) {
    const char* path = change->path.c_str();
    bool undone = false;
    switch (change->kind) {
      case Kind::DirectoryMade:
        undone = RemoveDirectoryA(path) != 0;
        break;
      case Kind::FileCreated:
        undone = !change->registered || toolkit::DLLSelfUnregister(change->path) == 0;
        // A read-only copy (its source was read-only) must still go.
        /* ok = */ SetFileAttributesA(path, FILE_ATTRIBUTE_NORMAL);
        undone = DeleteFileA(path) != 0 && undone;
        break;
      case Kind::FileReplaced:
        /* ok = */ SetFileAttributesA(path, FILE_ATTRIBUTE_NORMAL);
        undone = MoveFileExA(change->keptAside.c_str(), path, MOVEFILE_REPLACE_EXISTING) != 0;
        // The old file's registration, which the new one's replaced.
        if (undone && change->registered) undone = toolkit::DLLSelfRegister(change->path).has_value();
        break;
    }
    if (!undone) notUndone.push_back(change->path);
  }
  changes_.clear();
  return notUndone;
}

bool ReplaceThroughTemporary(const std::string& source, const std::string& destination, RunJournal& journal) {
  const std::string fresh = CopyBeside(source, destination);
  if (fresh.empty()) return false;
  const std::string aside = MoveAside(destination);
  if (aside.empty()) {
    /* ok = */ DeleteFileA(fresh.c_str());
    return false;
  }
  if (!MoveFileExA(fresh.c_str(), destination.c_str(), 0)) {
    /* ok = */ MoveFileExA(aside.c_str(), destination.c_str(), 0);
    /* ok = */ DeleteFileA(fresh.c_str());
    return false;
  }
  journal.FileReplaced(destination, aside);
  return true;
}

}  // namespace setup

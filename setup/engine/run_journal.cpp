#include "setup/engine/run_journal.h"

#include <windows.h>

namespace setup {
namespace {

std::string DirectoryPart(const std::string& path) {
  size_t separator = path.find_last_of("\\/");
  return separator == std::string::npos ? std::string(".") : path.substr(0, separator + 1);
}

// A new empty file with a unique name in the directory (GetTempFileNameA
// makes it, so no other run can take the name); "" when none can be made.
std::string FreshFileBeside(const std::string& path) {
  char name[MAX_PATH] = {};
  if (!GetTempFileNameA(DirectoryPart(path).c_str(), "kw", 0, name)) return {};
  return name;
}

}  // namespace

void RunJournal::DirectoryMade(const std::string& path) { changes_.push_back({Kind::DirectoryMade, path, {}}); }

void RunJournal::FileCreated(const std::string& path) { changes_.push_back({Kind::FileCreated, path, {}}); }

void RunJournal::FileReplaced(const std::string& path, const std::string& keptAside) {
  changes_.push_back({Kind::FileReplaced, path, keptAside});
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
        // A read-only copy (its source was read-only) must still go.
        /* ok = */ SetFileAttributesA(path, FILE_ATTRIBUTE_NORMAL);
        undone = DeleteFileA(path) != 0;
        break;
      case Kind::FileReplaced:
        /* ok = */ SetFileAttributesA(path, FILE_ATTRIBUTE_NORMAL);
        undone = MoveFileExA(change->keptAside.c_str(), path, MOVEFILE_REPLACE_EXISTING) != 0;
        break;
    }
    if (!undone) notUndone.push_back(change->path);
  }
  changes_.clear();
  return notUndone;
}

bool ReplaceThroughTemporary(const std::string& source, const std::string& destination, RunJournal& journal) {
  const std::string fresh = FreshFileBeside(destination);
  if (fresh.empty()) return false;
  if (!CopyFileA(source.c_str(), fresh.c_str(), FALSE)) {
    /* ok = */ DeleteFileA(fresh.c_str());
    return false;
  }
  const std::string aside = FreshFileBeside(destination);
  if (aside.empty() || !MoveFileExA(destination.c_str(), aside.c_str(), MOVEFILE_REPLACE_EXISTING)) {
    /* ok = */ DeleteFileA(fresh.c_str());
    if (!aside.empty()) /* ok = */ DeleteFileA(aside.c_str());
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

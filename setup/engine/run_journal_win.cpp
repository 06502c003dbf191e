#include "setup/engine/run_journal.h"

#include <windows.h>

#include <algorithm>

#include "common/win32/ansi_path.h"
#include "common/win32/held_files.h"
#include "common/win32/registry_key.h"
#include "common/win32/wide.h"
#include "setup/engine/paths.h"
#include "setup/engine/toolkit.h"

namespace setup {
namespace {

// A name beside the path that nothing uses yet: the path with a suffix and,
// after a clash (left by a run that was killed), a number.
std::wstring NameBeside(const std::wstring& path, const wchar_t* suffix, int attempt) {
  return path + suffix + (attempt == 0 ? std::wstring() : std::to_wstring(attempt));
}

constexpr int kNameAttempts = 100;

// Copies the source to a new file beside the destination; its name, or ""
// when the copy failed, leaving nothing half-written.
std::wstring CopyBeside(const std::wstring& source, const std::wstring& destination) {
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    const std::wstring fresh = NameBeside(destination, L".kwnew", attempt);
    if (CopyToNewFile(source, fresh)) return fresh;
    const DWORD error = GetLastError();
    if (error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS) continue;  // a name a killed run left
    if (FailedWhileWriting(error)) /* ok = */ DeleteFileW(fresh.c_str());
    return {};
  }
  return {};
}

// Moves the file to a new name beside it; that name, or "" when it could not be moved.
std::wstring MoveAside(const std::wstring& path) {
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    const std::wstring aside = NameBeside(path, L".kwold", attempt);
    if (win32::TriedWhileHeld([&] { return MoveFileExW(path.c_str(), aside.c_str(), 0) != 0; },
                              win32::HeldAgainstReplacing))
      return aside;
    const DWORD error = GetLastError();
    if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) return {};
  }
  return {};
}

// A registration was made only through the path's 8-bit form, which stays.
bool Unregister(const std::wstring& path) {
  const std::optional<std::string> ansi = win32::AnsiPath(path);
  return ansi && toolkit::DLLSelfUnregister(*ansi) == 0;
}

bool Reregister(const std::wstring& path) {
  const std::optional<std::string> ansi = win32::AnsiPath(path);
  return ansi && toolkit::DLLSelfRegister(*ansi).has_value();
}

}  // namespace

bool DeleteReadOnlyToo(const std::wstring& file, const std::wstring& stream) {
  const std::wstring target = file + stream;
  if (DeleteFileW(target.c_str())) return true;
  if (GetLastError() != ERROR_ACCESS_DENIED) return false;
  // Cleared only now: under Wine that costs nearly as much as the delete.
  const DWORD attributes = GetFileAttributesW(file.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_READONLY) ||
      !SetFileAttributesW(file.c_str(), attributes & ~FILE_ATTRIBUTE_READONLY)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return false;
  }
  const bool deleted = DeleteFileW(target.c_str()) != 0;
  const DWORD error = GetLastError();
  if (!deleted || !stream.empty()) /* ok = */ SetFileAttributesW(file.c_str(), attributes);
  SetLastError(error);
  return deleted;
}

Removal RemoveNowOrAtRestart(const std::wstring& path) {
  if (DeleteReadOnlyToo(path)) return Removal::kRemoved;
  const DWORD error = GetLastError();
  if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return Removal::kFailed;
  // A running program or a loaded library can be renamed, not deleted: the
  // system deletes it when it next starts, before anything can load it again.
  return MoveFileExW(path.c_str(), nullptr, MOVEFILE_DELAY_UNTIL_REBOOT) ? Removal::kAtRestart : Removal::kFailed;
}

namespace {
constexpr wchar_t kSessionManager[] = L"SYSTEM\\CurrentControlSet\\Control\\Session Manager";
constexpr wchar_t kPendingOperations[] = L"PendingFileRenameOperations";

// The pending operations as stored: pairs of what goes and "" (deleted) or
// where it goes; empty when there are none or the list is not whole pairs.
// Read by hand: its empty texts are no REG_MULTI_SZ a general reader knows.
std::vector<std::wstring> PendingOperations() {
  std::vector<std::wstring> names;
  win32::RegistryKey key;
  if (key.Open(HKEY_LOCAL_MACHINE, std::wstring(kSessionManager), KEY_QUERY_VALUE) != ERROR_SUCCESS) return names;
  DWORD type = 0, size = 0;
  if (RegQueryValueExW(key.get(), kPendingOperations, nullptr, &type, nullptr, &size) != ERROR_SUCCESS ||
      type != REG_MULTI_SZ || size == 0)
    return names;
  std::wstring value(size / sizeof(wchar_t), L'\0');
  if (RegQueryValueExW(key.get(), kPendingOperations, nullptr, nullptr, reinterpret_cast<BYTE*>(value.data()),
                       &size) != ERROR_SUCCESS)
    return names;
  value.resize(size / sizeof(wchar_t));
  for (size_t at = 0; at < value.size();) {
    const size_t end = (std::min)(value.find(L'\0', at), value.size());
    names.push_back(value.substr(at, end - at));
    at = end + 1;
  }
  // The list ends with an empty name; what is left must be whole pairs.
  if (names.size() % 2 == 1 && names.back().empty()) names.pop_back();
  if (names.size() % 2 == 1) names.clear();
  return names;
}

// True when the list is stored.
bool StorePendingOperations(const std::vector<std::wstring>& names) {
  win32::RegistryKey key;
  if (key.Open(HKEY_LOCAL_MACHINE, std::wstring(kSessionManager), KEY_SET_VALUE) != ERROR_SUCCESS) return false;
  if (names.empty()) return key.DeleteValue(kPendingOperations) == ERROR_SUCCESS;
  std::wstring value;
  for (const std::wstring& name : names) value += name + L'\0';
  value += L'\0';
  return RegSetValueExW(key.get(), kPendingOperations, 0, REG_MULTI_SZ, reinterpret_cast<const BYTE*>(value.data()),
                        static_cast<DWORD>(value.size() * sizeof(wchar_t))) == ERROR_SUCCESS;
}

// Drops each deletion of the path from the pairs; true when there was one.
bool DropDeletion(std::vector<std::wstring>& names, const std::wstring& path) {
  const std::wstring named = L"\\??\\" + path;
  bool dropped = false;
  for (size_t i = 0; i + 1 < names.size();) {
    const bool match = names[i + 1].empty() && win32::SameNameIgnoringCase(names[i], named);
    if (!match) {
      i += 2;
      continue;
    }
    names.erase(names.begin() + static_cast<std::ptrdiff_t>(i), names.begin() + static_cast<std::ptrdiff_t>(i) + 2);
    dropped = true;
  }
  return dropped;
}

}  // namespace

RestartDeletions::RestartDeletions() : names_(PendingOperations()) {}

bool RestartDeletions::KeepThroughRestart(const std::wstring& path) {
  if (!DropDeletion(names_, path)) return false;
  // Read again: the list is the whole system's, and others may have added to it meanwhile.
  std::vector<std::wstring> now = PendingOperations();
  return DropDeletion(now, path) && StorePendingOperations(now);
}

std::vector<std::wstring> NamesDeletedAtRestartIn(const std::wstring& directory) {
  const std::wstring prefix = L"\\??\\" + AddBackslash(directory);
  std::vector<std::wstring> names;
  const std::vector<std::wstring> pending = PendingOperations();
  for (size_t i = 0; i + 1 < pending.size(); i += 2) {
    const std::wstring& path = pending[i];
    if (!pending[i + 1].empty() || path.size() <= prefix.size()) continue;
    const std::wstring name = path.substr(prefix.size());
    if (name.find(L'\\') == std::wstring::npos &&
        CompareStringOrdinal(path.c_str(), static_cast<int>(prefix.size()), prefix.c_str(), -1, TRUE) == CSTR_EQUAL)
      names.push_back(name);
  }
  return names;
}

bool CopyToNewFile(const std::wstring& source, const std::wstring& destination) {
  // The source may be held a moment too: just unpacked, it is being scanned.
  if (!win32::TriedWhileHeld([&] { return CopyFileW(source.c_str(), destination.c_str(), TRUE) != 0; },
                             win32::HeldOpen))
    return false;
  // The administrator vouched for the files by running the installer. A mark
  // that cannot be removed stays: it costs a warning, not the install.
  /* removed = */ DeleteReadOnlyToo(destination, L":Zone.Identifier");
  return true;
}

bool FailedWhileWriting(unsigned long error) {
  return error == ERROR_DISK_FULL || error == ERROR_HANDLE_DISK_FULL || error == ERROR_WRITE_FAULT;
}

void RunJournal::DirectoryMade(const std::wstring& path) { changes_.push_back({Kind::DirectoryMade, path, {}}); }

void RunJournal::FileCreated(const std::wstring& path) { changes_.push_back({Kind::FileCreated, path, {}}); }

void RunJournal::FileReplaced(const std::wstring& path, const std::wstring& keptAside) {
  changes_.push_back({Kind::FileReplaced, path, keptAside});
}

void RunJournal::RestartDeletionTakenBack(const std::wstring& path) {
  changes_.push_back({Kind::RestartDeletionTakenBack, path, {}});
}

void RunJournal::FileRegistered() {
  if (!changes_.empty()) changes_.back().registered = true;
}

void RunJournal::Keep() {
  for (const Change& change : changes_) {
    // The old copy of a running program stays until the next restart.
    if (change.kind == Kind::FileReplaced) /* removal = */ RemoveNowOrAtRestart(change.keptAside);
  }
  changes_.clear();
}

std::vector<std::wstring> RunJournal::Undo() {
  std::vector<std::wstring> notUndone;
  for (auto change = changes_.rbegin(); change != changes_.rend(); ++change) {
    const wchar_t* path = change->path.c_str();
    bool undone = false;
    switch (change->kind) {
      case Kind::DirectoryMade:
        undone = RemoveDirectoryW(path) != 0;
        break;
      case Kind::FileCreated:
        undone = !change->registered || Unregister(change->path);
        // A read-only copy (its source was read-only) must still go.
        undone = DeleteReadOnlyToo(change->path) && undone;
        break;
      case Kind::FileReplaced:
        /* ok = */ SetFileAttributesW(path, FILE_ATTRIBUTE_NORMAL);
        undone = MoveFileExW(change->keptAside.c_str(), path, MOVEFILE_REPLACE_EXISTING) != 0;
        // The old file's registration, which the new one's replaced.
        if (undone && change->registered) undone = Reregister(change->path);
        break;
      case Kind::RestartDeletionTakenBack:
        undone = MoveFileExW(path, nullptr, MOVEFILE_DELAY_UNTIL_REBOOT) != 0;
        break;
    }
    if (!undone) notUndone.push_back(change->path);
  }
  changes_.clear();
  return notUndone;
}

bool ReplaceThroughTemporary(const std::wstring& source, const std::wstring& destination, RunJournal& journal) {
  const std::wstring fresh = CopyBeside(source, destination);
  if (fresh.empty()) return false;
  const std::wstring aside = MoveAside(destination);
  if (aside.empty()) {
    /* ok = */ DeleteFileW(fresh.c_str());
    return false;
  }
  // The fresh copy is what a scanner looks at the moment it is written.
  if (!win32::TriedWhileHeld([&] { return MoveFileExW(fresh.c_str(), destination.c_str(), 0) != 0; },
                             win32::HeldAgainstReplacing)) {
    /* ok = */ MoveFileExW(aside.c_str(), destination.c_str(), 0);
    /* ok = */ DeleteFileW(fresh.c_str());
    return false;
  }
  journal.FileReplaced(destination, aside);
  return true;
}

}  // namespace setup

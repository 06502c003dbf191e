#pragma once
// What the directory chooser's list shows for an open directory: the chain of
// directories from the drive's root down to it, then its subdirectories.
// Paths are wide, so every name shows as it is, whatever its characters.
#include <string>
#include <vector>

namespace setup {

struct DirListEntry {
  std::wstring label;  // as shown, indented by its level
  std::wstring path;   // full path: a root with its backslash, others without
  int level = 0;       // 0 for the root
};

// The path as the chooser gives it back: a root with its backslash ("C:\"),
// any other directory without a trailing one. Doubled backslashes collapse.
std::wstring ChooserPath(const std::wstring& path);

// The root of a path ("C:\" for "C:\Programs"), or "" when it names no drive.
std::wstring DriveRoot(const std::wstring& path);

// The drive as the drive list shows it: "c:" for "C:\".
std::wstring DriveLabel(const std::wstring& root);

// The list for an open directory: its ancestors and itself, then the given
// subdirectory names (sorted with ASCII letters case-insensitive, "." and
// ".." left out).
std::vector<DirListEntry> DirectoryList(const std::wstring& openPath, std::vector<std::wstring> subdirectories);

// Index of the open directory itself in DirectoryList's result.
size_t OpenEntryIndex(const std::wstring& openPath);

}  // namespace setup

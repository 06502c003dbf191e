#pragma once
// What the directory chooser's list shows for an open directory: the chain of
// directories from the drive's root down to it, then its subdirectories.
#include <string>
#include <vector>

namespace setup {

struct DirListEntry {
  std::string label;  // as shown, indented by its level
  std::string path;   // full path: a root with its backslash, others without
  int level = 0;      // 0 for the root
};

// The path as the chooser gives it back: a root with its backslash ("C:\"),
// any other directory without a trailing one. Doubled backslashes collapse.
std::string ChooserPath(const std::string& path);

// The root of a path ("C:\" for "C:\Programs"), or "" when it names no drive.
std::string DriveRoot(const std::string& path);

// The drive as the drive list shows it: "c:" for "C:\".
std::string DriveLabel(const std::string& root);

// The list for an open directory: its ancestors and itself, then the given
// subdirectory names (sorted case-insensitively, "." and ".." left out).
std::vector<DirListEntry> DirectoryList(const std::string& openPath, std::vector<std::string> subdirectories);

// Index of the open directory itself in DirectoryList's result.
size_t OpenEntryIndex(const std::string& openPath);

}  // namespace setup

#pragma once
// What the directory chooser's list shows for an open directory: the chain of
// directories from the drive's root down to it, then its subdirectories.
// Paths are split at "\" characters of the code page, never at the second
// byte of a double-byte character.
#include <string>
#include <vector>

#include "setup/engine/text.h"

namespace setup {

struct DirListEntry {
  std::string label;  // as shown, indented by its level
  std::string path;   // full path: a root with its backslash, others without
  int level = 0;      // 0 for the root
};

// The path as the chooser gives it back: a root with its backslash ("C:\"),
// any other directory without a trailing one. Doubled backslashes collapse.
std::string ChooserPath(const std::string& path, const LeadBytes& lead = AnsiLeadBytes());

// The root of a path ("C:\" for "C:\Programs"), or "" when it names no drive.
std::string DriveRoot(const std::string& path);

// The drive as the drive list shows it: "c:" for "C:\".
std::string DriveLabel(const std::string& root);

// The list for an open directory: its ancestors and itself, then the given
// subdirectory names (sorted case-insensitively, "." and ".." left out).
std::vector<DirListEntry> DirectoryList(const std::string& openPath, std::vector<std::string> subdirectories,
                                        const LeadBytes& lead = AnsiLeadBytes());

// Index of the open directory itself in DirectoryList's result.
size_t OpenEntryIndex(const std::string& openPath, const LeadBytes& lead = AnsiLeadBytes());

}  // namespace setup

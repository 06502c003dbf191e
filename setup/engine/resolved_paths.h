#pragma once
// Paths as the file system means them, for deciding whether two texts name
// the same file: relative parts, "..", trailing dots and doubled backslashes
// resolved, short 8.3 names made long. Wide, so that every character counts.
#include <string>

namespace setup {

// The full, long form of a path; the part that does not exist yet is kept as
// written after the long form of the part that does. "" when no full path
// can be made.
std::wstring FullLongPath(const std::wstring& path);

// Both texts name the same file or directory once resolved (the file
// system's case rules; a trailing backslash does not count).
bool SamePath(const std::wstring& a, const std::wstring& b);

// A link that names another place (a junction, a symbolic link, a mount
// point); other reparse points, such as cloud files, are the file itself.
bool IsLink(const std::wstring& path);

// True when the directory's file or subdirectory `relativePath`, or any
// directory on the way to it below `directory`, is a link that names another
// place (a junction, a symbolic link, a mount point): deleting there could
// reach outside. Other reparse points, such as cloud files, are no links.
bool LinkBelow(const std::wstring& directory, const std::wstring& relativePath);

}  // namespace setup

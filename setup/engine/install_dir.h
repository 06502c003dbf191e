#pragma once
// The installation directory the user typed, before anything is made in it.
#include <string>
#include <string_view>

namespace setup {

struct InstallerState;

// The text with the blanks around it dropped: Windows drops a trailing blank
// of a name, so "C:\Trail " would be made as "C:\Trail" and then not be
// found under the typed name.
std::wstring TypedDirectory(std::wstring_view text);

// Whether an installation into the directory (a full path ending with "\")
// can be finished and later uninstalled within the Windows path limit: the
// directory itself, every program-directory file of the list with room for
// the temporary names made beside it when it is replaced, and the shortcut's
// target. Lengths count UTF-16 units; a list name counts its bytes, which
// are never fewer.
bool DirectoryFits(const InstallerState& state, const std::wstring& directory);

}  // namespace setup

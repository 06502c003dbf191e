#pragma once
// Which file a path names, whatever the name: another spelling of it, a
// short name, a hard link or a path through a link all give the same one.
#include <windows.h>

#include <optional>
#include <string>

namespace win32 {

struct FileIdentity {
  DWORD volume = 0;
  DWORD indexHigh = 0, indexLow = 0;
  bool operator==(const FileIdentity&) const = default;
};

// None when the file cannot be opened even to read its attributes.
std::optional<FileIdentity> IdentityOf(const std::wstring& path);

}  // namespace win32

#pragma once
// What the installer asks of a file before touching it.
#include <cstdint>
#include <optional>
#include <string>

namespace setup {

// Any file, hidden and system ones included, but no directory.
bool FileExists(const std::wstring& path);
// An ordinary file: hidden and system files count as missing, as do directories.
bool OrdinaryFileExists(const std::wstring& path);
// Size in bytes, or empty when the file cannot be read.
std::optional<uint64_t> FileSize(const std::wstring& path);
// Last-modified time (FILETIME units), or empty when it cannot be read.
std::optional<int64_t> ModifiedTime(const std::wstring& path);

}  // namespace setup

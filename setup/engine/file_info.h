#pragma once
// What the installer asks of a file before touching it.
#include <cstdint>
#include <optional>
#include <string>

namespace setup {

// An ordinary file: hidden and system files count as missing, as do directories.
bool OrdinaryFileExists(const std::string& path);
// Size in bytes, or empty when the file cannot be read.
std::optional<uint64_t> FileSize(const std::string& path);
// Last-modified time (FILETIME units), or empty when it cannot be read.
std::optional<int64_t> ModifiedTime(const std::string& path);

}  // namespace setup

#pragma once
// The decisions of the copy run, apart from the files themselves: which file
// is newer, where an entry goes, which files register themselves, and how far
// the progress bar has grown.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace setup {

struct FileVersion {
  bool has = false;
  uint16_t part[4] = {};  // first, second, third, fourth
};

enum class Newer { Newer, NotNewer, Undecided };

// Both versions known: the first differing part decides, all equal is not
// newer. Otherwise the last-modified times decide (later is newer); a time
// that could not be read (a missing file) leaves it undecided.
Newer DecideNewer(const FileVersion& source, const FileVersion& dest, std::optional<int64_t> sourceTime,
                  std::optional<int64_t> destTime);

struct InstallDirectories {
  std::wstring programDir, systemDir, windowsDir;  // each with a trailing backslash
};

// The destination path of an entry by its type code; nullopt for a code
// outside 1 to 4. Throws when the chosen directory is unknown (empty), so
// that no file lands relative to the current directory.
std::optional<std::wstring> DestinationFor(int16_t destType, const std::wstring& fileName,
                                           const InstallDirectories& directories);

// Libraries and controls, by the upper-case ending of the destination only.
bool RegistersItself(const std::wstring& destination);

// The filled part of the progress bar. It grows by each file's share of the
// total size and ends at exactly start + barWidth after the last file.
class ProgressShare {
 public:
  ProgressShare(double startWidth, double barWidth, uint64_t totalBytes, size_t fileCount);
  // The new width after one more file of the given size.
  double Advance(uint64_t fileBytes);

 private:
  double start_, bar_;
  uint64_t totalBytes_, doneBytes_ = 0;
  size_t fileCount_, doneFiles_ = 0;
};

}  // namespace setup

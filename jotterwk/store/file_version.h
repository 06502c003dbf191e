#pragma once
// Which version of the data file this program last read or wrote, to tell
// when another program (a sync tool, an editor) has changed it since.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace jotterwk {

struct FileVersion {
  bool exists = false;
  uint64_t size = 0;
  uint64_t writeTime = 0;  // the file's last write time as one number
  size_t contentHash = 0;
  friend bool operator==(const FileVersion&, const FileVersion&) = default;
};

// A hash of bytes handed over in pieces: the same for any cut of them. Four
// words at a time go into four lanes of their own, which the processor mixes
// side by side (a Save All hashes the whole file several times).
class ContentHasher {
 public:
  void Add(std::string_view bytes);
  size_t Finish() const;
  uint64_t Size() const { return size_; }

 private:
  static constexpr size_t kLanes = 4;
  static constexpr size_t kBlock = kLanes * sizeof(uint64_t);
  void MixBlocks(const char* blocks, size_t count);
  uint64_t lanes_[kLanes] = {0x9E3779B97F4A7C15ull, 0xC2B2AE3D27D4EB4Full, 0x165667B19E3779F9ull,
                             0x27D4EB2F165667C5ull};
  char pending_[kBlock] = {};  // the bytes after the last whole block
  size_t pendingCount_ = 0;
  uint64_t size_ = 0;
};

size_t ContentHash(std::string_view bytes);

// The version of a file with these bytes and this write time.
FileVersion VersionOf(std::string_view bytes, uint64_t writeTime);
// The same, from the hash of the bytes as they went by.
FileVersion VersionOf(const ContentHasher& content, uint64_t writeTime);

// Whether two versions of the file hold the same bytes (size and content).
// A new write time alone changes nothing a save could lose: a sync tool
// writes the same bytes again, and a FAT drive's times move by an hour with
// summer time.
bool SameBytes(const FileVersion& one, const FileVersion& other);

// True when a save would overwrite something we have not seen: the file on
// disk holds other bytes than the version we last read or wrote, or appeared
// where there was none. A file gone since holds nothing a save could overwrite.
bool ChangedElsewhere(const FileVersion& seen, const FileVersion& onDisk);

// Whether a save that wrote these bytes replaces the very version it looked
// at before writing: the same bytes, and the file still of that size and
// write time when ours takes its place (`now`, a look without reading). Such
// a save keeps no backup; a version another program wrote meanwhile is kept.
bool ReplacesTheVersionLookedAt(const FileVersion& looked, const ContentHasher& written, const FileVersion& now);

// Hashes of notes, each once: one table for all of them (a node for each of
// 32,767 notes costs a Save All tens of milliseconds, and sorting them a few).
class NoteHashSet {
 public:
  NoteHashSet() = default;
  explicit NoteHashSet(const std::vector<size_t>& hashes);
  bool contains(size_t hash) const;
  size_t size() const { return count_; }

 private:
  size_t SlotOf(size_t hash) const;
  // Open addressing in a power-of-two table at least twice as large as the
  // hashes: a hash sits at the slot its low bits name or after it. A free
  // slot holds 0; a hash of 0 is kept aside.
  std::vector<size_t> slots_;
  size_t count_ = 0;
  bool holdsZero_ = false;
};

// The hashes of the notes as read, to tell later which notes were edited.
NoteHashSet NoteHashes(const std::vector<std::string>& notes, int maxNote);

// Of our notes 0 to maxNote, those to add to the other version as new notes:
// the ones not among the notes as read (edited or new), and not already in
// the other version. Deleted and empty notes add nothing.
std::vector<std::string> ChangedNotesToAdd(const std::vector<std::string>& ours, int maxNote,
                                           const NoteHashSet& asRead,
                                           const std::vector<std::string>& theirs);

}  // namespace jotterwk

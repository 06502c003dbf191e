#include "jotterwk/store/file_version.h"

#include <functional>

namespace jotterwk {

size_t ContentHash(std::string_view bytes) { return std::hash<std::string_view>{}(bytes); }

FileVersion VersionOf(std::string_view bytes, uint64_t writeTime) {
  return {true, bytes.size(), writeTime, ContentHash(bytes)};
}

bool ChangedElsewhere(const FileVersion& seen, const FileVersion& onDisk) {
  if (!onDisk.exists) return false;
  return !seen.exists || seen != onDisk;
}

std::unordered_set<size_t> NoteHashes(const std::vector<std::string>& notes, int maxNote) {
  std::unordered_set<size_t> hashes;
  for (int i = 0; i <= maxNote && i < static_cast<int>(notes.size()); ++i) hashes.insert(ContentHash(notes[i]));
  return hashes;
}

std::vector<std::string> ChangedNotesToAdd(const std::vector<std::string>& ours, int maxNote,
                                           const std::unordered_set<size_t>& asRead,
                                           const std::vector<std::string>& theirs) {
  std::unordered_set<size_t> present = NoteHashes(theirs, static_cast<int>(theirs.size()) - 1);
  std::vector<std::string> added;
  for (int i = 0; i <= maxNote && i < static_cast<int>(ours.size()); ++i) {
    if (ours[i].empty()) continue;  // an empty note holds nothing to lose
    size_t hash = ContentHash(ours[i]);
    if (asRead.contains(hash) || present.contains(hash)) continue;
    present.insert(hash);  // the same text twice is added once
    added.push_back(ours[i]);
  }
  return added;
}

}  // namespace jotterwk

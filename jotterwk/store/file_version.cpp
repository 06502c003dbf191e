#include "jotterwk/store/file_version.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <functional>
#include <unordered_set>

namespace jotterwk {

void ContentHasher::Mix(uint64_t word) { state_ = std::rotl(state_ ^ word, 29) * 0xBF58476D1CE4E5B9ull; }

void ContentHasher::Add(std::string_view bytes) {
  size_ += bytes.size();
  size_t at = 0;
  while (pendingCount_ != 0 && at < bytes.size()) {
    pending_ |= uint64_t{static_cast<unsigned char>(bytes[at++])} << (8 * pendingCount_);
    if (++pendingCount_ == 8) {
      Mix(pending_);
      pending_ = 0;
      pendingCount_ = 0;
    }
  }
  // Whole words, as the same bytes one at a time would make them (both
  // targets are little-endian).
  for (; at + 8 <= bytes.size(); at += 8) {
    uint64_t word;
    std::memcpy(&word, bytes.data() + at, 8);
    Mix(word);
  }
  for (; at < bytes.size(); ++at) {
    pending_ |= uint64_t{static_cast<unsigned char>(bytes[at])} << (8 * pendingCount_);
    ++pendingCount_;
  }
}

size_t ContentHasher::Finish() const {
  ContentHasher last = *this;
  if (last.pendingCount_ != 0) last.Mix(last.pending_);
  last.Mix(size_);
  uint64_t hash = last.state_;
  hash = (hash ^ (hash >> 30)) * 0xBF58476D1CE4E5B9ull;
  hash = (hash ^ (hash >> 27)) * 0x94D049BB133111EBull;
  return static_cast<size_t>(hash ^ (hash >> 31));
}

size_t ContentHash(std::string_view bytes) {
  ContentHasher hasher;
  hasher.Add(bytes);
  return hasher.Finish();
}

FileVersion VersionOf(std::string_view bytes, uint64_t writeTime) {
  return {true, bytes.size(), writeTime, ContentHash(bytes)};
}

FileVersion VersionOf(const ContentHasher& content, uint64_t writeTime) {
  return {true, content.Size(), writeTime, content.Finish()};
}

bool ChangedElsewhere(const FileVersion& seen, const FileVersion& onDisk) {
  if (!onDisk.exists) return false;
  return !seen.exists || seen != onDisk;
}

NoteHashSet::NoteHashSet(std::vector<size_t> hashes) : hashes_(std::move(hashes)) {
  std::sort(hashes_.begin(), hashes_.end());
  hashes_.erase(std::unique(hashes_.begin(), hashes_.end()), hashes_.end());
}

bool NoteHashSet::contains(size_t hash) const { return std::binary_search(hashes_.begin(), hashes_.end(), hash); }

NoteHashSet NoteHashes(const std::vector<std::string>& notes, int maxNote) {
  std::vector<size_t> hashes;
  const size_t count = std::min(notes.size(), static_cast<size_t>(std::max(maxNote + 1, 0)));
  hashes.reserve(count);
  for (size_t i = 0; i < count; ++i) hashes.push_back(ContentHash(notes[i]));
  return NoteHashSet(std::move(hashes));
}

std::vector<std::string> ChangedNotesToAdd(const std::vector<std::string>& ours, int maxNote,
                                           const NoteHashSet& asRead,
                                           const std::vector<std::string>& theirs) {
  const NoteHashSet theirHashes = NoteHashes(theirs, static_cast<int>(theirs.size()) - 1);
  std::unordered_set<size_t> addedHashes;
  std::vector<std::string> added;
  for (int i = 0; i <= maxNote && i < static_cast<int>(ours.size()); ++i) {
    if (ours[i].empty()) continue;  // an empty note holds nothing to lose
    size_t hash = ContentHash(ours[i]);
    if (asRead.contains(hash) || theirHashes.contains(hash)) continue;
    if (!addedHashes.insert(hash).second) continue;  // the same text twice is added once
    added.push_back(ours[i]);
  }
  return added;
}

}  // namespace jotterwk

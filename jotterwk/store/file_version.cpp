#include "jotterwk/store/file_version.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <functional>
#include <unordered_set>

namespace jotterwk {

namespace {
constexpr uint64_t kMultiplier = 0xBF58476D1CE4E5B9ull;
uint64_t Mixed(uint64_t lane, uint64_t word) { return std::rotl(lane ^ word, 29) * kMultiplier; }

uint64_t WordAt(const char* bytes) {
  uint64_t word;
  std::memcpy(&word, bytes, sizeof word);
  return word;
}
}  // namespace

// The lanes stay in registers for the whole run of blocks: kept in the
// object, each block would wait for the last one's stores.
void ContentHasher::MixBlocks(const char* blocks, size_t count) {
  static_assert(kLanes == 4);
  uint64_t a = lanes_[0], b = lanes_[1], c = lanes_[2], d = lanes_[3];
  for (const char* block = blocks; block != blocks + count * kBlock; block += kBlock) {
    a = Mixed(a, WordAt(block));
    b = Mixed(b, WordAt(block + 8));
    c = Mixed(c, WordAt(block + 16));
    d = Mixed(d, WordAt(block + 24));
  }
  lanes_[0] = a;
  lanes_[1] = b;
  lanes_[2] = c;
  lanes_[3] = d;
}

void ContentHasher::Add(std::string_view bytes) {
  size_ += bytes.size();
  size_t at = 0;
  if (pendingCount_ != 0) {
    const size_t taken = std::min(kBlock - pendingCount_, bytes.size());
    std::memcpy(pending_ + pendingCount_, bytes.data(), taken);
    pendingCount_ += taken;
    at = taken;
    if (pendingCount_ < kBlock) return;
    MixBlocks(pending_, 1);
    pendingCount_ = 0;
  }
  // Whole blocks straight from the bytes, as the same bytes one at a time
  // would make them.
  const size_t blocks = (bytes.size() - at) / kBlock;
  MixBlocks(bytes.data() + at, blocks);
  at += blocks * kBlock;
  std::memcpy(pending_, bytes.data() + at, bytes.size() - at);
  pendingCount_ = bytes.size() - at;
}

size_t ContentHasher::Finish() const {
  // The bytes of the last block, zero-padded (the size tells how many), then
  // the lanes one after another and the size.
  char last[kBlock] = {};
  std::memcpy(last, pending_, pendingCount_);
  ContentHasher ended = *this;
  if (pendingCount_ != 0) ended.MixBlocks(last, 1);
  uint64_t hash = ended.lanes_[0];
  for (size_t lane = 1; lane < kLanes; ++lane) hash = Mixed(hash, ended.lanes_[lane]);
  hash = Mixed(hash, size_);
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

bool SameBytes(const FileVersion& one, const FileVersion& other) {
  return one.exists == other.exists && one.size == other.size && one.contentHash == other.contentHash;
}

bool ChangedElsewhere(const FileVersion& seen, const FileVersion& onDisk) {
  if (!onDisk.exists) return false;
  return !SameBytes(seen, onDisk);
}

bool ReplacesTheVersionLookedAt(const FileVersion& looked, const ContentHasher& written, const FileVersion& now) {
  return looked.exists && looked.size == written.Size() && looked.contentHash == written.Finish() && now.exists &&
         now.size == looked.size && now.writeTime == looked.writeTime;
}

NoteHashSet::NoteHashSet(const std::vector<size_t>& hashes) {
  slots_.assign(std::bit_ceil(std::max<size_t>(hashes.size() * 2, 2)), 0);
  for (size_t hash : hashes) {
    if (hash == 0) {
      count_ += holdsZero_ ? 0 : 1;
      holdsZero_ = true;
      continue;
    }
    size_t& slot = slots_[SlotOf(hash)];
    if (slot == 0) ++count_;
    slot = hash;
  }
}

// The slot that holds the hash, or the free one where it would go. The
// hashes are mixed to their last bit, so their low bits spread them evenly.
size_t NoteHashSet::SlotOf(size_t hash) const {
  const size_t mask = slots_.size() - 1;
  size_t at = hash & mask;
  while (slots_[at] != 0 && slots_[at] != hash) at = (at + 1) & mask;
  return at;
}

bool NoteHashSet::contains(size_t hash) const {
  if (hash == 0) return holdsZero_;
  return !slots_.empty() && slots_[SlotOf(hash)] == hash;
}

NoteHashSet NoteHashes(const std::vector<std::string>& notes, int maxNote) {
  std::vector<size_t> hashes;
  const size_t count = std::min(notes.size(), static_cast<size_t>(std::max(maxNote + 1, 0)));
  hashes.reserve(count);
  for (size_t i = 0; i < count; ++i) hashes.push_back(ContentHash(notes[i]));
  return NoteHashSet(hashes);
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

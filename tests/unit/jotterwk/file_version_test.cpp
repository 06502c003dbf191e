#include "jotterwk/store/file_version.h"

#include <gtest/gtest.h>

#include "jotterwk/store/side_files.h"

namespace jotterwk {
namespace {

using Notes = std::vector<std::string>;

TEST(ChangedElsewhere, OtherBytesOnDiskCountAWriteTimeAloneDoesNot) {
  const FileVersion read = VersionOf("a\r\n", 100);
  FileVersion otherContent = read;
  otherContent.contentHash = ContentHash("b\r\n");
  const struct {
    const char* name;
    FileVersion seen, onDisk;
    bool changed;
  } cases[] = {
      {"the same version", read, read, false},
      {"other size", read, VersionOf("ab\r\n", 100), true},
      {"the same bytes at another write time", read, VersionOf("a\r\n", 101), false},
      {"other size at another write time", read, VersionOf("ab\r\n", 101), true},
      {"other content, same size and time", read, otherContent, true},
      {"appeared where there was none", FileVersion{}, read, true},
      {"gone since", read, FileVersion{}, false},
      {"still none", FileVersion{}, FileVersion{}, false},
      {"an empty file appeared", FileVersion{}, VersionOf("", 5), true},
  };
  for (const auto& c : cases) EXPECT_EQ(ChangedElsewhere(c.seen, c.onDisk), c.changed) << c.name;
}

// A save of the very bytes it looked at keeps no backup, unless the file
// moved on while ours was written (another program wrote it).
TEST(ReplacesTheVersionLookedAt, OnlyTheSameBytesOverAFileStillAsItWasLookedAt) {
  const FileVersion looked = VersionOf("a\r\n", 100);
  FileVersion movedOn = looked, grown = looked;
  movedOn.writeTime = 101;
  grown.size = 4;
  const struct {
    const char* name;
    FileVersion looked;
    std::string written;
    FileVersion now;
    bool same;
  } cases[] = {
      {"the same bytes over the same file", looked, "a\r\n", looked, true},
      {"other bytes", looked, "b\r\n", looked, false},
      {"more bytes", looked, "a\r\nb\r\n", looked, false},
      {"written again meanwhile", looked, "a\r\n", movedOn, false},
      {"grown meanwhile", looked, "a\r\n", grown, false},
      {"gone meanwhile", looked, "a\r\n", FileVersion{}, false},
      {"no file looked at", FileVersion{}, "", FileVersion{}, false},
  };
  for (const auto& c : cases) {
    ContentHasher written;
    written.Add(c.written);
    FileVersion now = c.now;
    now.contentHash = 0;  // a look without reading
    EXPECT_EQ(ReplacesTheVersionLookedAt(c.looked, written, now), c.same) << c.name;
  }
}

// The load hashes the file as its pieces go by, the save as it writes them:
// each must give the hash of the whole bytes, wherever the cuts fall, for
// short bytes and for bytes of several of the hasher's blocks.
TEST(ContentHasher, AnyCutOfTheBytesGivesTheHashOfTheWhole) {
  std::string longer;
  for (int i = 0; i < 150; ++i) longer += static_cast<char>(i * 37 + 11);
  for (const std::string& bytes : {std::string("one\r\n###\r\ntwo, a longer line\0with a NUL\r\n\xE9\xEF"), longer}) {
    const size_t whole = ContentHash(bytes);
    for (size_t first = 0; first <= bytes.size(); ++first) {
      for (size_t second = first; second <= bytes.size(); second += 3) {
        ContentHasher hasher;
        hasher.Add(std::string_view(bytes).substr(0, first));
        hasher.Add(std::string_view(bytes).substr(first, second - first));
        hasher.Add(std::string_view(bytes).substr(second));
        ASSERT_EQ(hasher.Finish(), whole) << "cut at " << first << " and " << second;
        ASSERT_EQ(hasher.Size(), bytes.size());
      }
    }
  }
  // Each byte counts, wherever it falls in its block.
  for (size_t at = 0; at < longer.size(); ++at) {
    std::string other = longer;
    other[at] ^= 1;
    ASSERT_NE(ContentHash(other), ContentHash(longer)) << "byte " << at;
  }
}

TEST(ContentHasher, TellsApartBytesThatDifferInOneByteOrInLength) {
  const std::string bytes(40, 'a');
  std::string other = bytes;
  other[37] = 'b';
  EXPECT_NE(ContentHash(bytes), ContentHash(other));
  EXPECT_NE(ContentHash(bytes), ContentHash(bytes + '\0'));  // a trailing NUL is a byte like any other
  EXPECT_NE(ContentHash(""), ContentHash(std::string(1, '\0')));
}

TEST(ChangedNotesToAdd, OnlyOurEditedAndNewNotesThatTheyLack) {
  const Notes asRead{"one", "two", "three"};
  const Notes theirs{"one", "two, theirs", "shared edit"};
  const struct {
    const char* name;
    Notes ours;
    Notes added;
  } cases[] = {
      {"nothing changed", {"one", "two", "three"}, {}},
      {"one edited", {"one", "two, ours", "three"}, {"two, ours"}},
      {"one deleted", {"one", "three"}, {}},
      {"a new one, an empty one", {"one", "two", "three", "new", ""}, {"new"}},
      {"the same edit on both sides", {"one", "shared edit", "three"}, {}},
      {"one text twice", {"x", "two", "x"}, {"x"}},
      {"in our order", {"c", "a", "b"}, {"c", "a", "b"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ChangedNotesToAdd(c.ours, static_cast<int>(c.ours.size()) - 1, NoteHashes(asRead, 2), theirs), c.added)
        << c.name;
  }
}

TEST(ChangedNotesToAdd, ReadsNoNoteBeyondMaxNote) {
  const Notes ours{"one", "stale storage beyond maxNote"};
  EXPECT_TRUE(ChangedNotesToAdd(ours, 0, NoteHashes({"one"}, 0), {"x"}).empty());
  EXPECT_EQ(NoteHashes(ours, 0).size(), 1u);
}

TEST(NoteHashes, HoldEachTextOnceAndFindEveryOneOfThem) {
  Notes notes;
  for (int i = 0; i < 500; ++i) notes.push_back("note " + std::to_string(i % 300));
  const NoteHashSet hashes = NoteHashes(notes, static_cast<int>(notes.size()) - 1);
  EXPECT_EQ(hashes.size(), 300u);
  for (const auto& note : notes) EXPECT_TRUE(hashes.contains(ContentHash(note))) << note;
  EXPECT_FALSE(hashes.contains(ContentHash("note 300")));
  EXPECT_FALSE(NoteHashSet().contains(ContentHash("")));
  EXPECT_EQ(NoteHashes(notes, -1).size(), 0u) << "no notes below maxNote 0";
}

// Hashes that share their low bits sit one after another in the table; a
// zero hash is one like any other, though a free slot reads 0.
TEST(NoteHashSet, FindsHashesThatShareTheirSlotAndTheZeroHash) {
  const std::vector<size_t> held{16, 0, 16 + 64, 15, 16 + 128, 0, 15};
  const NoteHashSet hashes(held);
  EXPECT_EQ(hashes.size(), 5u);
  for (size_t hash : held) EXPECT_TRUE(hashes.contains(hash)) << hash;
  for (size_t absent : {size_t{1}, size_t{17}, size_t{16 + 192}, size_t{14}, ~size_t{0}})
    EXPECT_FALSE(hashes.contains(absent)) << absent;
  EXPECT_FALSE(NoteHashSet(std::vector<size_t>{5}).contains(0));
  EXPECT_FALSE(NoteHashSet().contains(0));
}

TEST(SideFiles, NamesSitBesideTheDataFile) {
  EXPECT_EQ(BackupFileName("c:\\n\\jotterwk.txt", 1), "c:\\n\\jotterwk.txt.bak1");
  EXPECT_EQ(BackupFileName("c:\\n\\jotterwk.txt", kBackupsKept), "c:\\n\\jotterwk.txt.bak5");
  EXPECT_EQ(OtherVersionFileName("c:\\n\\jotterwk.txt", 1), "c:\\n\\jotterwk.txt.other");
  EXPECT_EQ(OtherVersionFileName("c:\\n\\jotterwk.txt", 3), "c:\\n\\jotterwk.txt.other.3");
}

}  // namespace
}  // namespace jotterwk

#include "setup/frontend/dir_chain.h"

#include <gtest/gtest.h>

namespace setup {
namespace {

TEST(ChooserPath, RootKeepsItsBackslashOthersLoseIt) {
  const std::pair<const char*, const char*> cases[] = {
      {"C:\\", "C:\\"},
      {"c:", "C:\\"},
      {"C:\\Program Files\\", "C:\\Program Files"},
      {"C:\\Program Files\\Jotter wick", "C:\\Program Files\\Jotter wick"},
      {"C:\\\\a\\\\b\\", "C:\\a\\b"},
      {"relative\\dir", "relative\\dir"},
      // A drive-relative path keeps every character of its first name (found by fuzz_setup_names).
      {"S:U\xff\xff", "S:\\U\xff\xff"},
      {"c:x\\y", "C:\\x\\y"},
  };
  for (const auto& [path, expected] : cases) EXPECT_EQ(ChooserPath(path), expected) << path;
}

TEST(DriveRootAndLabel, DriveLetterCases) {
  EXPECT_EQ(DriveRoot("z:\\tmp"), "Z:\\");
  EXPECT_EQ(DriveRoot("\\\\server\\share"), "");
  EXPECT_EQ(DriveRoot(""), "");
  EXPECT_EQ(DriveRoot("1:\\"), "");
  EXPECT_EQ(DriveLabel("C:\\"), "c:");
  EXPECT_EQ(DriveLabel("d:"), "d:");
}

TEST(DirectoryList, AncestorsThenSortedSubdirectories) {
  auto entries = DirectoryList("C:\\Program Files\\Jotterwick", {"zeta", ".", "..", "Alpha", "beta"});
  ASSERT_EQ(entries.size(), 6u);
  EXPECT_EQ(entries[0].path, "C:\\");
  EXPECT_EQ(entries[0].label, "c:\\");
  EXPECT_EQ(entries[1].path, "C:\\Program Files");
  EXPECT_EQ(entries[1].label, "  Program Files");
  EXPECT_EQ(entries[2].path, "C:\\Program Files\\Jotterwick");
  EXPECT_EQ(entries[2].level, 2);
  EXPECT_EQ(OpenEntryIndex("C:\\Program Files\\Jotterwick"), 2u);
  EXPECT_EQ(entries[3].path, "C:\\Program Files\\Jotterwick\\Alpha");
  EXPECT_EQ(entries[3].level, 3);
  EXPECT_EQ(entries[4].label, "      beta");
  EXPECT_EQ(entries[5].path, "C:\\Program Files\\Jotterwick\\zeta");
}

TEST(DirectoryList, RootOpenListsItsChildrenAtLevelOne) {
  auto entries = DirectoryList("D:\\", {"windows", "users"});
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(OpenEntryIndex("D:\\"), 0u);
  EXPECT_EQ(entries[1].path, "D:\\users");
  EXPECT_EQ(entries[1].level, 1);
  EXPECT_EQ(entries[2].path, "D:\\windows");
}

// cp932: 表 (95 5C) and ソ (83 5C) end in the byte of "\\", ア (83 41) in "A".
TEST(DirectoryList, DoubleByteNamesStayWhole) {
  const LeadBytes japanese = LeadBytes::OfCodePage(932);
  const std::string hyo = "\x95\x5c", so = "\x83\x5c", a = "\x83\x41";
  const std::string open = "C:\\" + hyo + "\\" + so;
  auto entries = DirectoryList(open, {a, "B"}, japanese);
  ASSERT_EQ(entries.size(), 5u);
  EXPECT_EQ(entries[1].path, "C:\\" + hyo);
  EXPECT_EQ(entries[1].label, "  " + hyo);
  EXPECT_EQ(entries[2].path, open);
  EXPECT_EQ(entries[2].level, 2);
  EXPECT_EQ(OpenEntryIndex(open, japanese), 2u);
  EXPECT_EQ(entries[3].path, open + "\\B");  // "B" sorts before ア, whose second byte is no letter
  EXPECT_EQ(entries[4].path, open + "\\" + a);
  EXPECT_EQ(ChooserPath("C:\\" + hyo + "\\\\" + so + "\\", japanese), open);
  EXPECT_EQ(ChooserPath("C:\\" + hyo, japanese), "C:\\" + hyo);
  // Byte by byte, the path fell apart at the second bytes.
  EXPECT_EQ(DirectoryList(open, {}, LeadBytes())[1].path, "C:\\\x95");
}

TEST(DirectoryList, NoDriveGivesNothing) { EXPECT_TRUE(DirectoryList("relative", {"a"}).empty()); }

}  // namespace
}  // namespace setup

/*
 * Checks the text side of a directory chooser: bringing a path into one form, taking its drive,
 * and building the list that shows the open directory within its tree. DirectoryList puts the
 * chain from the drive root down to the open directory first and the sorted subdirectories after
 * it. OpenEntryIndex finds the open directory's place from the path alone, so the two have to
 * agree on how many ancestors a path has.
 */
#include "setup/frontend/dir_chain.h"

#include <gtest/gtest.h>

namespace setup {
namespace {

// The drive letter is raised, doubled backslashes shrink to one, and a drive without a backslash
// gets one, so "c:x\y" becomes "C:\x\y". A path without a drive comes back unchanged.
TEST(ChooserPath, RootKeepsItsBackslashOthersLoseIt) {
  const std::pair<const wchar_t*, const wchar_t*> cases[] = {
      {L"C:\\", L"C:\\"},
      {L"c:", L"C:\\"},
      {L"C:\\Program Files\\", L"C:\\Program Files"},
      {L"C:\\Program Files\\Jotter wick", L"C:\\Program Files\\Jotter wick"},
      {L"C:\\\\a\\\\b\\", L"C:\\a\\b"},
      {L"relative\\dir", L"relative\\dir"},
      // A drive-relative path keeps every character of its first name (found by fuzz_setup_names).
      {L"S:U\xff\xff", L"S:\\U\xff\xff"},
      {L"c:x\\y", L"C:\\x\\y"},
      {L"C:\\Notizen \u2713 \u4e2d\u6587\\", L"C:\\Notizen \u2713 \u4e2d\u6587"},
  };
  for (const auto& [path, expected] : cases) EXPECT_EQ(ChooserPath(path), expected);
}

// The root has an upper-case letter and the label a lower-case one. Anything that does not begin
// with an ASCII letter and a colon gives an empty root.
TEST(DriveRootAndLabel, DriveLetterCases) {
  EXPECT_EQ(DriveRoot(L"z:\\tmp"), L"Z:\\");
  EXPECT_EQ(DriveRoot(L"\\\\server\\share"), L"");
  EXPECT_EQ(DriveRoot(L""), L"");
  EXPECT_EQ(DriveRoot(L"1:\\"), L"");
  EXPECT_EQ(DriveRoot(L"\u00e4:\\"), L"");  // a letter, but no drive's
  EXPECT_EQ(DriveLabel(L"C:\\"), L"c:");
  EXPECT_EQ(DriveLabel(L"d:"), L"d:");
}

// Five names go in, "." and ".." are dropped, and three follow the chain of three. A label is
// indented by two blanks for each level, so "beta" at level 3 has six.
TEST(DirectoryList, AncestorsThenSortedSubdirectories) {
  auto entries = DirectoryList(L"C:\\Program Files\\Jotterwick", {L"zeta", L".", L"..", L"Alpha", L"beta"});
  ASSERT_EQ(entries.size(), 6u);
  EXPECT_EQ(entries[0].path, L"C:\\");
  EXPECT_EQ(entries[0].label, L"c:\\");
  EXPECT_EQ(entries[1].path, L"C:\\Program Files");
  EXPECT_EQ(entries[1].label, L"  Program Files");
  EXPECT_EQ(entries[2].path, L"C:\\Program Files\\Jotterwick");
  EXPECT_EQ(entries[2].level, 2);
  EXPECT_EQ(OpenEntryIndex(L"C:\\Program Files\\Jotterwick"), 2u);
  EXPECT_EQ(entries[3].path, L"C:\\Program Files\\Jotterwick\\Alpha");
  EXPECT_EQ(entries[3].level, 3);
  EXPECT_EQ(entries[4].label, L"      beta");
  EXPECT_EQ(entries[5].path, L"C:\\Program Files\\Jotterwick\\zeta");
}

// The root already ends in a backslash, so joining a child must not add a second one.
TEST(DirectoryList, RootOpenListsItsChildrenAtLevelOne) {
  auto entries = DirectoryList(L"D:\\", {L"windows", L"users"});
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(OpenEntryIndex(L"D:\\"), 0u);
  EXPECT_EQ(entries[1].path, L"D:\\users");
  EXPECT_EQ(entries[1].level, 1);
  EXPECT_EQ(entries[2].path, L"D:\\windows");
}

// Names that no single ANSI code page holds together (✓ U+2713, 中文,
// 表 and ソ, whose cp932 forms end in the byte of "\\") stay whole.
TEST(DirectoryList, NamesOfAnyCharactersStayWhole) {
  const std::wstring notes = L"Notizen \u2713 \u4e2d\u6587", hyo = L"\u8868", so = L"\u30bd";
  // This directory is at level 2, after the root and the notes directory, hence index 2 and four
  // blanks before its label.
  const std::wstring open = L"C:\\" + notes + L"\\" + hyo;
  auto entries = DirectoryList(open, {so, L"B", L"\u00e9t\u00e9"});
  ASSERT_EQ(entries.size(), 6u);
  EXPECT_EQ(entries[1].path, L"C:\\" + notes);
  EXPECT_EQ(entries[1].label, L"  " + notes);
  EXPECT_EQ(entries[2].path, open);
  EXPECT_EQ(entries[2].label, L"    " + hyo);
  EXPECT_EQ(OpenEntryIndex(open), 2u);
  EXPECT_EQ(entries[3].path, open + L"\\B");  // ASCII before the rest, in code order
  EXPECT_EQ(entries[4].path, open + L"\\\u00e9t\u00e9");
  EXPECT_EQ(entries[5].path, open + L"\\" + so);
  EXPECT_EQ(ChooserPath(L"C:\\" + notes + L"\\\\" + hyo + L"\\"), open);
}

// Without a drive there is no root to start the chain from, and the subdirectories are left out as
// well.
TEST(DirectoryList, NoDriveGivesNothing) { EXPECT_TRUE(DirectoryList(L"relative", {L"a"}).empty()); }

}  // namespace
}  // namespace setup

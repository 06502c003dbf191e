#include "setup/engine/system_dirs.h"

#include <gtest/gtest.h>

#include "support/test_support.h"

namespace setup {
namespace {

using testing_support::Seams;

TEST(SystemDirs, TrimBlanksAndBufferNulsThenAddBackslash) {
  Seams seams;
  seams.places.windowsDir = std::string("C:\\windows") + std::string(90, '\0');
  seams.places.systemDir = std::string("  C:\\windows\\system32\\") + std::string(10, '\0');
  EXPECT_EQ(GetWindowsDir(), L"C:\\windows\\");
  EXPECT_EQ(GetSystemDir(), L"C:\\windows\\system32\\");
}

TEST(SystemDirs, FailureGivesEmptyText) {
  Seams seams;  // no directories: the query reports failure
  EXPECT_EQ(GetWindowsDir(), L"");
  EXPECT_EQ(GetSystemDir(), L"");
}

// A directory too long for the buffer comes back as a size with nothing in
// the buffer: that is no directory either, not "\", the root of the current
// drive, where kitwrght.exe and libraries would otherwise land.
TEST(SystemDirs, EmptyBufferGivesEmptyText) {
  Seams seams;
  seams.places.windowsDir = std::string(100, '\0');
  seams.places.systemDir = std::string(3, ' ') + std::string(97, '\0');
  EXPECT_EQ(GetWindowsDir(), L"");
  EXPECT_EQ(GetSystemDir(), L"");
}

TEST(SystemDirs, RealWindowsDirectoryEndsWithBackslash) {
  std::wstring windows = GetWindowsDir();
  ASSERT_FALSE(windows.empty());
  EXPECT_EQ(windows.back(), L'\\');
  EXPECT_EQ(windows.find(L'\0'), std::wstring::npos);
}

}  // namespace
}  // namespace setup

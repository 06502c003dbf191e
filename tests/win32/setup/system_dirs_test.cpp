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
  EXPECT_EQ(GetWindowsDir(), "C:\\windows\\");
  EXPECT_EQ(GetSystemDir(), "C:\\windows\\system32\\");
}

TEST(SystemDirs, FailureGivesEmptyText) {
  Seams seams;  // no directories: the query reports failure
  EXPECT_EQ(GetWindowsDir(), "");
  EXPECT_EQ(GetSystemDir(), "");
}

// A directory too long for the buffer comes back as a size with nothing in
// the buffer: that is no directory either, not "\", the root of the current
// drive, where kitwrght.exe and libraries would otherwise land.
TEST(SystemDirs, EmptyBufferGivesEmptyText) {
  Seams seams;
  seams.places.windowsDir = std::string(100, '\0');
  seams.places.systemDir = std::string(3, ' ') + std::string(97, '\0');
  EXPECT_EQ(GetWindowsDir(), "");
  EXPECT_EQ(GetSystemDir(), "");
}

TEST(SystemDirs, RealWindowsDirectoryEndsWithBackslash) {
  std::string windows = GetWindowsDir();
  ASSERT_FALSE(windows.empty());
  EXPECT_EQ(windows.back(), '\\');
  EXPECT_EQ(windows.find('\0'), std::string::npos);
}

}  // namespace
}  // namespace setup

#include "setup/engine/paths.h"

#include <gtest/gtest.h>

namespace setup {
namespace {

struct PathCase {
  const char* path;
  const char* withBackslash;
  const char* pathPart;
  const char* fileName;
};

TEST(PathHelpers, SplitAndJoinBackslashPaths) {
  const PathCase cases[] = {
      {"", "\\", "", ""},
      {"\\", "\\", "\\", ""},
      {"C:\\Jotterwick", "C:\\Jotterwick\\", "C:\\", "Jotterwick"},
      {"C:\\Jotterwick\\", "C:\\Jotterwick\\", "C:\\Jotterwick\\", ""},
      {"setup.lst", "setup.lst\\", "", "setup.lst"},
      {"c:\\my programs\\jotterwick\\setup.lst", "c:\\my programs\\jotterwick\\setup.lst\\",
       "c:\\my programs\\jotterwick\\", "setup.lst"},
      {"a/b\\c", "a/b\\c\\", "a/b\\", "c"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(AddBackslash(c.path), c.withBackslash);
    EXPECT_EQ(GetPathPart(c.path), c.pathPart);
    EXPECT_EQ(GetFileName(c.path), c.fileName);
    EXPECT_EQ(GetPathPart(c.path) + GetFileName(c.path), c.path);
  }
}

}  // namespace
}  // namespace setup

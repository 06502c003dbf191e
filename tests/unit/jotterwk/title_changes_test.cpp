#include "jotterwk/store/title_changes.h"

#include <gtest/gtest.h>

namespace jotterwk {
namespace {

using Titles = std::vector<std::string>;

struct ChangeCase {
  const char* name;
  Titles before, after;
  size_t first, removed, added;
};

TEST(TitleChanges, FindsTheOneRunThatChanged) {
  const ChangeCase cases[] = {
      {"nothing", {"a", "b", "c"}, {"a", "b", "c"}, 3, 0, 0},
      {"one edited", {"a", "b", "c"}, {"a", "x", "c"}, 1, 1, 1},
      {"first edited", {"a", "b"}, {"x", "b"}, 0, 1, 1},
      {"deleted in the middle", {"a", "b", "c"}, {"a", "c"}, 1, 1, 0},
      {"deleted last", {"a", "b", "c"}, {"a", "b"}, 2, 1, 0},
      {"appended", {"a", "b"}, {"a", "b", "<new>"}, 2, 0, 1},
      {"one read back as two", {"a", "b", "c"}, {"a", "b1", "b2", "c"}, 1, 1, 2},
      // Equal neighbours: the run may sit on either; its length is what counts.
      {"a twin deleted", {"a", "b", "b", "c"}, {"a", "b", "c"}, 2, 1, 0},
      {"scattered", {"<no title>", "a", "<no title>"}, {"<new>", "a", "<new>"}, 0, 3, 3},
      {"from nothing", {}, {"a"}, 0, 0, 1},
      {"to nothing", {"a"}, {}, 0, 1, 0},
  };
  for (const auto& c : cases) {
    TitleChanges change = ChangedTitles(c.before, c.after);
    EXPECT_EQ(change.first, c.first) << c.name;
    EXPECT_EQ(change.removed, c.removed) << c.name;
    EXPECT_EQ(change.added, c.added) << c.name;
  }
}

}  // namespace
}  // namespace jotterwk

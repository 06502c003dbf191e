#include "setup/engine/install_dir.h"

#include <gtest/gtest.h>

#include "setup/engine/installer_state.h"

namespace setup {
namespace {

TEST(TypedDirectory, DropsTheBlanksAroundIt) {
  const std::pair<const char*, const char*> cases[] = {
      {"C:\\Trail ", "C:\\Trail"},         {"  C:\\Lead", "C:\\Lead"},
      {"C:\\My Programs\\", "C:\\My Programs\\"}, {"C:\\Both  \\ ", "C:\\Both  \\"},
      {"   ", ""},                         {"", ""},
  };
  for (const auto& [typed, used] : cases) {
    SCOPED_TRACE(typed);
    EXPECT_EQ(TypedDirectory(typed), used);
  }
}

TEST(DirectoryFits, EveryProgramFileTheShortcutAndTheTemporaryFilesWithinThePathLimit) {
  InstallerState state;
  state.FileList = {{"slot0 is never copied, so its name may be as long as it likes........................", 1},
                    {std::string(20, 'p'), 1},
                    {std::string(100, 's'), 2},  // the system directory's own length decides there
                    {"Setup.exe", 4},
                    {"setup.lst", 1}};
  auto directoryOf = [](size_t length) { return "C:\\" + std::string(length - 4, 'd') + "\\"; };
  // 259 characters is the longest path; the directory itself at most 246.
  EXPECT_TRUE(DirectoryFits(state, directoryOf(239)));   // 239 + 20 = 259
  EXPECT_FALSE(DirectoryFits(state, directoryOf(240)));  // 240 + 20 = 260
  state.FileList[1].FileName = "a";
  EXPECT_TRUE(DirectoryFits(state, directoryOf(246)));
  EXPECT_FALSE(DirectoryFits(state, directoryOf(247)));  // no room for the temporary files beside a file
  state.Shortcut = std::string(30, 'k');
  EXPECT_TRUE(DirectoryFits(state, directoryOf(229)));
  EXPECT_FALSE(DirectoryFits(state, directoryOf(230)));
}

}  // namespace
}  // namespace setup

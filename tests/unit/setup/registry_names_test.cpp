#include "setup/engine/registry_names.h"

#include <gtest/gtest.h>

namespace setup {
namespace {

TEST(UninstallEntryTexts, KeyPathAndUnquotedCommand) {
  EXPECT_EQ(UninstallKeyPath("Jotterwick"), "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Jotterwick");
  EXPECT_EQ(UninstallCommand("C:\\WINDOWS\\", "C:\\Jotterwick\\", "c:\\setup disk\\setup.lst"),
            "C:\\WINDOWS\\kitwrght.exe /u C:\\Jotterwick\\setup.lst");
  EXPECT_EQ(UninstallCommand("C:\\windows\\", "C:\\My Programs\\Jotterwick", "setup.lst"),
            "C:\\windows\\kitwrght.exe /u C:\\My Programs\\Jotterwick\\setup.lst");
  // The list copy lies in the program directory itself, however the list was named.
  EXPECT_EQ(UninstallCommand("C:\\windows\\", "C:\\Jot\\", "../lists/my.lst"),
            "C:\\windows\\kitwrght.exe /u C:\\Jot\\my.lst");
}

TEST(SplitSubKeys, CommasOnlyBlanksKept) {
  struct Case {
    const char* text;
    std::vector<std::string> names;
  } cases[] = {
      {"", {}},
      {"Settings", {"Settings"}},
      {"Settings,Tips", {"Settings", "Tips"}},
      {"Settings, Tips", {"Settings", " Tips"}},
      {"a,,b,", {"a", "", "b", ""}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(SplitSubKeys(c.text), c.names);
  }
}

}  // namespace
}  // namespace setup

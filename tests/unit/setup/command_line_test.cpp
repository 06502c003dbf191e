#include "setup/engine/command_line.h"

#include <gtest/gtest.h>

#include "setup/engine/installer_state.h"

namespace setup {
namespace {

struct CommandCase {
  const char* arguments;
  int action;
  const char* settingsFile;
  bool syntaxError;
};

TEST(ParseCommandLine, ActionAndSettingsFile) {
  const std::string appPath = "C:\\Setup Disk\\";
  const CommandCase cases[] = {
      {"", kActionInstall, "C:\\Setup Disk\\setup.lst", false},
      {"D:\\Lists\\Product.LST", kActionInstall, "d:\\lists\\product.lst", false},
      {"/U C:\\My Programs\\Jotterwick\\setup.lst", kActionUninstall, "c:\\my programs\\jotterwick\\setup.lst", false},
      {"/u  two blanks.lst", kActionUninstall, " two blanks.lst", false},
      {"/uninstall x", kActionUninstall, "x", false},
      {"/u", kActionInstall, "/u", false},
      {"/u ", kActionUninstall, "", false},
      {"c:\\my programs\\setup.lst", 0, "", true},
      {"/x setup.lst", 0, "", true},
      {" setup.lst", 0, "", true},
  };
  for (const CommandCase& c : cases) {
    SCOPED_TRACE(c.arguments);
    CommandLine line = ParseCommandLine(c.arguments, appPath);
    EXPECT_EQ(line.action, c.action);
    EXPECT_EQ(line.settingsFile, c.settingsFile);
    EXPECT_EQ(line.syntaxError, c.syntaxError);
  }
}

TEST(ParseCommandLine, LowerCasesOnlyAsciiLetters) {
  // Bytes of the ANSI code page above 127 pass unchanged.
  CommandLine line = ParseCommandLine("/U C:\\\xC4RGER\\Setup.Lst", "");
  EXPECT_EQ(line.settingsFile, "c:\\\xC4rger\\setup.lst");
}

}  // namespace
}  // namespace setup

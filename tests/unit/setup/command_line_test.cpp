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
      {"D:\\Lists\\Product.LST", kActionInstall, "D:\\Lists\\Product.LST", false},
      {"/U C:\\My Programs\\Jotterwick\\setup.lst", kActionUninstall, "C:\\My Programs\\Jotterwick\\setup.lst", false},
      {"/u  two blanks.lst", kActionUninstall, " two blanks.lst", false},
      {"/uninstall x", kActionUninstall, "x", false},
      {"/u", kActionInstall, "/u", false},
      {"/u ", kActionUninstall, "", false},
      {"c:\\my programs\\setup.lst", 0, "", true},
      {"/x setup.lst", 0, "", true},
      {" setup.lst", 0, "", true},
      // A path in double quotes, in both forms; a lone or unbalanced quote stays as written.
      {"\"C:\\My Programs\\setup.lst\"", kActionInstall, "C:\\My Programs\\setup.lst", false},
      {"\"C:\\Lists\\setup.lst\"", kActionInstall, "C:\\Lists\\setup.lst", false},
      {"/u \"C:\\My Programs\\Jotterwick\\setup.lst\"", kActionUninstall, "C:\\My Programs\\Jotterwick\\setup.lst",
       false},
      {"/U \"C:\\Jw\\setup.lst\"  ", kActionUninstall, "C:\\Jw\\setup.lst", false},
      {"/u \"C:\\half quoted.lst", kActionUninstall, "\"C:\\half quoted.lst", false},
      {"\"", kActionInstall, "\"", false},
      {"\"C:\\a b.lst\" extra", 0, "", true},
  };
  for (const CommandCase& c : cases) {
    SCOPED_TRACE(c.arguments);
    CommandLine line = ParseCommandLine(c.arguments, appPath);
    EXPECT_EQ(line.action, c.action);
    EXPECT_EQ(line.settingsFile, c.settingsFile);
    EXPECT_EQ(line.syntaxError, c.syntaxError);
  }
}

TEST(ParseCommandLine, KeepsThePathsBytesAsWritten) {
  // Upper-case letters and bytes of a double-byte code page (0x83 0x41 is one
  // character in code page 932) pass unchanged, so messages show the path as written.
  CommandLine line = ParseCommandLine("/U C:\\\x83\x41PRI\\Setup.Lst", "");
  EXPECT_EQ(line.action, kActionUninstall);
  EXPECT_EQ(line.settingsFile, "C:\\\x83\x41PRI\\Setup.Lst");
}

}  // namespace
}  // namespace setup

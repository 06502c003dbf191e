#include "setup/engine/command_line.h"

#include <gtest/gtest.h>

#include <utility>

#include "setup/engine/installer_state.h"

namespace setup {
namespace {

struct CommandCase {
  const wchar_t* arguments;
  int action;
  const wchar_t* settingsFile;
  bool syntaxError;
};

TEST(ParseCommandLine, ActionAndSettingsFile) {
  const std::wstring appPath = L"C:\\Setup Disk\\";
  const CommandCase cases[] = {
      {L"", kActionInstall, L"C:\\Setup Disk\\setup.lst", false},
      {L"D:\\Lists\\Product.LST", kActionInstall, L"D:\\Lists\\Product.LST", false},
      {L"/U C:\\My Programs\\Jotterwick\\setup.lst", kActionUninstall, L"C:\\My Programs\\Jotterwick\\setup.lst", false},
      {L"/u  two blanks.lst", kActionUninstall, L" two blanks.lst", false},
      {L"/uninstall x", kActionUninstall, L"x", false},
      {L"/u", kActionInstall, L"/u", false},
      {L"/u ", kActionUninstall, L"", false},
      {L"c:\\my programs\\setup.lst", 0, L"", true},
      {L"/x setup.lst", 0, L"", true},
      {L" setup.lst", 0, L"", true},
      // A path in double quotes, in both forms; a lone or unbalanced quote stays as written.
      {L"\"C:\\My Programs\\setup.lst\"", kActionInstall, L"C:\\My Programs\\setup.lst", false},
      {L"\"C:\\Lists\\setup.lst\"", kActionInstall, L"C:\\Lists\\setup.lst", false},
      {L"/u \"C:\\My Programs\\Jotterwick\\setup.lst\"", kActionUninstall, L"C:\\My Programs\\Jotterwick\\setup.lst",
       false},
      {L"/U \"C:\\Jw\\setup.lst\"  ", kActionUninstall, L"C:\\Jw\\setup.lst", false},
      {L"/u \"C:\\half quoted.lst", kActionUninstall, L"\"C:\\half quoted.lst", false},
      {L"\"", kActionInstall, L"\"", false},
      {L"\"C:\\a b.lst\" extra", 0, L"", true},
  };
  for (const CommandCase& c : cases) {
    SCOPED_TRACE(c.arguments);
    CommandLine line = ParseCommandLine(c.arguments, appPath);
    EXPECT_EQ(line.action, c.action);
    EXPECT_EQ(line.settingsFile, c.settingsFile);
    EXPECT_EQ(line.syntaxError, c.syntaxError);
  }
}

TEST(ParseCommandLine, KeepsEveryCharacterOfThePath) {
  // Upper-case letters and characters beyond any ANSI code page pass
  // unchanged, so messages show the path as written and the list is found.
  CommandLine line = ParseCommandLine(L"/U C:\\Notizen \u2713 \u4e2d\u6587\\\u8868PRI\\Setup.Lst", L"");
  EXPECT_EQ(line.action, kActionUninstall);
  EXPECT_EQ(line.settingsFile, L"C:\\Notizen \u2713 \u4e2d\u6587\\\u8868PRI\\Setup.Lst");
}

}  // namespace
}  // namespace setup

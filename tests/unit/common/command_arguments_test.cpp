#include "common/text/command_arguments.h"

#include <gtest/gtest.h>

#include <utility>

namespace common {
namespace {

// What follows the program's name in a whole command line, as Windows starts
// the entry's command or a shortcut's.
TEST(ArgumentsOf, SkipsTheProgramsNameQuotedOrNot) {
  const std::pair<const wchar_t*, const wchar_t*> cases[] = {
      {L"\"C:\\windows\\kitwrght.exe\" /u C:\\Notizen \u2713\\setup.lst", L"/u C:\\Notizen \u2713\\setup.lst"},
      {L"Setup.exe", L""},
      {L"Setup.exe   D:\\a b.lst", L"D:\\a b.lst"},
      {L"Setup.exe\t/u x", L"/u x"},
      {L"\"C:\\kit dist\\Setup.exe\"", L""},
      {L"\"C:\\kit dist\\Setup.exe\"\"C:\\a.lst\"", L"\"C:\\a.lst\""},
      {L"\"unclosed quote", L""},
      {L"", L""},
      {L"  leading blanks", L"leading blanks"},
  };
  for (const auto& [commandLine, arguments] : cases) EXPECT_EQ(ArgumentsOf(commandLine), arguments);
}

}  // namespace
}  // namespace common

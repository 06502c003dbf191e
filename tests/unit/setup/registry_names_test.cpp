#include "setup/engine/registry_names.h"

#include <gtest/gtest.h>

#include <utility>

namespace setup {
namespace {

// The program's path quoted, as the system's list of programs expects; the
// settings file stays everything after the first blank of the arguments.
TEST(UninstallEntryTexts, KeyPathAndQuotedProgram) {
  EXPECT_EQ(UninstallKeyPath("Jotterwick"), "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Jotterwick");
  EXPECT_EQ(UninstallCommand(L"C:\\WINDOWS\\", L"C:\\Jotterwick\\", L"c:\\setup disk\\setup.lst"),
            L"\"C:\\WINDOWS\\kitwrght.exe\" /u C:\\Jotterwick\\setup.lst");
  EXPECT_EQ(UninstallCommand(L"C:\\windows\\", L"C:\\My Programs\\Jotterwick", L"setup.lst"),
            L"\"C:\\windows\\kitwrght.exe\" /u C:\\My Programs\\Jotterwick\\setup.lst");
  // The list copy lies in the program directory itself, however the list was named.
  EXPECT_EQ(UninstallCommand(L"C:\\windows\\", L"C:\\Jot\\", L"../lists/my.lst"),
            L"\"C:\\windows\\kitwrght.exe\" /u C:\\Jot\\my.lst");
  // Every character of the directory, so that the uninstall is started on the list it wrote.
  EXPECT_EQ(UninstallCommand(L"C:\\windows\\", L"C:\\Notizen \u2713 \u4e2d\u6587", L"D:\\kit\\setup.lst"),
            L"\"C:\\windows\\kitwrght.exe\" /u C:\\Notizen \u2713 \u4e2d\u6587\\setup.lst");
}

TEST(UninstallEntryTexts, InstallDateAndSize) {
  EXPECT_EQ(InstallDateText(2026, 12, 25), "20261225");
  EXPECT_EQ(InstallDateText(1999, 1, 2), "19990102");
  const std::pair<uint64_t, uint32_t> sizes[] = {
      {0, 0}, {1, 1}, {1023, 1}, {1024, 1}, {1025, 2}, {10 * 1024 * 1024, 10240}, {~uint64_t{0}, 0xFFFFFFFFu}};
  for (const auto& [bytes, kilobytes] : sizes) {
    SCOPED_TRACE(bytes);
    EXPECT_EQ(SizeInKilobytes(bytes), kilobytes);
  }
}

// The recorded file list: the program-directory entries in slot order, and
// a joined text that splits back into exactly those names, also when a
// double-byte character's second byte is "|" (cp932 0x81 0x7C).
TEST(RecordedFiles, ProgramDirectoryEntriesRoundTrip) {
  const std::vector<FileEntry> list = {{"slot0.exe", 1}, {"a.exe", 1},        {"sys.dll", 2},
                                       {"win.txt", 3},   {"Setup.exe", 4},    {"sub\\b.txt", 1},
                                       {"\x95\x5c\x81\x7c.txt", 1}, {"setup.lst", 1}};
  const std::vector<std::string> files = ProgramDirFiles(list);
  EXPECT_EQ(files, (std::vector<std::string>{"a.exe", "sub\\b.txt", "\x95\x5c\x81\x7c.txt", "setup.lst"}));
  const common::LeadBytes japanese = common::LeadBytes::OfCodePage(932);
  EXPECT_EQ(SplitFileNames(JoinFileNames(files), japanese), files);
  EXPECT_EQ(SplitFileNames("", japanese), std::vector<std::string>{});
  // Read byte by byte, the same text would split inside the character.
  EXPECT_NE(SplitFileNames(JoinFileNames(files), common::LeadBytes()), files);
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

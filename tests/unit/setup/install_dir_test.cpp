#include "setup/engine/install_dir.h"

#include <gtest/gtest.h>

#include "setup/engine/installer_state.h"

namespace setup {
namespace {

TEST(TypedDirectory, DropsTheBlanksAroundIt) {
  const std::pair<const wchar_t*, const wchar_t*> cases[] = {
      {L"C:\\Trail ", L"C:\\Trail"},         {L"  C:\\Lead", L"C:\\Lead"},
      {L"C:\\My Programs\\", L"C:\\My Programs\\"}, {L"C:\\Both  \\ ", L"C:\\Both  \\"},
      {L"   ", L""},                         {L"", L""},
      {L" C:\\Notizen \u2713 \u4e2d\u6587\\ ", L"C:\\Notizen \u2713 \u4e2d\u6587\\"},
      {L"C:\\\u3000", L"C:\\\u3000"},  // only the ASCII blank is dropped, as Windows drops it
  };
  for (const auto& [typed, used] : cases) EXPECT_EQ(TypedDirectory(typed), used);
}

TEST(DirectoryFits, EveryProgramFileTheShortcutAndTheTemporaryFilesWithinThePathLimit) {
  InstallerState state;
  state.FileList = {{"slot0 is never copied, so its name may be as long as it likes........................", 1},
                    {std::string(20, 'p'), 1},
                    {std::string(100, 's'), 2},  // the system directory's own length decides there
                    {"Setup.exe", 4},
                    {"setup.lst", 1}};
  // Counted in UTF-16 units: a character beyond the code page is one unit.
  auto directoryOf = [](size_t length) { return L"C:\\" + std::wstring(length - 5, L'd') + L"\u4e2d\\"; };
  // 259 characters is the longest path, with 8 for the temporary names
  // beside a replaced file; the directory itself at most 248.
  EXPECT_TRUE(DirectoryFits(state, directoryOf(231)));   // 231 + 20 + 8 = 259
  EXPECT_FALSE(DirectoryFits(state, directoryOf(232)));  // 232 + 20 + 8 = 260
  state.FileList[1].FileName = "a";
  state.FileList[4].FileName = "b";
  EXPECT_TRUE(DirectoryFits(state, directoryOf(248)));
  EXPECT_FALSE(DirectoryFits(state, directoryOf(249)));  // CreateDirectory's limit
  state.Shortcut = std::string(30, 'k');
  EXPECT_TRUE(DirectoryFits(state, directoryOf(229)));
  EXPECT_FALSE(DirectoryFits(state, directoryOf(230)));
}

}  // namespace
}  // namespace setup

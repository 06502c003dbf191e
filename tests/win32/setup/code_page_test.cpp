// The installer's character walk against Windows' own: the lead bytes it
// knows for each double-byte code page are the ones Windows reports, and it
// steps through text exactly as CharNextExA does. Paths resolve to the one
// full, long form, and a link below a directory is found.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "common/win32/wide.h"
#include "setup/engine/paths.h"
#include "setup/engine/resolved_paths.h"
#include "common/text/ansi_text.h"
#include "support/test_support.h"

namespace setup {
namespace {

using testing_support::TempDir;
using testing_support::WriteFileBytes;
using win32::Widen;

common::LeadBytes FromWindows(UINT codePage) {
  CPINFO info{};
  EXPECT_TRUE(GetCPInfo(codePage, &info)) << codePage;
  size_t ranges = 0;
  while (ranges < MAX_LEADBYTES / 2 && info.LeadByte[2 * ranges] != 0) ++ranges;
  return common::LeadBytes::FromRanges(info.LeadByte, ranges);
}

TEST(CodePages, LeadBytesAndStepsAsWindowsHasThem) {
  const char* const texts[] = {
      "C:\\\x95\x5c\\jotterwk.exe",      // 表: second byte "\"
      "C:\\\x83\x41\x83\x76\x83\x8a\\",  // アプリ: second bytes "A", "v"
      "a\x81\x7c|b",                     // −: second byte "|"
      "\xb1\xb2\x5c\x88\x9f\xe0\x40z",   // one-byte kana, then pairs
      "\xa4\x40\xa5\x5c\xb0\x7c",        // pairs in the Chinese and Korean pages
      "x\x81",                           // a lead byte at the end
  };
  for (UINT codePage : {932u, 936u, 949u, 950u}) {
    SCOPED_TRACE(codePage);
    const common::LeadBytes ours = common::LeadBytes::OfCodePage(codePage);
    const common::LeadBytes windows = FromWindows(codePage);
    for (unsigned byte = 0; byte < 256; ++byte) {
      EXPECT_EQ(ours(static_cast<unsigned char>(byte)), windows(static_cast<unsigned char>(byte))) << byte;
    }
    for (const char* text : texts) {
      SCOPED_TRACE(text);
      const std::string s = text;
      for (size_t at = 0; at < s.size();) {
        const size_t next = static_cast<size_t>(CharNextExA(static_cast<WORD>(codePage), s.c_str() + at, 0) - s.c_str());
        ASSERT_EQ(common::NextChar(s, at, ours), next) << "at " << at;
        at = next;
      }
    }
  }
}

TEST(CodePages, AnsiLeadBytesAreTheProcessCodePages) {
  const common::LeadBytes& ansi = common::AnsiLeadBytes();
  for (unsigned byte = 0; byte < 256; ++byte) {
    EXPECT_EQ(ansi(static_cast<unsigned char>(byte)), IsDBCSLeadByte(static_cast<BYTE>(byte)) != 0) << byte;
  }
}

TEST(ResolvedPaths, OneFullLongFormForEverySpelling) {
  TempDir tree;
  const std::string dir = tree / "Long directory name";
  ASSERT_TRUE(CreateDirectoryA(dir.c_str(), nullptr));
  WriteFileBytes(dir + "\\setup.lst", "x");
  const std::string list = dir + "\\setup.lst";
  char shortName[MAX_PATH] = {};
  ASSERT_GT(GetShortPathNameA(list.c_str(), shortName, MAX_PATH), 0u);
  char current[MAX_PATH] = {};
  GetCurrentDirectoryA(MAX_PATH, current);
  ASSERT_TRUE(SetCurrentDirectoryA(tree.path().c_str()));
  const std::string spellings[] = {
      list, shortName, "Long directory name\\setup.lst", tree / "Long directory name\\\\setup.lst",
      list + ".", tree / "Long directory name\\sub\\..\\SETUP.LST", tree.path() + "/Long directory name/setup.lst",
  };
  for (const std::string& spelling : spellings) {
    SCOPED_TRACE(spelling);
    EXPECT_TRUE(SamePath(Widen(spelling), Widen(list)));
  }
  EXPECT_EQ(FullLongPath(Widen(shortName)), Widen(list));
  EXPECT_EQ(FullLongPath(Widen(dir + "\\not yet\\x.txt")), Widen(dir + "\\not yet\\x.txt"));
  EXPECT_FALSE(SamePath(Widen(tree / "other\\setup.lst"), Widen(list)));
  EXPECT_FALSE(SamePath(Widen(dir), Widen(list)));
  SetCurrentDirectoryA(current);
}

// A junction or symbolic link below the directory, where the platform can make one.
TEST(ResolvedPaths, ALinkOnTheWayIsFound) {
  TempDir tree, outside;
  WriteFileBytes(outside / "victim.txt", "x");
  ASSERT_TRUE(CreateDirectoryA((tree / "real").c_str(), nullptr));
  WriteFileBytes(tree / "real\\a.txt", "x");
  EXPECT_FALSE(LinkBelow(Widen(tree.path()), L"real\\a.txt"));
  EXPECT_FALSE(LinkBelow(Widen(tree.path()), L"missing\\a.txt"));
  if (!CreateSymbolicLinkA((tree / "link").c_str(), outside.path().c_str(), SYMBOLIC_LINK_FLAG_DIRECTORY)) {
    GTEST_SKIP() << "no symbolic links here (error " << GetLastError() << ")";
  }
  const DWORD attributes = GetFileAttributesA((tree / "link").c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
    GTEST_SKIP() << "links here do not show as reparse points (attributes " << attributes << ")";
  }
  EXPECT_TRUE(LinkBelow(Widen(tree.path()), L"link\\victim.txt"));
  EXPECT_TRUE(LinkBelow(Widen(tree.path()), L"link"));
}

}  // namespace
}  // namespace setup

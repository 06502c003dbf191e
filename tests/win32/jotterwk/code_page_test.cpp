#include "jotterwk/store/code_page.h"

#include "common/win32/ansi.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace jotterwk_tests {
namespace {

using jotterwk::WindowsCodePage;

struct Conversion {
  UINT codePage;
  std::string bytes;
  std::wstring text;
};

// Both directions give each other back exactly.
TEST(WindowsCodePageTest, ConvertsBothWaysExactly) {
  const Conversion cases[] = {
      {1252, "", L""},
      {1252, "na\xEFve caf\xE9", L"na\u00efve caf\u00e9"},
      {1252, std::string("\x80\0\x9F", 3), std::wstring(L"\u20ac\0\u0178", 3)},
      {1252, "\x81\x8D\x8F\x90\x9D", L"\u0081\u008d\u008f\u0090\u009d"},  // unassigned bytes keep their values
      {932, "\x93\xFA\x96\x7B\x82\xA0\xB1", L"\u65e5\u672c\u3042\uff71"},
      {932, "\x81\x5C" "a\\", L"\u2015a\\"},  // a trail byte 0x5C is no backslash
      {CP_UTF8, "\xE2\x9C\x93", L"\u2713"},
  };
  for (const Conversion& c : cases) {
    WindowsCodePage codePage(c.codePage);
    EXPECT_EQ(codePage.ToWide(c.bytes), c.text) << c.codePage << " " << c.bytes;
    EXPECT_EQ(codePage.FromWide(c.text), c.bytes) << c.codePage << " " << c.bytes;
  }
}

// No best-fit stand-in ("A" for A-macron, "8" for infinity) and no "?".
TEST(WindowsCodePageTest, RefusesCharactersWithoutAnExactForm) {
  const std::pair<UINT, std::wstring> cases[] = {
      {1252, L"\u2713"},       {1252, L"\u0100"}, {1252, L"\u221e"}, {1252, L"a\u4e2d"},
      {1252, L"\U0001F600"},   {932, L"\u00e9"},  {932, L"\u0100"}, {CP_UTF8, L"a\xd800" L"b"},
  };
  for (const auto& [page, text] : cases) EXPECT_EQ(WindowsCodePage(page).FromWide(text), std::nullopt) << page;
}

TEST(WindowsCodePageTest, RefusesBytesWithoutACharacter) {
  const std::pair<UINT, std::string> cases[] = {
      {932, "\x93"},           // a lead byte alone
      {932, "a\x93"},
      {CP_UTF8, "\xC3"},
      {CP_UTF8, "\xC0\x80"},
  };
  for (const auto& [page, bytes] : cases) EXPECT_EQ(WindowsCodePage(page).ToWide(bytes), std::nullopt) << page;
}

// Two cp932 forms of one character: reading is exact, writing gives one form.
TEST(WindowsCodePageTest, DoubleByteDuplicatesReadAsTheirCharacter) {
  WindowsCodePage cp932(932);
  EXPECT_EQ(cp932.ToWide("\xED\x40"), L"\u7e8a");
  EXPECT_EQ(cp932.ToWide("\xFA\x5C"), L"\u7e8a");
}

// A path's directory is found by characters: the second byte of 表 (95 5C)
// and of ソ (83 5C) is no backslash.
TEST(AnsiPathsTest, TheDirectoryOfAPathEndsAtARealBackslash) {
  const struct {
    UINT codePage;
    const char* path;
    const char* directory;
  } cases[] = {
      {932, "C:\\\x83\x81\x83\x82\\\x95\x5c.txt", "C:\\\x83\x81\x83\x82"},  // C:\メモ\表.txt
      {932, "C:\\notes\\\x83\x5c\x83\x74\x83\x67.txt", "C:\\notes"},        // ソフト.txt
      {932, "\x95\x5c.txt", ""},
      {1252, "C:\\caf\xe9\\\x95\\n.txt", "C:\\caf\xe9\\\x95"},             // single bytes all
      {1252, "notes.txt", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(win32::DirectoryOf(c.path, common::LeadBytes::OfCodePage(c.codePage)), c.directory) << c.path;
}

TEST(AnsiPathsTest, PathsSpelledAlikeCaseAside) {
  EXPECT_TRUE(win32::SamePathText("C:\\Users\\Me", "c:\\users\\ME"));
  EXPECT_FALSE(win32::SamePathText("C:\\Users\\Me", "C:\\Users\\Me2"));
}

}  // namespace
}  // namespace jotterwk_tests

#include "jotterwk/store/command_line.h"

#include <gtest/gtest.h>

#include "code_page_tables.h"

namespace jotterwk {
namespace {

TEST(CommandLine, OnlyTheFirstWordNamesTheDataFile) {
  const struct {
    const char* arguments;
    const char* candidate;
    bool defaultFile;
    bool minimized;
  } cases[] = {
      {"", "", true, false},
      {"d:\\mypath\\myfile.txt /m", "d:\\mypath\\myfile.txt", false, true},
      {"/m d:\\x.txt", "/m", true, true},
      {"/n", "/n", true, false},
      {"/m", "/m", true, true},
      {"/M", "/M", false, false},
      {"/N", "/N", false, false},
      {"notes.txt", "notes.txt", false, false},
      {"\"c:\\my notes.txt\"", "\"c:\\my", false, false},
      {" leading", "", true, false},
      {"a.txt /n/m", "a.txt", false, true},
      {"x\ty.txt", "x\ty.txt", false, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CandidatePath(c.arguments), c.candidate) << c.arguments;
    EXPECT_EQ(MeansDefaultFile(CandidatePath(c.arguments)), c.defaultFile) << c.arguments;
    EXPECT_EQ(AsksStartMinimized(c.arguments), c.minimized) << c.arguments;
  }
}

TEST(CommandLine, NamesWithCharactersFilesCannotHoldAreRejected) {
  const testing::Cp1252 cp1252;
  const testing::Cp932 cp932;
  for (const char* good : {"notes.txt", "d:\\mypath\\myfile.txt", "..\\up.txt", "\\\\server\\share\\n.txt", "\xe9t\xe9.txt"})
    EXPECT_TRUE(IsUsablePath(good, cp1252)) << good;
  for (const char* bad : {"*.txt", "a?.txt", "a|b", "<x>", "\"quoted", "tab\there"})
    EXPECT_FALSE(IsUsablePath(bad, cp1252)) << bad;
  // In the Japanese code page "|" (7C) is the second byte of ポ (83 7C).
  EXPECT_TRUE(IsUsablePath("D:\\\x83\x7c.txt", cp932));
  EXPECT_FALSE(IsUsablePath("D:\\\x83\x7c|.txt", cp932));
  EXPECT_FALSE(IsUsablePath("D:\\\x83?.txt", cp932));  // no text: byte by byte
}

}  // namespace
}  // namespace jotterwk

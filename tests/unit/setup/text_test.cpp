/*
 * Checks the text functions that walk code-page bytes by whole characters, and the path helpers
 * that rest on the same rule. A LeadBytes table, made from a code page number or from ranges, says
 * which bytes take the next one with them; a default table knows none and gives the byte-wise
 * reading. Many rows are read both ways, to show where the two part. The walk has to start at a
 * character boundary, since a byte alone does not tell whether it is a first or a second half.
 */
#include "setup/engine/text.h"

#include <gtest/gtest.h>

#include "setup/engine/paths.h"

namespace setup {
namespace {

// cp932 bytes: 表 95 5C (second byte "\"), ソ 83 5C, ア 83 41 (second byte
// "A"), プ 83 76, リ 83 8A, − 81 7C (second byte "|"); ｱ B1 is a one-byte kana.
#define HYO "\x95\x5c"
// A separate literal also ends the hex escape: in HYO "a" the letter stays a character, while
// "\x5ca" would read it as one more hex digit.
#define SO "\x83\x5c"
#define APURI "\x83\x41\x83\x76\x83\x8a"
#define MINUS "\x81\x7c"

// In 932 the lead bytes are 81 to 9F and E0 to FC, with the one-byte kana between them; the other
// three run from 81 to FE. UTF-8 (65001) needs no table, because its multi-byte characters contain
// no ASCII bytes.
TEST(LeadBytes, DoubleByteCodePagesKnownOthersNone) {
  const LeadBytes japanese = LeadBytes::OfCodePage(932);
  EXPECT_TRUE(japanese(0x81) && japanese(0x9F) && japanese(0xE0) && japanese(0xFC));
  EXPECT_FALSE(japanese(0x80) || japanese(0xA0) || japanese(0xB1) || japanese(0xDF) || japanese(0xFD));
  for (unsigned codePage : {936u, 949u, 950u}) {
    const LeadBytes lead = LeadBytes::OfCodePage(codePage);
    EXPECT_TRUE(lead(0x81) && lead(0xFE)) << codePage;
    EXPECT_FALSE(lead(0x80) || lead(0xFF) || lead('\\')) << codePage;
  }
  for (unsigned codePage : {1252u, 1251u, 65001u, 0u}) {
    const LeadBytes lead = LeadBytes::OfCodePage(codePage);
    for (unsigned byte = 0; byte < 256; ++byte) EXPECT_FALSE(lead(static_cast<unsigned char>(byte))) << codePage;
  }
  const unsigned char ranges[] = {0x81, 0x82, 0xF0, 0xF0};
  // The 2 counts pairs of first and last byte, both included, not the four array elements. F0 to
  // F0 is a range of one byte.
  const LeadBytes fromRanges = LeadBytes::FromRanges(ranges, 2);
  EXPECT_TRUE(fromRanges(0x81) && fromRanges(0x82) && fromRanges(0xF0));
  EXPECT_FALSE(fromRanges(0x83) || fromRanges(0xEF) || fromRanges(0xF1));
}

// SO SO is 83 5C 83 5C: by characters there is no backslash in it, by bytes the last one is at 3.
// In "a|" MINUS "b" the real bar is at 1 and the false one at 3.
TEST(CharacterWalk, SeparatorsAndLettersOnlyAsWholeCharacters) {
  const LeadBytes japanese = LeadBytes::OfCodePage(932);
  struct Case {
    const char* text;
    const char* chars;
    size_t first, last;  // in cp932
    size_t lastByBytes;  // what a byte-wise search finds
  } cases[] = {
      {"C:\\" HYO, "\\", 2, 2, 4},
      {"C:\\" HYO "\\", "\\", 2, 5, 5},
      {SO SO, "\\", std::string::npos, std::string::npos, 3},
      {"a|" MINUS "b", "|", 1, 1, 3},
      {MINUS, "|", std::string::npos, std::string::npos, 1},
      {"\xb1\\", "\\", 1, 1, 1},  // a one-byte kana is no lead byte
      {"x\x95", "\\", std::string::npos, std::string::npos, std::string::npos},  // a lead byte at the end
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(FindFirstOf(c.text, c.chars, 0, japanese), c.first);
    EXPECT_EQ(FindLastOf(c.text, c.chars, japanese), c.last);
    EXPECT_EQ(FindLastOf(c.text, c.chars, LeadBytes()), c.lastByBytes);
  }
  EXPECT_EQ(NextChar(HYO "a", 0, japanese), 2u);
  EXPECT_EQ(NextChar(HYO "a", 2, japanese), 3u);
  // A lead byte at the end of the text counts as one step, so the walk never passes the end.
  EXPECT_EQ(NextChar("\x95", 0, japanese), 1u);
  EXPECT_EQ(FindFirstOf("\\" HYO "\\", "\\", 1, japanese), 3u);  // from inside: the next whole one
}

// The 41 in 83 41 looks like "A". Lowering it to 61 would make another character, so second bytes
// are copied as they are, and the comparison that ignores case treats the two as different.
TEST(LowerCase, TrailBytesKept) {
  const LeadBytes japanese = LeadBytes::OfCodePage(932);
  EXPECT_EQ(LowerCase("C:\\" APURI "\\SETUP.LST", japanese), "c:\\" APURI "\\setup.lst");
  EXPECT_EQ(LowerCase("\x83\x41", LeadBytes()), "\x83\x61");  // what byte-wise lowering did
  EXPECT_EQ(LowerCase("ABC\xc9", LeadBytes()), "abc\xc9");    // only ASCII letters
  EXPECT_TRUE(EqualIgnoringCase("Software\\" APURI, "SOFTWARE\\" APURI, japanese));
  EXPECT_FALSE(EqualIgnoringCase(APURI, "\x83\x61\x83\x76\x83\x8a", japanese));
}

// In "C:\" SO "\" HYO "jotterwk.exe" the dividing backslash is at index 5, after 83 5C. A search
// for the last 5C byte would stop at index 7, inside HYO, and cut that character in two.
TEST(PathHelpers, DoubleBytePaths) {
  const LeadBytes japanese = LeadBytes::OfCodePage(932);
  struct Case {
    const char* path;
    const char* withBackslash;
    const char* pathPart;
    const char* fileName;
  } cases[] = {
      {"C:\\" HYO, "C:\\" HYO "\\", "C:\\", HYO},
      {"C:\\" HYO "\\", "C:\\" HYO "\\", "C:\\" HYO "\\", ""},
      {"C:\\" SO "\\" HYO "jotterwk.exe", "C:\\" SO "\\" HYO "jotterwk.exe\\", "C:\\" SO "\\", HYO "jotterwk.exe"},
      {"C:\\" APURI "\\setup.lst", "C:\\" APURI "\\setup.lst\\", "C:\\" APURI "\\", "setup.lst"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(AddBackslash(c.path, japanese), c.withBackslash);
    EXPECT_EQ(GetPathPart(c.path, japanese), c.pathPart);
    EXPECT_EQ(GetFileName(c.path, japanese), c.fileName);
    EXPECT_EQ(ListFileName(c.path, japanese), c.fileName);
  }
  // Byte by byte, "C:\表" already seemed to end in a backslash.
  EXPECT_EQ(AddBackslash("C:\\" HYO, LeadBytes()), "C:\\" HYO);
  // A lead byte without its second byte would swallow the backslash.
  EXPECT_EQ(AddBackslash("C:\\x\x81", japanese), "C:\\x\\");
  EXPECT_EQ(AddBackslash("C:\\" HYO "\x81", japanese), "C:\\" HYO "\\");
  EXPECT_TRUE(EndsInLoneLeadByte(HYO "\x81", japanese));
  EXPECT_FALSE(EndsInLoneLeadByte(HYO, japanese));
  // The last byte has a lead value and yet completes a pair, so looking at the end alone cannot
  // answer this; the characters have to be counted off from the start.
  EXPECT_FALSE(EndsInLoneLeadByte("\x81\x81\x81\x81", japanese));  // two whole characters

  EXPECT_TRUE(StaysInside(HYO "\\" SO ".txt", japanese));
  EXPECT_FALSE(StaysInside(HYO "\\..\\x", japanese));
  EXPECT_FALSE(NamesDevice(SO, japanese));
}

// A device name counts in any part of the path, so "nul\a.txt" is one as well as "sub\nul". As an
// extension it does not: "a.con" is compared as "a".
TEST(PathHelpers, DeviceNamesAndPathCharacters) {
  struct Case {
    const char* name;
    bool device;
  } cases[] = {
      {"CON", true},      {"con", true},          {"nul.txt", true},   {"Aux.tar.gz", true}, {"PRN ", true},
      {"Con .log", true}, {"COM1", true},         {"lpt9.dat", true},  {"sub\\nul", true},   {"nul\\a.txt", true},
      {"COM0", false},    {"COM10", false},       {"LPT", false},      {"console", false},   {"nul_", false},
      {"a.con", false},   {"readme.txt", false},  {"", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(NamesDevice(c.name, LeadBytes()), c.device);
  }
  const LeadBytes japanese = LeadBytes::OfCodePage(932);
  for (const char* bad : {"Acme\\Notes", "a/b", "c:", "x*", "why?", "\"q\"", "<", ">", "a|b", "tab\there"}) {
    EXPECT_TRUE(HasPathCharacters(bad, japanese)) << bad;
  }
  // HYO, SO and MINUS would each be refused if their second bytes, 5C and 7C, were read as
  // characters of their own.
  for (const char* good : {"Jotterwick", "Jotter Wick 2.0", HYO APURI, SO, MINUS}) {
    EXPECT_FALSE(HasPathCharacters(good, japanese)) << good;
  }
  EXPECT_TRUE(HasPathCharacters(HYO, LeadBytes()));  // byte-wise it looked like a path
}

}  // namespace
}  // namespace setup

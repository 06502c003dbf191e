#include "common/text/ansi_text.h"

#include <gtest/gtest.h>

namespace common {
namespace {

// cp932 bytes: 表 95 5C (second byte "\"), ソ 83 5C, ア 83 41 (second byte
// "A"), プ 83 76, リ 83 8A, − 81 7C (second byte "|"); ｱ B1 is a one-byte kana.
#define HYO "\x95\x5c"
#define SO "\x83\x5c"
#define APURI "\x83\x41\x83\x76\x83\x8a"
#define MINUS "\x81\x7c"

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
  const LeadBytes fromRanges = LeadBytes::FromRanges(ranges, 2);
  EXPECT_TRUE(fromRanges(0x81) && fromRanges(0x82) && fromRanges(0xF0));
  EXPECT_FALSE(fromRanges(0x83) || fromRanges(0xEF) || fromRanges(0xF1));
}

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
  EXPECT_EQ(NextChar("\x95", 0, japanese), 1u);
  EXPECT_EQ(FindFirstOf("\\" HYO "\\", "\\", 1, japanese), 3u);  // from inside: the next whole one
  EXPECT_TRUE(EndsInLoneLeadByte(HYO "\x81", japanese));
  EXPECT_FALSE(EndsInLoneLeadByte(HYO, japanese));
  EXPECT_FALSE(EndsInLoneLeadByte("\x81\x81\x81\x81", japanese));  // two whole characters
}

TEST(LowerCase, TrailBytesKept) {
  const LeadBytes japanese = LeadBytes::OfCodePage(932);
  EXPECT_EQ(LowerCase("C:\\" APURI "\\SETUP.LST", japanese), "c:\\" APURI "\\setup.lst");
  EXPECT_EQ(LowerCase("\x83\x41", LeadBytes()), "\x83\x61");  // what byte-wise lowering did
  EXPECT_EQ(LowerCase("ABC\xc9", LeadBytes()), "abc\xc9");    // only ASCII letters
  EXPECT_TRUE(EqualIgnoringCase("Software\\" APURI, "SOFTWARE\\" APURI, japanese));
  EXPECT_FALSE(EqualIgnoringCase(APURI, "\x83\x61\x83\x76\x83\x8a", japanese));
}

}  // namespace
}  // namespace common

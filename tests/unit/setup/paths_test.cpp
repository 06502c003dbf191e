/*
 * Checks the helpers that split, join and judge paths, both as code-page bytes and as wide text.
 * The byte forms can take a LeadBytes table, which tells them which bytes begin a two-byte
 * character, so that a second byte equal to a backslash or a bar is not taken for one. The
 * splitting helpers are held to one invariant: path part plus file name gives the path back.
 * StaysInside, NamesDevice and HasPathCharacters judge names before they are used as files,
 * directories or keys.
 */
#include "setup/engine/paths.h"

#include <gtest/gtest.h>

#include <utility>

#include "common/text/ansi_text.h"

// cp932 bytes: 表 95 5C (second byte "\"), ソ 83 5C, アプリ 83 41 83 76 83 8A,
// − 81 7C (second byte "|").
#define HYO "\x95\x5c"
// Macros and not constants, so that the compiler can join them with the neighbouring literals into
// one path.
#define SO "\x83\x5c"
#define APURI "\x83\x41\x83\x76\x83\x8a"
#define MINUS "\x81\x7c"

namespace setup {
namespace {

struct PathCase {
  const char* path;
  const char* withBackslash;
  const char* pathPart;
  const char* fileName;
};

// Only the backslash divides here: "a/b\c" splits into "a/b\" and "c". An empty path still gets a
// backslash, which turns it into the root of the current drive.
TEST(PathHelpers, SplitAndJoinBackslashPaths) {
  const PathCase cases[] = {
      {"", "\\", "", ""},
      {"\\", "\\", "\\", ""},
      {"C:\\Jotterwick", "C:\\Jotterwick\\", "C:\\", "Jotterwick"},
      {"C:\\Jotterwick\\", "C:\\Jotterwick\\", "C:\\Jotterwick\\", ""},
      {"setup.lst", "setup.lst\\", "", "setup.lst"},
      {"c:\\my programs\\jotterwick\\setup.lst", "c:\\my programs\\jotterwick\\setup.lst\\",
       "c:\\my programs\\jotterwick\\", "setup.lst"},
      {"a/b\\c", "a/b\\c\\", "a/b\\", "c"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(AddBackslash(c.path), c.withBackslash);
    EXPECT_EQ(GetPathPart(c.path), c.pathPart);
    EXPECT_EQ(GetFileName(c.path), c.fileName);
    // Nothing may be lost or doubled at the split, also when one of the halves is empty.
    EXPECT_EQ(GetPathPart(c.path) + GetFileName(c.path), c.path);
  }
}

// The settings file's own name, which joins the program directory: whatever
// separator or drive the path on the command line used, only its last part.
TEST(ListFileName, LastPartAfterAnySeparatorOrDrive) {
  const std::pair<const char*, const char*> cases[] = {
      {"c:\\setup disk\\setup.lst", "setup.lst"}, {"setup.lst", "setup.lst"},  {"../lists/my.lst", "my.lst"},
      {"c:\\kit/..\\x/setup.lst", "setup.lst"},   {"c:setup.lst", "setup.lst"}, {"d:", ""},
  };
  for (const auto& [path, name] : cases) {
    SCOPED_TRACE(path);
    EXPECT_EQ(ListFileName(path), name);
    // For "d:" the name is empty, and an empty name counts as inside, so a caller that needs a
    // name has to test for that separately.
    EXPECT_TRUE(StaysInside(ListFileName(path)));
  }
}

// The wide forms: a directory of any characters splits and joins the same way.
TEST(PathHelpers, WidePathsSplitAndJoinAtEveryBackslash) {
  struct WideCase {
    const wchar_t* path;
    const wchar_t* withBackslash;
    const wchar_t* pathPart;
    const wchar_t* fileName;
    const wchar_t* listFileName;
  } cases[] = {
      {L"", L"\\", L"", L"", L""},
      {L"C:\\Notizen \u2713 \u4e2d\u6587", L"C:\\Notizen \u2713 \u4e2d\u6587\\", L"C:\\", L"Notizen \u2713 \u4e2d\u6587",
       L"Notizen \u2713 \u4e2d\u6587"},
      {L"C:\\Notizen \u2713\\setup.lst", L"C:\\Notizen \u2713\\setup.lst\\", L"C:\\Notizen \u2713\\", L"setup.lst",
       L"setup.lst"},
      // U+5C5C and U+815C hold the byte of "\\" but are no backslash.
      {L"C:\\\u5c5c\u815c", L"C:\\\u5c5c\u815c\\", L"C:\\", L"\u5c5c\u815c", L"\u5c5c\u815c"},
      {L"a/b\\c", L"a/b\\c\\", L"a/b\\", L"c", L"c"},
      {L"d:\u00e9t\u00e9.lst", L"d:\u00e9t\u00e9.lst\\", L"", L"d:\u00e9t\u00e9.lst", L"\u00e9t\u00e9.lst"},
  };
  for (const WideCase& c : cases) {
    SCOPED_TRACE(c.path);
    const std::wstring path = c.path;
    EXPECT_EQ(AddBackslash(path), c.withBackslash);
    EXPECT_EQ(GetPathPart(path), c.pathPart);
    EXPECT_EQ(GetFileName(path), c.fileName);
    EXPECT_EQ(GetPathPart(path) + GetFileName(path), path);
    EXPECT_EQ(ListFileName(path), c.listFileName);
  }
}

// Refused are a leading separator, a colon anywhere, and a part made up of dots and blanks other
// than a single dot, because Windows drops trailing dots and blanks from a name. The path is not
// resolved first: "a\..\b" would end up inside and is refused all the same. "..name.txt" passes
// because its dots are only the beginning of a longer name.
TEST(StaysInside, RelativeNamesWithoutWayOut) {
  struct Case {
    const char* path;
    bool inside;
  } cases[] = {
      {"", true},           {"jotterwk.exe", true},  {"sub\\a.txt", true},       {".\\a.txt", true},
      {"..name.txt", true}, {"a..b\\c", true},       {"..", false},              {"..\\a", false},
      {"a\\..\\b", false},  {"a/../b", false},       {"a\\..", false},           {". .\\a", false},
      {"...\\a", false},    {"\\a", false},          {"/a", false},              {"\\\\server\\share", false},
      {"C:\\a", false},     {"c:a", false},          {"a.txt:stream", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(StaysInside(c.path), c.inside);
  }
}

// "C:\" HYO is the bytes 43 3A 5C 95 5C. The last 5C belongs to 95, so AddBackslash has to append
// one and the split falls after the third byte.
TEST(PathHelpers, DoubleBytePaths) {
  const common::LeadBytes japanese = common::LeadBytes::OfCodePage(932);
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
  EXPECT_EQ(AddBackslash("C:\\" HYO, common::LeadBytes()), "C:\\" HYO);
  // A lead byte without its second byte would swallow the backslash.
  EXPECT_EQ(AddBackslash("C:\\x\x81", japanese), "C:\\x\\");
  // 95 5C is taken as a pair first, which leaves 81 alone at the end. It is dropped, and as the 5C
  // before it is no separator, a backslash is added.
  EXPECT_EQ(AddBackslash("C:\\" HYO "\x81", japanese), "C:\\" HYO "\\");

  // The second bytes neither divide a name nor hide a real "..": the first path has two harmless
  // parts, the next one a way out in its middle.
  EXPECT_TRUE(StaysInside(HYO "\\" SO ".txt", japanese));
  EXPECT_FALSE(StaysInside(HYO "\\..\\x", japanese));
  EXPECT_FALSE(NamesDevice(SO, japanese));
}

// Windows reserves these names in any directory, in any case and with any extension. So each part
// of a path is cut at its first dot, freed of trailing blanks and then compared: "Con .log"
// becomes "Con". COM and LPT need exactly one digit from 1 to 9, which lets "COM0", "COM10" and
// "LPT" through.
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
    EXPECT_EQ(NamesDevice(c.name, common::LeadBytes()), c.device);
  }
  const common::LeadBytes japanese = common::LeadBytes::OfCodePage(932);
  // The tab stands for the control characters, which Windows does not allow in file names either.
  for (const char* bad : {"Acme\\Notes", "a/b", "c:", "x*", "why?", "\"q\"", "<", ">", "a|b", "tab\there"}) {
    EXPECT_TRUE(HasPathCharacters(bad, japanese)) << bad;
  }
  // The double-byte names hold the bytes 5C and 7C, but only as second bytes.
  for (const char* good : {"Jotterwick", "Jotter Wick 2.0", HYO APURI, SO, MINUS}) {
    EXPECT_FALSE(HasPathCharacters(good, japanese)) << good;
  }
  EXPECT_TRUE(HasPathCharacters(HYO, common::LeadBytes()));  // byte-wise it looked like a path
}

}  // namespace
}  // namespace setup

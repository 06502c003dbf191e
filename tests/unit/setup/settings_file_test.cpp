/*
 * Checks ParseSettingsText, which reads the lines of a setup list into an InstallerState and
 * answers whether the list can be used. Lines are taken in order: numfiles lays out the slots,
 * later file lines fill them by number, and a repeated key replaces the earlier value. A list is
 * refused if the program name, the program directory or numfiles is missing, or if a name could
 * lead outside its directory or to a device. Most tests put kHead before the lines they are about,
 * so that the required names are present.
 */
#include "setup/engine/settings_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "setup/engine/installer_state.h"

namespace setup {
namespace {

// Ends in a line break so that a test can append its lines directly. The values are valid, which
// leaves the appended lines as the reason for a refusal.
const std::string kHead = "programname=Jotterwick\r\nprogramdir=C:\\Jotterwick\\\r\n";

// The two fields of a FileEntry that the tests look at, with the comparison and the printing that
// EXPECT_EQ uses.
struct Slot {
  std::string fileName;
  int destType;
};

// The position in the result is the slot number, so slot 0 is kept even when no line filled it.
std::vector<Slot> Slots(const InstallerState& state) {
  std::vector<Slot> slots;
  for (const FileEntry& entry : state.FileList) slots.push_back({entry.FileName, entry.DestType});
  return slots;
}

// Comparing two vectors of Slot looks this up through the namespace of Slot, so it has to stay
// beside the type.
bool operator==(const Slot& a, const Slot& b) { return a.fileName == b.fileName && a.destType == b.destType; }

// GoogleTest finds this by its name and argument type, and a failed comparison then shows
// {a.exe|1} instead of raw bytes.
void PrintTo(const Slot& slot, std::ostream* out) { *out << "{" << slot.fileName << "|" << slot.destType << "}"; }

struct ListCase {
  const char* name;
  std::string text;
  bool ok;
  std::vector<Slot> slots;  // checked when ok
};

// numfiles=N makes slots 0 to N, so 3 gives four of them, and a file line needs a number in that
// range and a bar. 65537 is refused and not cut to 16 bits, where it would turn into a valid 1.
// Numbers are rounded: 1.6 makes slots 0 to 2, and file1.5 fills slot 2. A number that cannot be
// read counts as 0, which is why "files=z|2" lands in slot 0. The type is the one character after
// the bar, 0 if it is no digit.
TEST(ParseSettingsText, FileLinesAndSlots) {
  const ListCase cases[] = {
      {"numfiles=0 alone is a valid list", kHead + "numfiles=0\r\n", true, {{"", 0}}},
      {"the example list",
       kHead + "numfiles=3\r\nfile1=jotterwk.exe|1\r\nfile2=jotterwk.hlp|1\r\nfile3=MSGHOO32.OCX|2\r\n",
       true,
       {{"", 0}, {"jotterwk.exe", 1}, {"jotterwk.hlp", 1}, {"MSGHOO32.OCX", 2}}},
      {"slot order is by number, not by line", kHead + "numfiles=2\r\nfile2=b.txt|3\r\nfile1=a.txt|1\r\n", true,
       {{"", 0}, {"a.txt", 1}, {"b.txt", 3}}},
      {"file line before numfiles", kHead + "file1=a.exe|1\r\nnumfiles=1\r\n", false, {}},
      {"K greater than N", kHead + "numfiles=1\r\nfile2=a.exe|1\r\n", false, {}},
      {"negative K", kHead + "numfiles=1\r\nfile-1=a.exe|1\r\n", false, {}},
      {"K beyond 16 bits", kHead + "numfiles=1\r\nfile65537=a.exe|1\r\n", false, {}},
      {"no bar", kHead + "numfiles=2\r\nfile2=readme.txt\r\n", false, {}},
      {"file0 is accepted", kHead + "numfiles=0\r\nfile0=x.dll|2\r\n", true, {{"x.dll", 2}}},
      {"only the first character after the bar", kHead + "numfiles=1\r\nfile1=a.exe|12\r\n", true,
       {{"", 0}, {"a.exe", 1}}},
      {"nothing after the bar", kHead + "numfiles=1\r\nfile1=a.exe|\r\n", true, {{"", 0}, {"a.exe", 0}}},
      {"a letter after the bar", kHead + "numfiles=1\r\nfile1=a.exe|x\r\n", true, {{"", 0}, {"a.exe", 0}}},
      {"the name ends at the first bar", kHead + "numfiles=1\r\nfile1=a b=c|2|3\r\n", true,
       {{"", 0}, {"a b=c", 2}}},
      {"a second numfiles discards earlier file lines",
       kHead + "numfiles=2\r\nfile1=a.exe|1\r\nfile2=b.exe|1\r\nnumfiles=1\r\nfile1=c.exe|3\r\n", true,
       {{"", 0}, {"c.exe", 3}}},
      {"an unfilled slot stays empty", kHead + "numfiles=3\r\nfile1=a|1\r\nfile2=b|1\r\n", true,
       {{"", 0}, {"a", 1}, {"b", 1}, {"", 0}}},
      {"key case and slot forms", kHead + "NumFiles=12\r\nFILE12=l.txt|1\r\nfile 3=c.txt|1\r\nfiles=z|2\r\n",
       true,
       {{"z", 2}, {"", 0}, {"", 0}, {"c.txt", 1}, {"", 0}, {"", 0}, {"", 0}, {"", 0}, {"", 0}, {"", 0}, {"", 0},
        {"", 0}, {"l.txt", 1}}},
      {"numbers: blanks skipped, rounded", kHead + "numfiles=  1.6\r\nfile1.5=b|1\r\n", true,
       {{"", 0}, {"", 0}, {"b", 1}}},
      {"numfiles with no number is 0", kHead + "numfiles=many\r\nfile0=a|1\r\n", true, {{"a", 1}}},
      {"negative numfiles", kHead + "numfiles=-1\r\n", false, {}},
      {"numfiles too large", kHead + "numfiles=99999999999\r\n", false, {}},
      {"no numfiles at all", kHead, false, {}},
      {"lines ending in a lone LF, last line unended", kHead + "numfiles=1\nfile1=a.exe|1", true,
       {{"", 0}, {"a.exe", 1}}},
  };
  for (const ListCase& c : cases) {
    SCOPED_TRACE(c.name);
    InstallerState state;
    ASSERT_EQ(ParseSettingsText(c.text, state), c.ok);
    // What a refused list leaves in the state is not pinned down, so the slots are compared only
    // after success.
    if (c.ok) {
      EXPECT_EQ(Slots(state), c.slots);
    }
  }
}

// Keys match in any case and end at the first "=", so the program name may hold another one. Lines
// without "=", empty lines and unknown keys are passed over without failing the list.
TEST(ParseSettingsText, TextKeys) {
  InstallerState state;
  ASSERT_TRUE(ParseSettingsText("ProgramName=First\r\n"
                                "junk line without equals\r\n"
                                "\r\n"
                                "unknown=value\r\n"
                                "programname=Jotter wick = two\r\n"
                                "programdir=C:\\My Programs\\Jotterwick\\\r\n"
                                "REGPARENT=Software\\Jotterwick Tests\\\r\n"
                                "regkey=Jotterwick\r\n"
                                "regsubkeys=Settings, Tips\r\n"
                                "shortcut=bin\\jotterwk.exe\r\n"
                                "numfiles=0\r\n",
                                state));
  EXPECT_EQ(state.ProgramName, "Jotter wick = two");  // the later line wins; the value is kept exactly
  EXPECT_EQ(state.ListedProgramDir, "C:\\My Programs\\Jotterwick\\");
  EXPECT_EQ(state.RegParent, "Software\\Jotterwick Tests\\");
  EXPECT_EQ(state.RegKey, "Jotterwick");
  EXPECT_EQ(state.RegSubKeys, "Settings, Tips");
  EXPECT_EQ(state.Shortcut, "bin\\jotterwk.exe");
}

// In the refused rows the stray bytes become part of the key. The key is then unknown and skipped
// like any other, and the list fails because no program name was read.
TEST(ParseSettingsText, SkipsAUtf8ByteOrderMarkBeforeTheFirstKey) {
  struct Case {
    std::string text;
    bool ok;
    const char* programName;
  } cases[] = {
      {"\xEF\xBB\xBFprogramname=Marked\r\nprogramdir=C:\\J\\\r\nnumfiles=0\r\n", true, "Marked"},
      // Only at the very start: a mark before a later line is part of its key.
      {"programdir=C:\\J\\\r\n\xEF\xBB\xBFprogramname=X\r\nnumfiles=0\r\n", false, ""},
      // Only the mark: the bytes of a name that merely begins the same way stay.
      {"\xEF\xBBprogramname=X\r\nprogramdir=C:\\J\\\r\nnumfiles=0\r\n", false, ""},
      {"\xEF\xBB\xBF\xEF\xBB\xBFprogramname=X\r\nprogramdir=C:\\J\\\r\nnumfiles=0\r\n", false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    InstallerState state;
    EXPECT_EQ(ParseSettingsText(c.text, state), c.ok);
    if (c.ok) {
      EXPECT_EQ(state.ProgramName, c.programName);
    }
  }
}

// A name that is absent and one that is empty are refused alike. The first row shows that blanks
// around a key are not trimmed: "programname " is another key.
TEST(ParseSettingsText, RequiredNamesMustBeNonEmpty) {
  const char* const texts[] = {
      "programname = X\r\nprogramdir=C:\\J\\\r\nnumfiles=0\r\n",  // a key with a blank is not programname
      "programname=X\r\nnumfiles=0\r\n",
      "programname=\r\nprogramdir=C:\\J\\\r\nnumfiles=0\r\n",
      "programname=X\r\nprogramdir=\r\nnumfiles=0\r\n",
  };
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    InstallerState state;
    EXPECT_FALSE(ParseSettingsText(text, state));
  }
}

// numfiles=1 without a file line would be accepted with an empty slot, so each refusal here comes
// from the line under test, also for the shortcut lines.
TEST(ParseSettingsText, RefusesNamesThatLeadOutOfTheirDirectory) {
  const char* const lines[] = {
      "file1=C:\\Windows\\win.ini|1",  "file1=c:win.ini|1",      "file1=\\Windows\\win.ini|1",
      "file1=\\\\server\\share\\x|1", "file1=/etc/passwd|1",     "file1=..\\x.dll|1",
      "file1=sub\\..\\..\\x.dll|1",   "file1=sub/../x.dll|1",    "file1=.. \\x.dll|1",
      "file1=sub\\...\\x|1",          "file1=x.txt:stream|1",    "shortcut=..\\other.exe",
      "shortcut=C:\\Windows\\notepad.exe",
  };
  for (const char* line : lines) {
    SCOPED_TRACE(line);
    InstallerState state;
    EXPECT_FALSE(ParseSettingsText(kHead + "numfiles=1\r\n" + line + "\r\n", state));
  }
  // The counterpart: a subdirectory, a name that begins with two dots and a leading ".\" stay
  // usable.
  InstallerState state;
  EXPECT_TRUE(ParseSettingsText(kHead + "numfiles=2\r\nfile1=sub\\..name.txt|1\r\nfile2=.\\a.txt|1\r\n", state));
}

// Names that Windows would read as something other than a file in the
// program directory, or a program name that cannot name one key and one
// shortcut: the list is refused when it is read.
TEST(ParseSettingsText, RefusesDevicesNulBytesAndProgramNamesWithPaths) {
  // A std::string made with a length keeps what follows a NUL byte: "programname=X", the NUL and
  // "Y" come to 15 characters. Made from the literal alone it would end at "X", a valid name. The
  // programname lines come after the one in kHead and replace it, so the earlier good name cannot
  // hide them.
  const std::string lines[] = {
      "file1=nul|1",          "file1=CON.txt|1",        "file1=sub\\aux.dll|2", "file1=com3.ocx|2",
      "file1=LPT1 .log|1",    "shortcut=prn.exe",       "programname=Acme\\Notes", "programname=Acme/Notes",
      "programname=A:B",      "programname=NUL",        "programname=a|b",
      std::string("file1=a.txt\0.exe|1", 15),          std::string("programname=X\0Y", 15),
  };
  for (const std::string& line : lines) {
    SCOPED_TRACE(line);
    InstallerState state;
    EXPECT_FALSE(ParseSettingsText(kHead + "numfiles=1\r\n" + line + "\r\n", state));
  }
  // Reserved names are compared whole, so one that merely begins with "con" or "nul" is a normal
  // file.
  InstallerState state;
  EXPECT_TRUE(ParseSettingsText(kHead + "numfiles=2\r\nfile1=console.txt|1\r\nfile2=nul_.txt|1\r\n", state));
}

// cp932: the second byte of − (81 7C) is "|", of 表 (95 5C) "\\", of ア (83 41)
// "A": the file line splits at the real bar, and the key is lowered by
// characters.
TEST(ParseSettingsText, DoubleByteNames) {
  // In "a", 81 7C, ".txt|1" the first 7C is the second half of a character, so the name runs on to
  // the bar before the 1.
  const common::LeadBytes japanese = common::LeadBytes::OfCodePage(932);
  InstallerState state;
  ASSERT_TRUE(ParseSettingsText("programname=\x95\x5c\r\nprogramdir=C:\\\x95\x5c\r\nnumfiles=1\r\n"
                                "file1=a\x81\x7c.txt|1\r\n",
                                state, japanese));
  EXPECT_EQ(state.ProgramName, "\x95\x5c");
  // numfiles=1 makes two slots. The check ends the test on failure, because slot 1 is read next.
  ASSERT_EQ(state.FileList.size(), 2u);
  EXPECT_EQ(state.FileList[1].FileName, "a\x81\x7c.txt");
  EXPECT_EQ(state.FileList[1].DestType, 1);
  // Read byte by byte, the bar inside the character would end the name.
  InstallerState bytewise;
  // The names in the head are plain ASCII here: read byte by byte, 95 5C would hold a backslash,
  // and the list would be refused for its program name before the file name could be looked at.
  ASSERT_TRUE(ParseSettingsText("programname=X\r\nprogramdir=C:\\X\r\nnumfiles=1\r\nfile1=a\x81\x7c.txt|1\r\n",
                                bytewise, common::LeadBytes()));
  EXPECT_EQ(bytewise.FileList[1].FileName, "a\x81");
}

}  // namespace
}  // namespace setup

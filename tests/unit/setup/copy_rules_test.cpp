/*
 * Decision tables for copying a file during setup: whether the source is newer, where a type code
 * sends a file, and whether a path counts as registering itself. Those functions get plain values
 * and answer at once, so the rows do not depend on each other. ProgressShare is different: it
 * carries its position from one Advance call to the next, so the calls run in file order and the
 * last one has to land on the end of the bar.
 */
#include "setup/engine/copy_rules.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace setup {
namespace {

FileVersion V(uint16_t a, uint16_t b, uint16_t c, uint16_t d) { return FileVersion{true, {a, b, c, d}}; }
const FileVersion kNone{};

struct NewerCase {
  const char* name;
  FileVersion source, dest;
  std::optional<int64_t> sourceTime, destTime;
  Newer answer;
};

TEST(DecideNewer, DecisionTable) {
  const std::optional<int64_t> t1 = 1000, t2 = 2000, missing;
  const NewerCase cases[] = {
      {"versions equal", V(1, 2, 3, 4), V(1, 2, 3, 4), t2, t1, Newer::NotNewer},
      {"first part greater", V(2, 0, 0, 0), V(1, 9, 9, 9), t1, t2, Newer::Newer},
      {"second part greater", V(1, 3, 0, 0), V(1, 2, 9, 9), t1, t2, Newer::Newer},
      {"third part greater", V(1, 2, 4, 0), V(1, 2, 3, 9), t1, t2, Newer::Newer},
      {"fourth part greater", V(1, 2, 3, 5), V(1, 2, 3, 4), t1, t2, Newer::Newer},
      {"first part smaller", V(1, 9, 9, 9), V(2, 0, 0, 0), t2, t1, Newer::NotNewer},
      {"fourth part smaller", V(1, 2, 3, 4), V(1, 2, 3, 5), t2, t1, Newer::NotNewer},
      {"parts of 32768 and above are large", V(1, 0x8000, 0, 0), V(1, 0x7FFF, 0, 0), t1, t1, Newer::Newer},
      {"source without version, later time", kNone, V(9, 0, 0, 0), t2, t1, Newer::Newer},
      {"destination without version, earlier source", V(9, 0, 0, 0), kNone, t1, t2, Newer::NotNewer},
      {"neither has a version, times equal", kNone, kNone, t1, t1, Newer::NotNewer},
      {"neither has a version, source later", kNone, kNone, t2, t1, Newer::Newer},
      {"neither has a version, source earlier", kNone, kNone, t1, t2, Newer::NotNewer},
      {"destination missing", V(1, 0, 0, 0), kNone, t1, missing, Newer::Undecided},
      {"destination missing, no versions", kNone, kNone, t1, missing, Newer::Undecided},
      {"source time unreadable", kNone, kNone, missing, t1, Newer::Undecided},
  };
  for (const NewerCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(DecideNewer(c.source, c.dest, c.sourceTime, c.destTime), c.answer);
  }
}

// Type 4 ignores the listed name and always yields kitwrght.exe in the third directory. Codes
// outside 1 to 4 give no destination.
TEST(DestinationFor, ByTypeCode) {
  const InstallDirectories dirs{L"C:\\Notizen \u2713 \u4e2d\u6587\\", L"C:\\windows\\system32\\", L"C:\\windows\\"};
  struct Case {
    int16_t type;
    const wchar_t* name;
    std::optional<std::wstring> dest;
  } cases[] = {
      {1, L"sub\\a.txt", L"C:\\Notizen \u2713 \u4e2d\u6587\\sub\\a.txt"},
      {2, L"MSGHOO32.OCX", L"C:\\windows\\system32\\MSGHOO32.OCX"},
      {3, L"a.ini", L"C:\\windows\\a.ini"},
      {4, L"Setup.exe", L"C:\\windows\\kitwrght.exe"},
      {0, L"a", std::nullopt},
      {5, L"a", std::nullopt},
      {-1, L"a", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    EXPECT_EQ(DestinationFor(c.type, c.name, dirs), c.dest);
  }
}

// With an empty directory the result would be a bare "a.dll", which Windows resolves against the
// current directory, so the call throws. Type 1 still works here, because only the directory a
// type needs is looked at.
TEST(DestinationFor, UnknownDirectoryIsAFailureNotARelativePath) {
  const InstallDirectories dirs{L"C:\\Prog\\", L"", L""};
  EXPECT_THROW(DestinationFor(2, L"a.dll", dirs), std::runtime_error);
  EXPECT_THROW(DestinationFor(4, L"Setup.exe", dirs), std::runtime_error);
  EXPECT_EQ(DestinationFor(1, L"a.dll", dirs), L"C:\\Prog\\a.dll");
}

// The last three characters are compared with case and without a dot, so "NODLL" and a bare "DLL"
// count, while "LL" is too short.
TEST(RegistersItself, UpperCaseEndingOnly) {
  struct Case {
    const wchar_t* path;
    bool registers;
  } cases[] = {
      {L"C:\\windows\\system32\\MSGHOO32.OCX", true}, {L"C:\\P\\LIB.DLL", true}, {L"C:\\P\\x.dll", false},
      {L"C:\\P\\msghoo32.ocx", false},                {L"C:\\P\\x.Dll", false},  {L"DLL", true},
      {L"LL", false},                                 {L"C:\\P\\NODLL", true},   {L"C:\\P\\a.exe", false},
      {L"C:\\\u4e2d\u6587\\K.DLL", true},
  };
  for (const auto& c : cases) EXPECT_EQ(RegistersItself(c.path), c.registers);
}

TEST(ProgressShare, GrowsByEachFilesShareAndEndsAtExactlyTheBarWidth) {
  const uint64_t sizes[] = {1, 3, 7, 0, 1000003, 11};
  uint64_t total = 0;
  for (uint64_t size : sizes) total += size;
  ProgressShare progress(15, 4710, total, std::size(sizes));
  double last = 15;
  uint64_t done = 0;
  for (uint64_t size : sizes) {
    done += size;
    double width = progress.Advance(size);
    // Not strictly greater, because the file of size 0 adds no width.
    EXPECT_GE(width, last);
    EXPECT_NEAR(width, 15 + 4710.0 * static_cast<double>(done) / static_cast<double>(total), 1e-6);
    last = width;
  }
  // Compared exactly: shares summed in floating point could miss 4725 by a rounding error.
  EXPECT_EQ(last, 15 + 4710.0);
}

TEST(ProgressShare, EmptyFilesShareTheBarEqually) {
  // With a total of 0 there is no size to divide by, so the count of 4 sets the share: 100 / 4 =
  // 25, from 15 to 40, 65, 90 and 115.
  ProgressShare progress(15, 100, 0, 4);
  EXPECT_DOUBLE_EQ(progress.Advance(0), 40);
  EXPECT_DOUBLE_EQ(progress.Advance(0), 65);
  EXPECT_DOUBLE_EQ(progress.Advance(0), 90);
  EXPECT_EQ(progress.Advance(0), 115);
}

}  // namespace
}  // namespace setup

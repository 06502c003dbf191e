// Which existing directories Setup refuses to install into: those whose
// owner or access list lets other users change what they hold, and links in
// a directory's place that others could point elsewhere.
#include "setup/engine/program_dir_access.h"

#include <windows.h>
#include <sddl.h>

#include <gtest/gtest.h>

#include "common/win32/handles.h"
#include "common/win32/wide.h"
#include "support/test_support.h"

namespace setup {
namespace {

using testing_support::TempDir;
using win32::Widen;

// Makes the directory with the access list in SDDL; false where the file
// system keeps no lists of its own.
bool MakeWithAccess(const std::string& path, const wchar_t* sddl) {
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(sddl, SDDL_REVISION_1, &descriptor, nullptr)) return false;
  const win32::OwnedLocal owned(descriptor);
  SECURITY_ATTRIBUTES attributes{sizeof attributes, descriptor, FALSE};
  return CreateDirectoryW(Widen(path).c_str(), &attributes) != FALSE;
}

TEST(ProgramDirAccess, OnlyADirectoryOthersCannotChangeIsTaken) {
  TempDir tree;
  ASSERT_TRUE(CreateProgramDirectory(Widen(tree / "made")));
  EXPECT_FALSE(OthersCanChange(Widen(tree / "made")));
  ASSERT_TRUE(MakeWithAccess(tree / "open", L"D:P(A;OICI;FA;;;SY)(A;OICI;FA;;;BA)(A;OICI;FA;;;WD)"));
  if (!OthersCanChange(Widen(tree / "open"))) GTEST_SKIP() << "this file system keeps no access lists of its own";
  ASSERT_TRUE(MakeWithAccess(tree / "readable", L"D:P(A;OICI;FA;;;SY)(A;OICI;FA;;;BA)(A;OICI;0x1200a9;;;WD)"));
  EXPECT_FALSE(OthersCanChange(Widen(tree / "readable")));
  // No list at all on a file system that keeps lists lets everyone in.
  ASSERT_TRUE(MakeWithAccess(tree / "no list", L"D:NO_ACCESS_CONTROL"));
  EXPECT_TRUE(OthersCanChange(Widen(tree / "no list")));
}

// Whoever may move a directory above the program's away can put another
// directory of the same name in its place, whatever the program's own list.
TEST(ProgramDirAccess, ADirectoryAboveThatOthersCouldMoveAwayIsRefused) {
  TempDir tree;
  ASSERT_TRUE(MakeWithAccess(tree / "open", L"D:P(A;OICI;FA;;;SY)(A;OICI;FA;;;BA)(A;OICI;FA;;;WD)"));
  if (!OthersCanChange(Widen(tree / "open"))) GTEST_SKIP() << "this file system keeps no access lists of its own";
  const struct {
    const char* above;
    const wchar_t* everyoneMay;
    bool refused;
  } cases[] = {
      {"deletable", L"(A;;SD;;;WD)", true},
      {"empties", L"(A;;0x40;;;WD)", true},            // delete what it holds
      {"list writable", L"(A;;WD;;;WD)", true},
      {"adds folders", L"(A;;0x4;;;WD)", false},       // as a drive's root lets every user
      {"passes delete on", L"(A;OICIIO;SD;;;WD)", false},  // to what comes into it, not itself
  };
  for (const auto& c : cases) {
    const std::wstring sddl = std::wstring(L"D:P(A;OICI;FA;;;SY)(A;OICI;FA;;;BA)") + c.everyoneMay;
    ASSERT_TRUE(MakeWithAccess(tree / c.above, sddl.c_str())) << c.above;
    ASSERT_TRUE(CreateProgramDirectory(Widen(tree / (std::string(c.above) + "\\program")))) << c.above;
    EXPECT_EQ(OthersCanMoveAway(Widen(tree / (std::string(c.above) + "\\program"))), c.refused) << c.above;
    EXPECT_EQ(OthersCanMoveAway(Widen(tree / (std::string(c.above) + "\\not made yet"))), c.refused) << c.above;
  }
  // Deleting the directory two above moves the program directory away too.
  EXPECT_TRUE(OthersCanMoveAway(Widen(tree / "deletable\\program\\below")));
}

// A link whose own list lets everyone change it, in place of a directory
// nobody else may change: it could be pointed elsewhere after the install.
TEST(ProgramDirAccess, ALinkOthersMayChangeIsRefusedWhereverItPoints) {
  TempDir tree;
  ASSERT_TRUE(CreateProgramDirectory(Widen(tree / "safe")));
  if (!CreateSymbolicLinkA((tree / "link").c_str(), (tree / "safe").c_str(), SYMBOLIC_LINK_FLAG_DIRECTORY)) {
    GTEST_SKIP() << "no symbolic links here (error " << GetLastError() << ")";
  }
  const DWORD attributes = GetFileAttributesA((tree / "link").c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
    GTEST_SKIP() << "links here do not show as reparse points (attributes " << attributes << ")";
  }
  PSECURITY_DESCRIPTOR open = nullptr;
  ASSERT_TRUE(ConvertStringSecurityDescriptorToSecurityDescriptorW(L"D:P(A;;FA;;;WD)", SDDL_REVISION_1, &open, nullptr));
  const win32::OwnedLocal owned(open);
  const win32::OwnedFile link(CreateFileA((tree / "link").c_str(), WRITE_DAC, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                          FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
  ASSERT_TRUE(link);
  ASSERT_TRUE(SetKernelObjectSecurity(link.get(), DACL_SECURITY_INFORMATION, open));
  EXPECT_FALSE(OthersCanChange(Widen(tree / "safe")));
  EXPECT_TRUE(OthersCanChange(Widen(tree / "link")));
}

}  // namespace
}  // namespace setup

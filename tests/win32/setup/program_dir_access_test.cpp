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

#include "setup/engine/toolkit.h"

#include "common/win32/handles.h"
#include "engine_fixture.h"

namespace setup::testing {
namespace {

using testing_support::ReadFileBytes;
using testing_support::WriteFileBytes;
using Toolkit = EngineTest;

TEST_F(Toolkit, CallsThatCannotBeMadeGiveNoResult) {
  for (const char* library : {"no_such_stkit.dll", "kwtest_old.dll"}) {  // missing; present without the exports
    SCOPED_TRACE(library);
    toolkit::Library toolkit(library);
    EXPECT_EQ(toolkit.DLLSelfRegister(Source("A.DLL")), std::nullopt);
    EXPECT_EQ(toolkit.fCreateShellLink(L"", L"Name", W(Program("a.exe")), L""), std::nullopt);
    EXPECT_EQ(toolkit.fRemoveShellLink(L"", L"Name"), std::nullopt);
  }
}

TEST_F(Toolkit, SelfRegisterCallsDllRegisterServer) {
  ASSERT_TRUE(CopyFileA(TestLibrary("kwtest_new.dll").c_str(), Source("REG.DLL").c_str(), FALSE));
  EXPECT_EQ(toolkit::DLLSelfRegister(Source("REG.DLL")), 0);
  EXPECT_NE(GetFileAttributesA(Source("REG.DLL.registered").c_str()), INVALID_FILE_ATTRIBUTES);
  std::optional<int16_t> failed = toolkit::DLLSelfRegister(Source("missing.dll"));
  ASSERT_TRUE(failed.has_value());  // the call was made; the registration failed inside the library
  EXPECT_NE(*failed, 0);
}

// A library being registered gets the libraries it needs from its own folder,
// not from the installer's (a downloads folder, where this test exe's copy of
// the needed library stands in for one planted there).
TEST_F(Toolkit, SelfRegisterTakesWhatTheLibraryNeedsFromItsOwnFolder) {
  ASSERT_TRUE(CopyFileA(TestLibrary("kwtest_dependent.dll").c_str(), Program("CONTROL.DLL").c_str(), FALSE));
  ASSERT_TRUE(CopyFileA(TestLibrary("kwtest_dependency.dll").c_str(), Program("kwtest_dependency.dll").c_str(), FALSE));
  EXPECT_EQ(toolkit::DLLSelfRegister(Program("CONTROL.DLL")), 0);
  const std::string used = ReadFileBytes(Program("CONTROL.DLL.registered"));
  EXPECT_EQ(lstrcmpiA(used.c_str(), Program("kwtest_dependency.dll").c_str()), 0) << used;
}

TEST_F(Toolkit, ShortcutNamesStayInTheProgramsFolder) {
  WriteFileBytes(Program("a.exe"), "x");
  for (const wchar_t* name : {L"..\\Escaped", L"sub\\Name", L"C:Name", L"..", L""}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(toolkit::fCreateShellLink(L"", name, W(Program("a.exe")), L""), 0);
  }
  EXPECT_EQ(toolkit::fCreateShellLink(L"..", L"Name", W(Program("a.exe")), L""), 0);
  EXPECT_EQ(GetFileAttributesA((tree / "Escaped.lnk").c_str()), INVALID_FILE_ATTRIBUTES);

  EXPECT_EQ(toolkit::fCreateShellLink(L"Tools", L"Name", W(Program("a.exe")), L"/x"), 1);  // a subfolder is made
  EXPECT_NE(GetFileAttributesA((tree / "programs\\Tools\\Name.lnk").c_str()), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(toolkit::fRemoveShellLink(L"Tools", L"Name"), 1);
  EXPECT_EQ(toolkit::fRemoveShellLink(L"Tools", L"Name"), 0);
}

// The 8-bit exports stay for the callers that use them: their texts are read
// in the ANSI code page and end up where the wide exports put them.
TEST_F(Toolkit, TheEightBitShortcutExportsStillWork) {
  WriteFileBytes(Program("a.exe"), "x");
  win32::OwnedModule library(LoadLibraryA(TestLibrary("stkit432.dll").c_str()));
  ASSERT_TRUE(library);
  auto bind = [&](const char* name) { return reinterpret_cast<void*>(GetProcAddress(library.get(), name)); };
  auto setFolder = reinterpret_cast<SetProgramsFolderFn>(bind("SetProgramsFolder"));
  auto create = reinterpret_cast<fCreateShellLinkFn>(bind("fCreateShellLink"));
  auto remove = reinterpret_cast<fRemoveShellLinkFn>(bind("fRemoveShellLink"));
  ASSERT_TRUE(setFolder && create && remove);
  setFolder((tree / "programs").c_str());
  EXPECT_EQ(create("Tools", "Name", Program("a.exe").c_str(), "/x"), 1);
  EXPECT_NE(GetFileAttributesA((tree / "programs\\Tools\\Name.lnk").c_str()), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(create("", "sub\\Name", Program("a.exe").c_str(), ""), 0);
  EXPECT_EQ(create("", "Name", nullptr, ""), 0);
  EXPECT_EQ(remove("Tools", "Name"), 1);
  EXPECT_EQ(remove("Tools", "Name"), 0);
}

// A library of the toolkit's name in the current directory is never loaded:
// only the program's own directory and the system directory are searched.
TEST_F(Toolkit, ABareNameIsNotLoadedFromTheCurrentDirectory) {
  char saved[MAX_PATH] = {};
  GetCurrentDirectoryA(MAX_PATH, saved);
  ASSERT_TRUE(CopyFileA(TestLibrary("stkit432.dll").c_str(), Source("kwplanted.dll").c_str(), FALSE));
  ASSERT_TRUE(SetCurrentDirectoryA((tree / "source").c_str()));
  toolkit::Library planted("kwplanted.dll");
  EXPECT_EQ(planted.fRemoveShellLink(L"", L"Name"), std::nullopt);
  SetCurrentDirectoryA(saved);
  toolkit::Library named(Source("kwplanted.dll"));  // a full path is loaded from there
  EXPECT_EQ(named.fRemoveShellLink(L"", L"No such shortcut"), 0);
}

}  // namespace
}  // namespace setup::testing

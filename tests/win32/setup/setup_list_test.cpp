#include "setup/engine/setup_list.h"

#include "engine_fixture.h"

namespace setup::testing {
namespace {

using testing_support::WriteFileBytes;
using SetupList = EngineTest;

const char kSyntax[] = "48|Invalid command line options. The correct syntax is:\n\n    kitwrght [/u] settings_file";
const char kMissing[] = "16|Error: settings file (SETUP.LST) not found.\nThat file is kinda important. Can't do without.";
const char kUnreadable[] = "16|There was an error while trying to read the settings file.";

TEST_F(SetupList, CommandLineSetsActionAndSettingsFile) {
  ProcessCommand(state, L"/U C:\\My Programs\\Jotterwick\\setup.lst", ui);
  EXPECT_EQ(state.Action, kActionUninstall);
  EXPECT_EQ(state.SettingsFile, L"C:\\My Programs\\Jotterwick\\setup.lst");  // as written
  ProcessCommand(state, L"", ui);
  EXPECT_EQ(state.Action, kActionInstall);
  EXPECT_EQ(state.SettingsFile, state.AppPath + L"setup.lst");
  EXPECT_TRUE(Messages().empty());
  EXPECT_FALSE(ui.ended);
}

TEST_F(SetupList, InstallArgumentWithABlankShowsTheSyntaxAndEnds) {
  seams.asker.Answer(IDOK);
  ExpectEnds([&] { ProcessCommand(state, L"c:\\my programs\\setup.lst", ui); });
  EXPECT_EQ(Messages(), std::vector<std::string>{kSyntax});
  EXPECT_EQ(state.Action, 0);
}

TEST_F(SetupList, MissingHiddenOrDirectoryListIsNotFound) {
  const std::string hidden = Source("hidden.lst");
  WriteFileBytes(hidden, "programname=X\r\nprogramdir=C:\\X\\\r\nnumfiles=0\r\n");
  SetFileAttributesA(hidden.c_str(), FILE_ATTRIBUTE_HIDDEN);
  for (const std::string& path : {Source("none.lst"), hidden, tree / "source", std::string("/u")}) {
    SCOPED_TRACE(path);
    seams.asker.Clear();
    seams.asker.Answer(IDOK);
    state.SettingsFile = W(path);
    ExpectEnds([&] { ReadSettingsFile(state, ui); });
    EXPECT_EQ(Messages(), std::vector<std::string>{kMissing});
  }
}

TEST_F(SetupList, ReadsTheListAndAppendsInstallerAndListLast) {
  state.SettingsFile = W(Source("Product.LST"));
  WriteFileBytes(Source("Product.LST"),
                 "programname=Jotterwick\r\nprogramdir=C:\\Jotterwick\\\r\nnumfiles=2\r\n"
                 "file2=jotterwk.hlp|1\r\nfile1=jotterwk.exe|1\r\n");
  ReadSettingsFile(state, ui);
  ASSERT_EQ(state.FileList.size(), 5u);
  EXPECT_EQ(state.FileList[1].FileName, "jotterwk.exe");
  EXPECT_EQ(state.FileList[2].FileName, "jotterwk.hlp");
  EXPECT_EQ(state.FileList[3].FileName, "Setup.exe");  // started as Setup.EXE: the name without its extension
  EXPECT_EQ(state.FileList[3].DestType, 4);
  EXPECT_EQ(state.FileList[4].FileName, "Product.LST");
  EXPECT_EQ(state.FileList[4].DestType, 1);
  EXPECT_EQ(state.ProgramName, "Jotterwick");
  EXPECT_TRUE(Messages().empty());
}

// Saved as UTF-8 with its mark, as editors save: the names are taken in the
// code page (1252 here); one whose names it cannot hold is refused below.
TEST_F(SetupList, AUtf8ListsNamesAreTakenInTheCodePage) {
  if (GetACP() != 1252) GTEST_SKIP() << "the cases are written for code page 1252";
  state.SettingsFile = W(Source("setup.lst"));
  WriteFileBytes(Source("setup.lst"),
                 "\xEF\xBB\xBFprogramname=Jotterwick B\xC3\xBCro\r\nprogramdir=C:\\B\xC3\xBCro\\\r\n"
                 "numfiles=1\r\nfile1=caf\xC3\xA9.txt|1\r\n");
  ReadSettingsFile(state, ui);
  EXPECT_TRUE(Messages().empty());
  EXPECT_EQ(state.ProgramName, "Jotterwick B\xFCro");
  EXPECT_EQ(state.ProgramDir, L"C:\\B\u00fcro\\");
  ASSERT_GE(state.FileList.size(), 2u);
  EXPECT_EQ(state.FileList[1].FileName, "caf\xE9.txt");
}

// A list named with forward slashes ("Setup.exe ../lists/my.lst") is copied
// into the program directory as its bare name, never to a path leading out.
TEST_F(SetupList, ListNamedWithForwardSlashesIsInstalledByItsBareName) {
  CreateDirectoryA(Source("lists").c_str(), nullptr);
  WriteFileBytes(Source("lists\\my.lst"), "programname=X\r\nprogramdir=C:\\X\\\r\nnumfiles=0\r\n");
  state.SettingsFile = W(Source("lists/../lists/my.lst"));
  ReadSettingsFile(state, ui);
  ASSERT_EQ(state.FileList.size(), 3u);
  EXPECT_EQ(state.FileList[2].FileName, "my.lst");
  EXPECT_TRUE(Messages().empty());
}

TEST_F(SetupList, UnusableListsShowTheReadErrorAndEnd) {
  const char* const lists[] = {
      "programname=X\r\nprogramdir=C:\\X\\\r\nfile1=a.exe|1\r\nnumfiles=1\r\n",
      "programname=X\r\nprogramdir=C:\\X\\\r\nnumfiles=1\r\nfile2=a.exe|1\r\n",
      "programname=X\r\nprogramdir=C:\\X\\\r\nnumfiles=2\r\nfile2=readme.txt\r\n",
      "programname = X\r\nprogramdir=C:\\X\\\r\nnumfiles=0\r\n",
      "programname=X\r\nprogramdir=C:\\X\\\r\nnumfiles=1\r\nfile1=..\\..\\windows\\win.ini|1\r\n",
      "programname=X\r\nprogramdir=C:\\X\\\r\nnumfiles=1\r\nfile1=C:\\windows\\win.ini|1\r\n",
      "programname=X\r\nprogramdir=C:\\X\\\r\nshortcut=..\\evil.exe\r\nnumfiles=0\r\n",
      // No ANSI code page has the check mark.
      "\xEF\xBB\xBFprogramname=\xE2\x9C\x93\r\nprogramdir=C:\\X\\\r\nnumfiles=0\r\n",
      "\xEF\xBB\xBFprogramname=B\xFCro\r\nprogramdir=C:\\X\\\r\nnumfiles=0\r\n",   // a mark, then no UTF-8
  };
  state.SettingsFile = W(Source("setup.lst"));
  for (const char* list : lists) {
    SCOPED_TRACE(list);
    WriteFileBytes(Source("setup.lst"), list);
    seams.asker.Clear();
    seams.asker.Answer(IDOK);
    InstallerState fresh;
    fresh.SettingsFile = state.SettingsFile;
    ExpectEnds([&] { ReadSettingsFile(fresh, ui); });
    EXPECT_EQ(Messages(), std::vector<std::string>{kUnreadable});
  }
}

}  // namespace
}  // namespace setup::testing

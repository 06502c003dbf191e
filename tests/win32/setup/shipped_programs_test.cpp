// The programs beside this test exe in build/win carry what the newer-file
// rule and Windows need: a version resource (the note keeper 1.4, the
// installer 0.9) and the manifest with Common Controls 6 and DPI awareness;
// the installer writes the Windows directory and HKEY_LOCAL_MACHINE, so its
// manifest asks for administrator rights, and the note keeper runs as invoked.
#include <gtest/gtest.h>

#include "common/win32/wide.h"
#include "common/win32/ansi.h"
#include "common/win32/handles.h"
#include "setup/engine/file_copy.h"

namespace setup {
namespace {

std::string BesideTests(const char* name) {
  char test[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, test, MAX_PATH);
  return win32::DirectoryOf(test) + "\\" + name;
}

std::string Manifest(const std::string& path) {
  win32::OwnedModule module(LoadLibraryExA(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE));
  if (!module) return {};
  HRSRC found = FindResourceA(module.get(), MAKEINTRESOURCEA(1), MAKEINTRESOURCEA(24) /* RT_MANIFEST */);
  if (!found) return {};
  HGLOBAL loaded = LoadResource(module.get(), found);
  const char* bytes = static_cast<const char*>(LockResource(loaded));
  return bytes ? std::string(bytes, SizeofResource(module.get(), found)) : std::string();
}

TEST(ShippedPrograms, VersionsAndManifests) {
  struct Case {
    const char* file;
    uint16_t version[4];
    const char* executionLevel;
  } cases[] = {{"jotterwk.exe", {1, 4, 0, 0}, "asInvoker"}, {"Setup.exe", {0, 9, 0, 0}, "requireAdministrator"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    std::string path = BesideTests(c.file);
    ASSERT_TRUE(win32::FileExists(path));
    FileVersion version = GetFileVersion(win32::Widen(path));
    ASSERT_TRUE(version.has);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(version.part[i], c.version[i]) << "part " << i;
    std::string manifest = Manifest(path);
    EXPECT_NE(manifest.find("Microsoft.Windows.Common-Controls"), std::string::npos);
    EXPECT_NE(manifest.find("<dpiAware"), std::string::npos);
    EXPECT_NE(manifest.find(">PerMonitorV2, PerMonitor</dpiAwareness>"), std::string::npos) << manifest;
    // Windows 10 and 11 share one compatibility id.
    EXPECT_NE(manifest.find("<supportedOS Id=\"{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}\"/>"), std::string::npos);
    const std::string level = std::string("<requestedExecutionLevel level=\"") + c.executionLevel + "\"";
    EXPECT_NE(manifest.find(level), std::string::npos) << manifest;
    EXPECT_EQ(manifest.find("<requestedExecutionLevel"), manifest.rfind("<requestedExecutionLevel"));
  }
}

}  // namespace
}  // namespace setup

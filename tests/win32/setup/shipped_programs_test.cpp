// The programs beside this test exe in build/win carry what the newer-file
// rule and Windows need: a version resource (the note keeper 1.4, the
// installer 0.9, each with this build's number as its fourth part, so that
// an upgrade finds the new build newer) and the manifest with Common Controls 6 and DPI awareness;
// the installer writes the Windows directory and HKEY_LOCAL_MACHINE, so its
// manifest asks for administrator rights, and the note keeper runs as invoked.
// What they import Windows loads from the system alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <fstream>
#include <iterator>
#include <set>
#include <vector>

#include "common/win32/wide.h"
#include "common/win32/ansi.h"
#include "common/win32/handles.h"
#include "build_number.h"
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
  } cases[] = {{"jotterwk.exe", {1, 4, 0, JW_BUILD_NUMBER}, "asInvoker"},
               {"Setup.exe", {0, 9, 0, JW_BUILD_NUMBER}, "requireAdministrator"}};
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

// The names of the libraries a PE file imports, lower-cased; empty when the
// file cannot be read as one.
std::set<std::string> ImportedLibraries(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  const std::vector<char> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  auto at = [&](size_t offset, size_t size) { return offset + size <= bytes.size() ? bytes.data() + offset : nullptr; };
  const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(at(0, sizeof(IMAGE_DOS_HEADER)));
  if (!dos) return {};
  const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS64*>(at(dos->e_lfanew, sizeof(IMAGE_NT_HEADERS64)));
  if (!nt || nt->OptionalHeader.Magic != IMAGE_NT_OPTIONAL_HDR64_MAGIC) return {};
  const auto* sections = reinterpret_cast<const IMAGE_SECTION_HEADER*>(
      at(dos->e_lfanew + offsetof(IMAGE_NT_HEADERS64, OptionalHeader) + nt->FileHeader.SizeOfOptionalHeader,
         nt->FileHeader.NumberOfSections * sizeof(IMAGE_SECTION_HEADER)));
  if (!sections) return {};
  auto fileOffset = [&](DWORD rva) -> size_t {
    for (WORD i = 0; i < nt->FileHeader.NumberOfSections; ++i) {
      const IMAGE_SECTION_HEADER& section = sections[i];
      if (rva >= section.VirtualAddress && rva < section.VirtualAddress + section.SizeOfRawData) {
        return rva - section.VirtualAddress + section.PointerToRawData;
      }
    }
    return bytes.size();
  };
  std::set<std::string> names;
  const DWORD imports = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT].VirtualAddress;
  for (size_t entry = fileOffset(imports);; entry += sizeof(IMAGE_IMPORT_DESCRIPTOR)) {
    const auto* descriptor = reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(at(entry, sizeof(IMAGE_IMPORT_DESCRIPTOR)));
    if (!descriptor || descriptor->Name == 0) break;
    const char* name = at(fileOffset(descriptor->Name), 1);
    if (!name) return {};
    std::string lower(name, strnlen(name, static_cast<size_t>(bytes.data() + bytes.size() - name)));
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    names.insert(lower);
  }
  return names;
}

// The installer runs elevated from a folder anyone may have put files in, and
// Windows looks for an imported library beside the program first unless it is
// one of the system's known libraries (or, for the common controls, the
// manifest names the system's own). So the installer, its toolkit library
// and the note keeper import known libraries alone.
TEST(ShippedPrograms, ImportOnlyLibrariesTheSystemLoadsFromItsOwnDirectory) {
  const std::set<std::string> known = {"advapi32.dll", "comdlg32.dll", "gdi32.dll", "imm32.dll", "kernel32.dll",
                                       "msvcrt.dll",   "ole32.dll",    "oleaut32.dll", "shell32.dll", "shlwapi.dll",
                                       "user32.dll"};
  struct Case {
    const char* file;
    bool manifestNamesCommonControls;
  } cases[] = {{"Setup.exe", true}, {"jotterwk.exe", true}, {"stkit432.dll", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const std::set<std::string> imported = ImportedLibraries(BesideTests(c.file));
    ASSERT_TRUE(imported.count("kernel32.dll"));  // the table was read
    for (const std::string& library : imported) {
      const bool allowed = known.count(library) || (c.manifestNamesCommonControls && library == "comctl32.dll");
      EXPECT_TRUE(allowed) << library;
    }
  }
}

}  // namespace
}  // namespace setup

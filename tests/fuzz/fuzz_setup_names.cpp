// Names from the setup list and from the file system end up in registry
// values, the uninstall command and the directory chooser: the uninstall entry
// must lead the uninstaller back to the list's copy, the subkeys must be the
// list's text split, and the chooser's chain must lead to the open directory.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "common/text/command_arguments.h"
#include "setup/engine/command_line.h"
#include "setup/engine/installer_state.h"
#include "setup/engine/paths.h"
#include "setup/engine/registry_names.h"
#include "common/text/ansi_text.h"
#include "setup/frontend/dir_chain.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

std::wstring AsciiLower(const std::wstring& text) {
  std::wstring lower;
  for (wchar_t c : text) lower += (c >= L'A' && c <= L'Z') ? static_cast<wchar_t>(c + (L'a' - L'A')) : c;
  return lower;
}

bool IsAsciiUpper(wchar_t c) { return c >= L'A' && c <= L'Z'; }

// The entry's command, started by Windows: the program is the quoted text
// before the blank, the uninstaller gets the rest; it must name the list's
// copy in the program directory, every character kept.
void CheckUninstallCommand(const std::wstring& windowsDir, const std::wstring& programDir,
                           const std::wstring& settingsFile) {
  // No Windows path holds a double quote: the directory could not be made.
  if ((windowsDir + programDir + settingsFile).find(L'"') != std::wstring::npos) return;
  const std::wstring command = setup::UninstallCommand(windowsDir, programDir, settingsFile);
  const std::wstring program = L"\"" + windowsDir + L"kitwrght.exe\"";
  FUZZ_CHECK(command.compare(0, program.size() + 1, program + L" ") == 0);
  const setup::CommandLine line = setup::ParseCommandLine(common::ArgumentsOf(command), L"");
  FUZZ_CHECK(!line.syntaxError && line.action == setup::kActionUninstall);
  const std::wstring copy = setup::AddBackslash(programDir) + setup::ListFileName(settingsFile);
  // The path as written, case and all, so that messages show it so; unless
  // the directory begins with blanks, which the start of the arguments drops.
  if (!programDir.empty() && programDir[0] != L' ' && programDir[0] != L'\t') FUZZ_CHECK(line.settingsFile == copy);
  // The uninstall removes the list's copy under the name the install gave it.
  FUZZ_CHECK(setup::ListFileName(line.settingsFile) == setup::ListFileName(settingsFile));
}

void CheckSubKeys(const std::string& text) {
  const std::vector<std::string> names = setup::SplitSubKeys(text);
  if (text.empty()) {
    FUZZ_CHECK(names.empty());
    return;
  }
  std::string joined;
  size_t commas = 0;
  for (size_t i = 0; i < names.size(); ++i) {
    FUZZ_CHECK(names[i].find(',') == std::string::npos);
    if (i > 0) joined += ',';
    joined += names[i];
  }
  for (char c : text) commas += c == ',';
  FUZZ_CHECK(joined == text && names.size() == commas + 1);
}

// A child's path below its parent, as the chooser builds it.
std::wstring ChooserJoin(const std::wstring& parent, const std::wstring& name) {
  return parent.back() == L'\\' ? parent + name : parent + L"\\" + name;
}

bool IsPartOf(const std::wstring& name, const std::wstring& path) {
  for (size_t start = 0;;) {
    size_t end = path.find(L'\\', start);
    if (path.substr(start, end == std::wstring::npos ? std::wstring::npos : end - start) == name) return true;
    if (end == std::wstring::npos) return false;
    start = end + 1;
  }
}

void CheckChooser(const std::wstring& path, std::vector<std::wstring> subdirectories) {
  const std::wstring root = setup::DriveRoot(path);
  const std::wstring open = setup::ChooserPath(path);
  FUZZ_CHECK(setup::ChooserPath(open) == open);
  if (root.empty()) {
    FUZZ_CHECK(open == path && setup::DirectoryList(open, subdirectories).empty());
    return;
  }
  FUZZ_CHECK(root.size() == 3 && root[1] == L':' && root[2] == L'\\' && IsAsciiUpper(root[0]));
  FUZZ_CHECK(AsciiLower(std::wstring(1, path[0])) == AsciiLower(std::wstring(1, root[0])));
  FUZZ_CHECK(setup::DriveLabel(root) == AsciiLower(root.substr(0, 2)));
  FUZZ_CHECK(open.compare(0, 3, root) == 0 && open.find(L"\\\\") == std::wstring::npos);
  FUZZ_CHECK(open == root || open.back() != L'\\');
  const std::vector<setup::DirListEntry> entries = setup::DirectoryList(open, subdirectories);
  const size_t openIndex = setup::OpenEntryIndex(open);
  FUZZ_CHECK(openIndex < entries.size() && entries[openIndex].path == open);
  // The chain: each entry one level below the one before, inside its path,
  // named by a part of the path below its "X:".
  for (size_t i = 0; i <= openIndex; ++i) {
    const setup::DirListEntry& entry = entries[i];
    FUZZ_CHECK(entry.level == static_cast<int>(i));
    FUZZ_CHECK(open.compare(0, entry.path.size(), entry.path) == 0);
    const size_t indent = static_cast<size_t>(entry.level) * 2;
    const std::wstring name = entry.label.substr(indent);
    FUZZ_CHECK(entry.label.compare(0, indent, std::wstring(indent, L' ')) == 0);
    if (i > 0) FUZZ_CHECK(!name.empty() && IsPartOf(name, path.substr(2)) && entry.path == ChooserJoin(entries[i - 1].path, name));
  }
  // Then the subdirectories, one level down, without "." and "..", in order.
  size_t listed = 0;
  for (const std::wstring& name : subdirectories) listed += !(name.empty() || name == L"." || name == L"..");
  FUZZ_CHECK(entries.size() == openIndex + 1 + listed);
  for (size_t i = openIndex + 1; i < entries.size(); ++i) {
    FUZZ_CHECK(entries[i].level == static_cast<int>(openIndex) + 1);
    if (i > openIndex + 1) FUZZ_CHECK(AsciiLower(entries[i - 1].label) <= AsciiLower(entries[i].label));
  }
}

// In a double-byte code page the helpers split only at whole characters:
// the parts join back to the path, the name holds no "\\" character, and
// lower-casing keeps every byte but ASCII letters that begin a character.
void CheckDoubleBytePath(const std::string& path) {
  const common::LeadBytes japanese = common::LeadBytes::OfCodePage(932);
  const std::string part = setup::GetPathPart(path, japanese), name = setup::GetFileName(path, japanese);
  FUZZ_CHECK(part + name == path);
  FUZZ_CHECK(common::FindFirstOf(name, "\\", 0, japanese) == std::string::npos);
  FUZZ_CHECK(part.empty() || common::EndsWithChar(part, '\\', japanese));
  FUZZ_CHECK(common::EndsWithChar(setup::AddBackslash(path, japanese), '\\', japanese));
  const std::string lower = common::LowerCase(path, japanese);
  FUZZ_CHECK(lower.size() == path.size());
  for (size_t at = 0, next = 0; at < path.size(); at = next) {
    next = common::NextChar(path, at, japanese);
    FUZZ_CHECK(next > at && next <= at + 2);
    for (size_t i = at + 1; i < next; ++i) FUZZ_CHECK(lower[i] == path[i]);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider input(data, size);
  const std::wstring windowsDir = fuzz::WideFrom(input.ConsumeRandomLengthString(64));
  const std::wstring programDir = fuzz::WideFrom(input.ConsumeRandomLengthString(128));
  const std::wstring settingsFile = fuzz::WideFrom(input.ConsumeRandomLengthString(128));
  const std::string subKeys = input.ConsumeRandomLengthString(128);
  const std::string path = input.ConsumeRandomLengthString(256);
  std::vector<std::wstring> subdirectories;
  while (input.remaining_bytes() > 0 && subdirectories.size() < 32)
    subdirectories.push_back(fuzz::WideFrom(input.ConsumeRandomLengthString(32)));

  CheckUninstallCommand(windowsDir, programDir, settingsFile);
  CheckSubKeys(subKeys);
  CheckChooser(fuzz::WideFrom(path), subdirectories);
  CheckDoubleBytePath(path);
  return 0;
}

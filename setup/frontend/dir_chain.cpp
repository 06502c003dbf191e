#include "setup/frontend/dir_chain.h"

#include <algorithm>

namespace setup {
namespace {

constexpr int kIndentPerLevel = 2;

bool IsAsciiLetter(wchar_t c) { return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z'); }

std::wstring AsciiLowerCase(std::wstring text) {
  for (wchar_t& c : text) {
    if (c >= L'A' && c <= L'Z') c = static_cast<wchar_t>(c - L'A' + L'a');
  }
  return text;
}

// Joins a name to a directory path that may or may not end in "\".
std::wstring Join(const std::wstring& path, const std::wstring& name) {
  return !path.empty() && path.back() == L'\\' ? path + name : path + L"\\" + name;
}

// The names below the root, in order ("C:\A\B" gives A, B).
std::vector<std::wstring> PartsBelowRoot(const std::wstring& path) {
  std::vector<std::wstring> parts;
  // Below the drive's "X:"; a drive-relative "X:name" keeps its first character.
  std::wstring rest = DriveRoot(path).empty() ? path : path.substr(2);
  size_t start = 0;
  while (start <= rest.size()) {
    size_t end = rest.find(L'\\', start);
    if (end == std::wstring::npos) end = rest.size();
    if (end > start) parts.push_back(rest.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

DirListEntry Entry(const std::wstring& name, const std::wstring& path, int level) {
  return {std::wstring(static_cast<size_t>(level * kIndentPerLevel), L' ') + name, path, level};
}

}  // namespace

std::wstring DriveRoot(const std::wstring& path) {
  if (path.size() < 2 || path[1] != L':' || !IsAsciiLetter(path[0])) return {};
  const wchar_t drive = path[0] >= L'a' ? static_cast<wchar_t>(path[0] - L'a' + L'A') : path[0];
  return std::wstring(1, drive) + L":\\";
}

std::wstring ChooserPath(const std::wstring& path) {
  std::wstring root = DriveRoot(path);
  if (root.empty()) return path;
  std::wstring result = root;
  for (const std::wstring& part : PartsBelowRoot(path)) result = Join(result, part);
  return result;
}

std::wstring DriveLabel(const std::wstring& root) {
  std::wstring drive = DriveRoot(root);
  return drive.empty() ? root : AsciiLowerCase(drive.substr(0, 2));
}

std::vector<DirListEntry> DirectoryList(const std::wstring& openPath, std::vector<std::wstring> subdirectories) {
  std::vector<DirListEntry> entries;
  std::wstring root = DriveRoot(openPath);
  if (root.empty()) return entries;
  entries.push_back(Entry(AsciiLowerCase(root), root, 0));
  std::wstring path = root;
  int level = 0;
  for (const std::wstring& part : PartsBelowRoot(openPath)) {
    path = Join(path, part);
    entries.push_back(Entry(part, path, ++level));
  }
  subdirectories.erase(
      std::remove_if(subdirectories.begin(), subdirectories.end(),
                     [](const std::wstring& name) { return name.empty() || name == L"." || name == L".."; }),
      subdirectories.end());
  std::sort(subdirectories.begin(), subdirectories.end(),
            [](const std::wstring& a, const std::wstring& b) { return AsciiLowerCase(a) < AsciiLowerCase(b); });
  for (const std::wstring& name : subdirectories) entries.push_back(Entry(name, Join(path, name), level + 1));
  return entries;
}

size_t OpenEntryIndex(const std::wstring& openPath) { return PartsBelowRoot(openPath).size(); }

}  // namespace setup

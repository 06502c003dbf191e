#include "setup/frontend/dir_chain.h"

#include <algorithm>
#include <cctype>

#include "setup/engine/text.h"

namespace setup {
namespace {

constexpr int kIndentPerLevel = 2;

// Joins a name to a directory path that may or may not end in "\".
std::string Join(const std::string& path, const std::string& name, const LeadBytes& lead) {
  return EndsWithChar(path, '\\', lead) ? path + name : path + "\\" + name;
}

// The names below the root, in order ("C:\A\B" gives A, B).
std::vector<std::string> PartsBelowRoot(const std::string& path, const LeadBytes& lead) {
  std::vector<std::string> parts;
  // Below the drive's "X:"; a drive-relative "X:name" keeps its first character.
  std::string rest = DriveRoot(path).empty() ? path : path.substr(2);
  size_t start = 0;
  while (start <= rest.size()) {
    size_t end = FindFirstOf(rest, "\\", start, lead);
    if (end == std::string::npos) end = rest.size();
    if (end > start) parts.push_back(rest.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

DirListEntry Entry(const std::string& name, const std::string& path, int level) {
  return {std::string(static_cast<size_t>(level * kIndentPerLevel), ' ') + name, path, level};
}

}  // namespace

std::string DriveRoot(const std::string& path) {
  if (path.size() < 2 || path[1] != ':' || !std::isalpha(static_cast<unsigned char>(path[0]))) return {};
  return std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(path[0])))) + ":\\";
}

std::string ChooserPath(const std::string& path, const LeadBytes& lead) {
  std::string root = DriveRoot(path);
  if (root.empty()) return path;
  std::string result = root;
  for (const std::string& part : PartsBelowRoot(path, lead)) {
    result = Join(result, part, lead);
  }
  return result;
}

std::string DriveLabel(const std::string& root) {
  std::string drive = DriveRoot(root);
  return drive.empty() ? root : LowerCase(drive.substr(0, 2));
}

std::vector<DirListEntry> DirectoryList(const std::string& openPath, std::vector<std::string> subdirectories,
                                        const LeadBytes& lead) {
  std::vector<DirListEntry> entries;
  std::string root = DriveRoot(openPath);
  if (root.empty()) return entries;
  entries.push_back(Entry(LowerCase(root, lead), root, 0));
  std::string path = root;
  int level = 0;
  for (const std::string& part : PartsBelowRoot(openPath, lead)) {
    path = Join(path, part, lead);
    entries.push_back(Entry(part, path, ++level));
  }
  subdirectories.erase(std::remove_if(subdirectories.begin(), subdirectories.end(),
                                      [](const std::string& name) { return name.empty() || name == "." || name == ".."; }),
                       subdirectories.end());
  std::sort(subdirectories.begin(), subdirectories.end(),
            [&](const std::string& a, const std::string& b) { return LowerCase(a, lead) < LowerCase(b, lead); });
  for (const std::string& name : subdirectories) {
    entries.push_back(Entry(name, Join(path, name, lead), level + 1));
  }
  return entries;
}

size_t OpenEntryIndex(const std::string& openPath, const LeadBytes& lead) {
  return PartsBelowRoot(openPath, lead).size();
}

}  // namespace setup

#include "setup/engine/paths.h"

#include <algorithm>

namespace setup {

std::string AddBackslash(const std::string& text) {
  if (!text.empty() && text.back() == '\\') return text;
  return text + "\\";
}

std::string GetPathPart(const std::string& path) {
  size_t slash = path.find_last_of('\\');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string GetFileName(const std::string& path) { return path.substr(GetPathPart(path).size()); }

std::string ListFileName(const std::string& path) {
  size_t separator = path.find_last_of("\\/:");
  return separator == std::string::npos ? path : path.substr(separator + 1);
}

namespace {

bool LeadsUp(const std::string& component) {
  if (component.find_first_not_of(". ") != std::string::npos) return false;
  return std::count(component.begin(), component.end(), '.') >= 2;
}

}  // namespace

bool StaysInside(const std::string& relativePath) {
  if (relativePath.find(':') != std::string::npos) return false;
  if (!relativePath.empty() && (relativePath[0] == '\\' || relativePath[0] == '/')) return false;
  size_t start = 0;
  for (;;) {
    size_t end = relativePath.find_first_of("\\/", start);
    if (LeadsUp(relativePath.substr(start, end == std::string::npos ? std::string::npos : end - start))) return false;
    if (end == std::string::npos) return true;
    start = end + 1;
  }
}

}  // namespace setup

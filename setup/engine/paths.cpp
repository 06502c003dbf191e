#include "setup/engine/paths.h"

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

}  // namespace setup

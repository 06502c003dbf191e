#include "setup/engine/resolved_paths.h"

#include <windows.h>

#include <vector>

#include "setup/engine/paths.h"

namespace setup {
namespace {

// Calls a Windows path function that takes a buffer and returns the length
// it needs when the buffer is too small; "" on failure.
template <typename Call>
std::string GrowingBuffer(Call&& call) {
  std::vector<char> buffer(MAX_PATH);
  for (;;) {
    DWORD length = call(buffer.data(), static_cast<DWORD>(buffer.size()));
    if (length == 0) return {};
    if (length < buffer.size()) return std::string(buffer.data(), length);
    buffer.resize(length + 1);
  }
}

std::string FullPath(const std::string& path) {
  return GrowingBuffer([&](char* out, DWORD size) { return GetFullPathNameA(path.c_str(), size, out, nullptr); });
}

// The long form of a full path whose last parts may not exist.
std::string LongPath(const std::string& full) {
  std::string existing = GrowingBuffer([&](char* out, DWORD size) { return GetLongPathNameA(full.c_str(), out, size); });
  if (!existing.empty()) return existing;
  std::string withoutSlash = full;
  if (EndsWithChar(withoutSlash, '\\')) withoutSlash.pop_back();
  const std::string parent = GetPathPart(withoutSlash);
  if (parent.empty() || parent.size() >= full.size()) return full;  // a root: nothing shorter to resolve
  return AddBackslash(LongPath(parent)) + full.substr(parent.size());
}

std::wstring Wide(const std::string& text) {
  int length = MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring wide(static_cast<size_t>(length > 0 ? length : 0), L'\0');
  if (length > 0) MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), wide.data(), length);
  return wide;
}

bool IsReparsePoint(const std::string& path) {
  DWORD attributes = GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT);
}

}  // namespace

std::string FullLongPath(const std::string& path) {
  if (path.empty()) return {};
  const std::string full = FullPath(path);
  return full.empty() ? std::string() : LongPath(full);
}

bool SamePath(const std::string& a, const std::string& b) {
  const std::string fullA = FullLongPath(a), fullB = FullLongPath(b);
  if (fullA.empty() || fullB.empty()) return false;
  const std::wstring wideA = Wide(AddBackslash(fullA)), wideB = Wide(AddBackslash(fullB));
  return CompareStringOrdinal(wideA.c_str(), static_cast<int>(wideA.size()), wideB.c_str(),
                              static_cast<int>(wideB.size()), TRUE) == CSTR_EQUAL;
}

bool ReparsePointBelow(const std::string& directory, const std::string& relativePath) {
  std::string path = AddBackslash(directory);
  size_t start = 0;
  for (;;) {
    size_t end = FindFirstOf(relativePath, "\\/", start);
    path += relativePath.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (IsReparsePoint(path)) return true;
    if (end == std::string::npos) return false;
    path += '\\';
    start = end + 1;
  }
}

}  // namespace setup

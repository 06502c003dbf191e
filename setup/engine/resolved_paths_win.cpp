#include "setup/engine/resolved_paths.h"

#include <windows.h>

#include <vector>

#include "common/win32/handles.h"
#include "common/win32/wide.h"
#include "setup/engine/paths.h"

namespace setup {
namespace {

// Calls a Windows path function that takes a buffer and returns the length
// it needs when the buffer is too small; "" on failure.
template <typename Call>
std::wstring GrowingBuffer(Call&& call) {
  std::vector<wchar_t> buffer(MAX_PATH);
  for (;;) {
    DWORD length = call(buffer.data(), static_cast<DWORD>(buffer.size()));
    if (length == 0) return {};
    if (length < buffer.size()) return std::wstring(buffer.data(), length);
    buffer.resize(length + 1);
  }
}

std::wstring FullPath(const std::wstring& path) {
  return GrowingBuffer([&](wchar_t* out, DWORD size) { return GetFullPathNameW(path.c_str(), size, out, nullptr); });
}

// The long form of a full path whose last parts may not exist.
std::wstring LongPath(const std::wstring& full) {
  std::wstring existing =
      GrowingBuffer([&](wchar_t* out, DWORD size) { return GetLongPathNameW(full.c_str(), out, size); });
  if (!existing.empty()) return existing;
  std::wstring withoutSlash = full;
  if (!withoutSlash.empty() && withoutSlash.back() == L'\\') withoutSlash.pop_back();
  const std::wstring parent = GetPathPart(withoutSlash);
  if (parent.empty() || parent.size() >= full.size()) return full;  // a root: nothing shorter to resolve
  return AddBackslash(LongPath(parent)) + full.substr(parent.size());
}

}  // namespace

// A link that names another place (a symbolic link, a junction, a mount
// point). Other reparse points are the file itself: a OneDrive file, even one
// kept on the device, is a cloud placeholder and deletes like any other.
bool IsLink(const std::wstring& path) {
  WIN32_FIND_DATAW found{};
  const win32::OwnedFind search(FindFirstFileW(path.c_str(), &found));
  if (!search) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT);
  }
  // The reparse point's tag comes in dwReserved0.
  return (found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) && IsReparseTagNameSurrogate(found.dwReserved0);
}

std::wstring FullLongPath(const std::wstring& path) {
  if (path.empty()) return {};
  const std::wstring full = FullPath(path);
  return full.empty() ? std::wstring() : LongPath(full);
}

bool SamePath(const std::wstring& a, const std::wstring& b) {
  const std::wstring fullA = FullLongPath(a), fullB = FullLongPath(b);
  if (fullA.empty() || fullB.empty()) return false;
  return win32::SameNameIgnoringCase(AddBackslash(fullA), AddBackslash(fullB));
}

bool LinkBelow(const std::wstring& directory, const std::wstring& relativePath) {
  std::wstring path = AddBackslash(directory);
  size_t start = 0;
  for (;;) {
    size_t end = relativePath.find_first_of(L"\\/", start);
    path += relativePath.substr(start, end == std::wstring::npos ? std::wstring::npos : end - start);
    if (IsLink(path)) return true;
    if (end == std::wstring::npos) return false;
    path += L'\\';
    start = end + 1;
  }
}

}  // namespace setup

#include "setup/engine/version_resource.h"

#include "common/win32/system_library.h"

namespace setup {
namespace {

struct VersionLibrary {
  win32::SystemLibrary library{L"version.dll"};
  decltype(&GetFileVersionInfoSizeW) size = library.Function<decltype(size)>("GetFileVersionInfoSizeW");
  decltype(&GetFileVersionInfoW) read = library.Function<decltype(read)>("GetFileVersionInfoW");
  decltype(&VerQueryValueW) query = library.Function<decltype(query)>("VerQueryValueW");
};

// Loaded at the first use.
const VersionLibrary& Library() {
  static const VersionLibrary library;
  return library;
}

}  // namespace

VersionResource::VersionResource(const std::wstring& path) {
  const VersionLibrary& library = Library();
  if (!library.size || !library.read || !library.query) return;
  DWORD unused = 0;
  const DWORD size = library.size(path.c_str(), &unused);
  if (size == 0) return;
  block_.resize(size);
  if (!library.read(path.c_str(), 0, size, block_.data())) block_.clear();
}

const void* VersionResource::Value(const wchar_t* subBlock, UINT& length) const {
  length = 0;
  void* found = nullptr;
  if (block_.empty() || !Library().query(block_.data(), subBlock, &found, &length)) return nullptr;
  return found;
}

}  // namespace setup

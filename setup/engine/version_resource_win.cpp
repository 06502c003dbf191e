#include "setup/engine/version_resource.h"

#include "common/win32/handles.h"

namespace setup {
namespace {

struct VersionLibrary {
  win32::OwnedModule module;
  decltype(&GetFileVersionInfoSizeW) size = nullptr;
  decltype(&GetFileVersionInfoW) read = nullptr;
  decltype(&VerQueryValueW) query = nullptr;
};

template <typename Fn>
Fn Bound(HMODULE module, const char* name) {
  return module ? reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(module, name))) : nullptr;
}

// Loaded at the first use, from the system directory alone.
const VersionLibrary& Library() {
  static const VersionLibrary library = [] {
    VersionLibrary loaded;
    loaded.module.reset(LoadLibraryExW(L"version.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32));
    loaded.size = Bound<decltype(loaded.size)>(loaded.module.get(), "GetFileVersionInfoSizeW");
    loaded.read = Bound<decltype(loaded.read)>(loaded.module.get(), "GetFileVersionInfoW");
    loaded.query = Bound<decltype(loaded.query)>(loaded.module.get(), "VerQueryValueW");
    return loaded;
  }();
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

#pragma once
// A library loaded from the system directory alone, never from beside the
// program (an elevated installer runs from a folder anyone may have put
// files in), and its functions by name: null where either is missing.
#include <windows.h>

#include "common/win32/handles.h"

namespace win32 {

class SystemLibrary {
 public:
  explicit SystemLibrary(const wchar_t* name) : module_(LoadLibraryExW(name, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32)) {}

  template <typename Fn>
  Fn Function(const char* name) const {
    return module_ ? reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(module_.get(), name))) : nullptr;
  }

 private:
  OwnedModule module_;
};

}  // namespace win32

#pragma once
// A file's version resource, read through the system directory's version.dll.
// The installer runs elevated from wherever it was downloaded, and Windows
// looks for a library it does not know as a system one (version.dll is such
// a library) in the program's own folder first: linked in, a version.dll
// left in that folder would run with the administrator's rights.
#include <windows.h>
#include <winver.h>

#include <string>
#include <vector>

namespace setup {

class VersionResource {
 public:
  // No values when the file has none, cannot be read, or the library is missing.
  explicit VersionResource(const std::wstring& path);

  // The value at the sub-block ("\\", "\\VarFileInfo\\Translation"...) and its
  // length as VerQueryValueW gives them; null when there is none.
  const void* Value(const wchar_t* subBlock, UINT& length) const;

 private:
  std::vector<char> block_;
};

}  // namespace setup

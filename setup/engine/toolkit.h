#pragma once
// Calls into our setup toolkit library, stkit432.dll. Each function is bound
// by name at its first call, never at start-up; an empty result means the call
// could not be made (library or function missing), which the caller reports.
#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "setup/stkit/stkit432.h"

namespace setup::toolkit {

inline constexpr char kLibraryName[] = "stkit432.dll";

// One toolkit library, loaded by the first call that needs it and kept for
// the rest of the run; a missing library is looked for again at the next call.
// A bare name is looked for in the program's own directory and the system
// directory only.
class Library {
 public:
  explicit Library(std::string fileName) : fileName_(std::move(fileName)) {}
  Library(const Library&) = delete;
  Library& operator=(const Library&) = delete;

  std::optional<int16_t> DLLSelfRegister(const std::string& path);
  std::optional<int16_t> DLLSelfUnregister(const std::string& path);
  // Through the library's wide exports; a library without them gets the
  // 8-bit ones, when every text has its exact form in the ANSI code page.
  std::optional<int32_t> fCreateShellLink(const std::wstring& folder, const std::wstring& linkName,
                                          const std::wstring& target, const std::wstring& arguments);
  std::optional<int32_t> fRemoveShellLink(const std::wstring& folder, const std::wstring& linkName);

 private:
  template <typename Fn>
  Fn Bind(Fn& cached, const char* name);
  void PointAtProgramsFolder();

  std::string fileName_;
  HMODULE module_ = nullptr;
  DLLSelfRegisterFn selfRegister_ = nullptr;
  DLLSelfUnregisterFn selfUnregister_ = nullptr;
  fCreateShellLinkFn createShellLink_ = nullptr;
  fRemoveShellLinkFn removeShellLink_ = nullptr;
  SetProgramsFolderFn setProgramsFolder_ = nullptr;
  fCreateShellLinkWFn createShellLinkW_ = nullptr;
  fRemoveShellLinkWFn removeShellLinkW_ = nullptr;
  SetProgramsFolderWFn setProgramsFolderW_ = nullptr;
};

// Through the installer's stkit432.dll. Registers a copied library or
// control (by its 8-bit path, as the export takes it); the result is the
// library's own.
std::optional<int16_t> DLLSelfRegister(const std::string& path);
// Takes back such a registration (the undo of a cancelled run); 0 when it succeeded.
std::optional<int16_t> DLLSelfUnregister(const std::string& path);
// Non-zero when the shortcut was made / removed. An empty folder name is the
// Start Menu's Programs folder itself.
std::optional<int32_t> fCreateShellLink(const std::wstring& folder, const std::wstring& linkName,
                                        const std::wstring& target, const std::wstring& arguments);
std::optional<int32_t> fRemoveShellLink(const std::wstring& folder, const std::wstring& linkName);

}  // namespace setup::toolkit

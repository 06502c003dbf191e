#include "setup/engine/toolkit.h"

#include "common/win32/seams.h"
#include "common/win32/ansi_path.h"

namespace setup::toolkit {
namespace {

Library& Installed() {
  static Library library(kLibraryName);
  return library;
}

}  // namespace

template <typename Fn>
Fn Library::Bind(Fn& cached, const char* name) {
  if (cached) return cached;
  // Only from the installer's own directory or the system directory: a
  // library of that name in the current directory or on PATH is never run.
  if (!module_) {
    module_ = LoadLibraryExA(fileName_.c_str(), nullptr,
                             LOAD_LIBRARY_SEARCH_APPLICATION_DIR | LOAD_LIBRARY_SEARCH_SYSTEM32);
  }
  if (module_) cached = reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(module_, name)));
  return cached;
}

// Shortcuts go where the "where things live" seam says (all users' Start Menu
// Programs folder unless a test moved it). A library without this export
// keeps its own choice.
void Library::PointAtProgramsFolder() {
  if (SetProgramsFolderWFn set = Bind(setProgramsFolderW_, "SetProgramsFolderW")) {
    set(seams::Current().places->StartMenuProgramsWide().c_str());
  } else if (SetProgramsFolderFn set = Bind(setProgramsFolder_, "SetProgramsFolder")) {
    set(seams::Current().places->StartMenuPrograms().c_str());
  }
}

std::optional<int16_t> Library::DLLSelfRegister(const std::string& path) {
  DLLSelfRegisterFn fn = Bind(selfRegister_, "DLLSelfRegister");
  if (!fn) return std::nullopt;
  return fn(path.c_str());
}

std::optional<int16_t> Library::DLLSelfUnregister(const std::string& path) {
  DLLSelfUnregisterFn fn = Bind(selfUnregister_, "DLLSelfUnregister");
  if (!fn) return std::nullopt;
  return fn(path.c_str());
}

std::optional<int32_t> Library::fCreateShellLink(const std::wstring& folder, const std::wstring& linkName,
                                                 const std::wstring& target, const std::wstring& arguments) {
  if (fCreateShellLinkWFn wide = Bind(createShellLinkW_, "fCreateShellLinkW")) {
    PointAtProgramsFolder();
    return static_cast<int32_t>(wide(folder.c_str(), linkName.c_str(), target.c_str(), arguments.c_str()));
  }
  fCreateShellLinkFn fn = Bind(createShellLink_, "fCreateShellLink");
  if (!fn) return std::nullopt;
  const auto ansiFolder = win32::ExactAnsi(folder), ansiName = win32::ExactAnsi(linkName), ansiTarget = win32::ExactAnsi(target),
             ansiArguments = win32::ExactAnsi(arguments);
  if (!ansiFolder || !ansiName || !ansiTarget || !ansiArguments) return std::nullopt;
  PointAtProgramsFolder();
  return static_cast<int32_t>(fn(ansiFolder->c_str(), ansiName->c_str(), ansiTarget->c_str(), ansiArguments->c_str()));
}

std::optional<int32_t> Library::fRemoveShellLink(const std::wstring& folder, const std::wstring& linkName) {
  if (fRemoveShellLinkWFn wide = Bind(removeShellLinkW_, "fRemoveShellLinkW")) {
    PointAtProgramsFolder();
    return static_cast<int32_t>(wide(folder.c_str(), linkName.c_str()));
  }
  fRemoveShellLinkFn fn = Bind(removeShellLink_, "fRemoveShellLink");
  if (!fn) return std::nullopt;
  const auto ansiFolder = win32::ExactAnsi(folder), ansiName = win32::ExactAnsi(linkName);
  if (!ansiFolder || !ansiName) return std::nullopt;
  PointAtProgramsFolder();
  return static_cast<int32_t>(fn(ansiFolder->c_str(), ansiName->c_str()));
}

std::optional<int16_t> DLLSelfRegister(const std::string& path) { return Installed().DLLSelfRegister(path); }

std::optional<int16_t> DLLSelfUnregister(const std::string& path) { return Installed().DLLSelfUnregister(path); }

std::optional<int32_t> fCreateShellLink(const std::wstring& folder, const std::wstring& linkName,
                                        const std::wstring& target, const std::wstring& arguments) {
  return Installed().fCreateShellLink(folder, linkName, target, arguments);
}

std::optional<int32_t> fRemoveShellLink(const std::wstring& folder, const std::wstring& linkName) {
  return Installed().fRemoveShellLink(folder, linkName);
}

}  // namespace setup::toolkit

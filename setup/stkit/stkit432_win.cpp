// Our setup toolkit library: self-registration of copied libraries and
// controls, and the Start Menu shortcut through the shell's link interface.
#include "setup/stkit/stkit432.h"

#include <objbase.h>
#include <objidl.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <cwchar>
#include <string>
#include <string_view>

#include "common/win32/com.h"
#include "common/win32/handles.h"

namespace {

using win32::ComPtr;
using win32::ComScope;

std::wstring programsFolder;  // set by the host; empty: all users'

std::wstring ProgramsFolder() {
  if (!programsFolder.empty()) return programsFolder;
  wchar_t path[MAX_PATH] = {};
  // The installation is the machine's, and an elevated run's own Start Menu
  // may be an administrator's rather than the installing user's.
  if (FAILED(SHGetFolderPathW(nullptr, CSIDL_COMMON_PROGRAMS | CSIDL_FLAG_CREATE, nullptr, SHGFP_TYPE_CURRENT,
                              path))) {
    return {};
  }
  return path;
}

// Texts of the 8-bit exports, in the ANSI code page; null stays null.
struct Widened {
  explicit Widened(const char* text) : present(text != nullptr) {
    if (!text || !*text) return;
    int length = MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
    if (length <= 1) return;
    wide.assign(static_cast<size_t>(length), L'\0');
    MultiByteToWideChar(CP_ACP, 0, text, -1, wide.data(), length);
    wide.resize(static_cast<size_t>(length - 1));
  }
  const wchar_t* get() const { return present ? wide.c_str() : nullptr; }
  bool present;
  std::wstring wide;
};

// A link name, and a folder name under Programs, must stay a plain name there.
bool IsPlainName(std::wstring_view name, bool emptyAllowed) {
  if (name.empty()) return emptyAllowed;
  return name.find_first_of(L"\\/:*?\"<>|") == std::wstring_view::npos &&
         name.find_first_not_of(L". ") != std::wstring_view::npos;
}

// "" when the names are unusable or the Programs folder is unknown.
std::wstring LinkPath(const wchar_t* folder, const wchar_t* linkName, bool createFolder) {
  if (!folder || !linkName || !IsPlainName(folder, true) || !IsPlainName(linkName, false)) return {};
  std::wstring directory = ProgramsFolder();
  if (directory.empty()) return {};
  if (*folder) {
    directory += std::wstring(L"\\") + folder;
    if (createFolder) /* ok = */ CreateDirectoryW(directory.c_str(), nullptr);
  }
  return directory + L"\\" + linkName + L".lnk";
}

std::wstring DirectoryOf(const std::wstring& path) {
  size_t slash = path.find_last_of(L'\\');
  return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash);
}

bool SaveLink(const std::wstring& linkPath, const std::wstring& target, const wchar_t* arguments) {
  ComScope com;
  ComPtr<IShellLinkW> link;
  if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                              reinterpret_cast<void**>(link.out())))) {
    return false;
  }
  if (FAILED(link->SetPath(target.c_str())) || FAILED(link->SetArguments(arguments ? arguments : L""))) return false;
  /* hr = */ link->SetWorkingDirectory(DirectoryOf(target).c_str());
  ComPtr<IPersistFile> file;
  if (FAILED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(file.out())))) return false;
  return SUCCEEDED(file->Save(linkPath.c_str(), TRUE));
}

// The callers are not C++: no exception may cross the library's edge.
template <class Result, class Body>
Result Answering(Result failure, Body&& body) noexcept {
  try {
    return body();
  } catch (...) {
    return failure;
  }
}

// Calls the library's own DllRegisterServer or DllUnregisterServer: 0 when it succeeded.
short CallServerEntry(const char* path, const char* entry) {
  return Answering<short>(1, [&]() -> short {
    if (!path) return 1;
    ComScope com;
    // The libraries it needs come from its own folder and the system
    // directory, whatever the process's search order or current directory.
    char full[MAX_PATH] = {};
    const DWORD length = GetFullPathNameA(path, MAX_PATH, full, nullptr);
    if (length == 0 || length >= MAX_PATH) return 1;
    win32::OwnedModule library(
        LoadLibraryExA(full, nullptr, LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR | LOAD_LIBRARY_SEARCH_SYSTEM32));
    if (!library) return 1;
    auto server = reinterpret_cast<HRESULT(WINAPI*)()>(reinterpret_cast<void*>(GetProcAddress(library.get(), entry)));
    if (!server) return 1;
    return SUCCEEDED(server()) ? 0 : 1;
  });
}

}  // namespace

extern "C" {

__declspec(dllexport) short WINAPI DLLSelfRegister(const char* path) {
  return CallServerEntry(path, "DllRegisterServer");
}

// The undo of a cancelled installation takes back a registration it made.
__declspec(dllexport) short WINAPI DLLSelfUnregister(const char* path) {
  return CallServerEntry(path, "DllUnregisterServer");
}

__declspec(dllexport) long WINAPI fCreateShellLinkW(const wchar_t* folder, const wchar_t* linkName,
                                                    const wchar_t* target, const wchar_t* arguments) {
  return Answering<long>(0, [&]() -> long {
    std::wstring linkPath = LinkPath(folder, linkName, true);
    if (linkPath.empty() || !target) return 0;
    return SaveLink(linkPath, target, arguments) ? 1 : 0;
  });
}

__declspec(dllexport) long WINAPI fRemoveShellLinkW(const wchar_t* folder, const wchar_t* linkName) {
  return Answering<long>(0, [&]() -> long {
    std::wstring linkPath = LinkPath(folder, linkName, false);
    if (linkPath.empty()) return 0;
    return DeleteFileW(linkPath.c_str()) ? 1 : 0;
  });
}

__declspec(dllexport) void WINAPI SetProgramsFolderW(const wchar_t* path) {
  Answering<bool>(false, [&] {
    programsFolder = path ? path : L"";
    return true;
  });
}

// The 8-bit exports: the same, their texts read in the ANSI code page.
__declspec(dllexport) long WINAPI fCreateShellLink(const char* folder, const char* linkName, const char* target,
                                                   const char* arguments) {
  return Answering<long>(0, [&]() -> long {
    return fCreateShellLinkW(Widened(folder).get(), Widened(linkName).get(), Widened(target).get(),
                             Widened(arguments).get());
  });
}

__declspec(dllexport) long WINAPI fRemoveShellLink(const char* folder, const char* linkName) {
  return Answering<long>(0, [&]() -> long { return fRemoveShellLinkW(Widened(folder).get(), Widened(linkName).get()); });
}

__declspec(dllexport) void WINAPI SetProgramsFolder(const char* path) {
  Answering<bool>(false, [&] {
    SetProgramsFolderW(Widened(path).get());
    return true;
  });
}

}  // extern "C"

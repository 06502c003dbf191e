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

#include "common/win32/handles.h"

namespace {

std::string programsFolder;  // set by the host; empty: the user's own

// COM for one call, when the calling thread has not set it up itself.
class ComScope {
 public:
  ComScope() : initialized_(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {}
  ComScope(const ComScope&) = delete;
  ComScope& operator=(const ComScope&) = delete;
  ~ComScope() {
    if (initialized_) CoUninitialize();
  }

 private:
  bool initialized_;
};

template <typename T>
class ComPtr {
 public:
  ComPtr() = default;
  ComPtr(const ComPtr&) = delete;
  ComPtr& operator=(const ComPtr&) = delete;
  ~ComPtr() {
    if (p_) p_->Release();
  }
  T** out() { return &p_; }
  T* operator->() const { return p_; }

 private:
  T* p_ = nullptr;
};

std::string ProgramsFolder() {
  if (!programsFolder.empty()) return programsFolder;
  char path[MAX_PATH] = {};
  if (FAILED(SHGetFolderPathA(nullptr, CSIDL_PROGRAMS | CSIDL_FLAG_CREATE, nullptr, SHGFP_TYPE_CURRENT, path))) {
    return {};
  }
  return path;
}

// The characters of the ANSI code page, walked with CharNextA: in a
// double-byte code page the second byte of a character can equal "\\" or "|".
template <typename Visit>
void ForEachCharacter(const std::string& text, Visit&& visit) {
  for (const char* at = text.c_str(); *at; at = CharNextA(at)) visit(at);
}

// A link name, and a folder name under Programs, must stay a plain name there.
bool IsPlainName(const std::string& name, bool emptyAllowed) {
  if (name.empty()) return emptyAllowed;
  bool plain = true;
  ForEachCharacter(name, [&](const char* at) {
    if (std::string_view("\\/:*?\"<>|").find(*at) != std::string_view::npos) plain = false;
  });
  return plain && name.find_first_not_of(". ") != std::string::npos;
}

// "" when the names are unusable or the Programs folder is unknown.
std::string LinkPath(const char* folder, const char* linkName, bool createFolder) {
  if (!folder || !linkName || !IsPlainName(folder, true) || !IsPlainName(linkName, false)) return {};
  std::string directory = ProgramsFolder();
  if (directory.empty()) return {};
  if (*folder) {
    directory += std::string("\\") + folder;
    if (createFolder) /* ok = */ CreateDirectoryA(directory.c_str(), nullptr);
  }
  return directory + "\\" + linkName + ".lnk";
}

std::wstring Wide(const std::string& text) {
  int length = MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, nullptr, 0);
  std::wstring wide(length > 0 ? length : 1, L'\0');
  MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, wide.data(), length);
  wide.resize(wcslen(wide.c_str()));
  return wide;
}

std::string DirectoryOf(const std::string& path) {
  size_t slash = std::string::npos;
  ForEachCharacter(path, [&](const char* at) {
    if (*at == '\\') slash = static_cast<size_t>(at - path.c_str());
  });
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

bool SaveLink(const std::string& linkPath, const char* target, const char* arguments) {
  ComScope com;
  ComPtr<IShellLinkA> link;
  if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                              reinterpret_cast<void**>(link.out())))) {
    return false;
  }
  if (FAILED(link->SetPath(target)) || FAILED(link->SetArguments(arguments ? arguments : ""))) return false;
  /* hr = */ link->SetWorkingDirectory(DirectoryOf(target).c_str());
  ComPtr<IPersistFile> file;
  if (FAILED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(file.out())))) return false;
  return SUCCEEDED(file->Save(Wide(linkPath).c_str(), TRUE));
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
    win32::OwnedModule library(LoadLibraryA(path));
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

__declspec(dllexport) long WINAPI fCreateShellLink(const char* folder, const char* linkName, const char* target,
                                                   const char* arguments) {
  return Answering<long>(0, [&]() -> long {
    std::string linkPath = LinkPath(folder, linkName, true);
    if (linkPath.empty() || !target) return 0;
    return SaveLink(linkPath, target, arguments) ? 1 : 0;
  });
}

__declspec(dllexport) long WINAPI fRemoveShellLink(const char* folder, const char* linkName) {
  return Answering<long>(0, [&]() -> long {
    std::string linkPath = LinkPath(folder, linkName, false);
    if (linkPath.empty()) return 0;
    return DeleteFileA(linkPath.c_str()) ? 1 : 0;
  });
}

__declspec(dllexport) void WINAPI SetProgramsFolder(const char* path) {
  Answering<bool>(false, [&] {
    programsFolder = path ? path : "";
    return true;
  });
}

}  // extern "C"

// A library that registers itself with the help of kwtest_dependency.dll: its
// DllRegisterServer writes "<its own path>.registered" holding the path of
// the copy of that library it was given.
#include <windows.h>

#include <string>

extern "C" int KwDependencyAnswer();

namespace {
HMODULE self = nullptr;
}

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) self = instance;
  return TRUE;
}

extern "C" __declspec(dllexport) HRESULT __stdcall DllRegisterServer() {
  if (KwDependencyAnswer() != 42) return E_FAIL;
  char path[MAX_PATH] = {}, dependency[MAX_PATH] = {};
  GetModuleFileNameA(self, path, MAX_PATH);
  GetModuleFileNameA(GetModuleHandleA("kwtest_dependency.dll"), dependency, MAX_PATH);
  const std::string mark = std::string(path) + ".registered";
  HANDLE file = CreateFileA(mark.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return E_FAIL;
  DWORD written = 0;
  const BOOL wrote = WriteFile(file, dependency, static_cast<DWORD>(lstrlenA(dependency)), &written, nullptr);
  CloseHandle(file);
  return wrote ? S_OK : E_FAIL;
}

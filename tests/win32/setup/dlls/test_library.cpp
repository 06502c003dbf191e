// A small library for the copy tests. Built twice with different version
// resources; the REGISTERS build also exports DllRegisterServer, which leaves
// "<its own path>.registered" beside itself so a test sees that copy
// registered, and DllUnregisterServer, which removes that mark.
#include <windows.h>

#include <string>

namespace {
HMODULE self = nullptr;
}

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) self = instance;
  return TRUE;
}

#ifdef REGISTERS
extern "C" __declspec(dllexport) HRESULT __stdcall DllRegisterServer() {
  char path[MAX_PATH] = {};
  GetModuleFileNameA(self, path, MAX_PATH);
  std::string mark = std::string(path) + ".registered";
  HANDLE file = CreateFileA(mark.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return E_FAIL;
  CloseHandle(file);
  return S_OK;
}

// Removes the mark again.
extern "C" __declspec(dllexport) HRESULT __stdcall DllUnregisterServer() {
  char path[MAX_PATH] = {};
  GetModuleFileNameA(self, path, MAX_PATH);
  return DeleteFileA((std::string(path) + ".registered").c_str()) ? S_OK : E_FAIL;
}
#endif

#include "common/win32/registry_key.h"

#include <algorithm>

namespace win32 {

LONG RegistryKey::Open(HKEY parent, const std::string& path, REGSAM access) {
  key_.reset();
  HKEY opened = nullptr;
  const LONG result = RegOpenKeyExA(parent, path.c_str(), 0, access, &opened);
  if (result == ERROR_SUCCESS) key_.reset(opened);
  return result;
}

LONG RegistryKey::Create(HKEY parent, const std::string& path, REGSAM access) {
  key_.reset();
  HKEY created = nullptr;
  const LONG result =
      RegCreateKeyExA(parent, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, access, nullptr, &created, nullptr);
  if (result == ERROR_SUCCESS) key_.reset(created);
  return result;
}

LONG RegistryKey::SetString(const char* name, const std::string& text) const {
  return RegSetValueExA(key_.get(), name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                        static_cast<DWORD>(text.size() + 1));
}

LONG RegistryKey::SetDword(const char* name, DWORD number) const {
  return RegSetValueExA(key_.get(), name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), sizeof number);
}

LONG RegistryKey::QueryString(const char* name, std::string& text) const {
  if (!key_) return ERROR_INVALID_HANDLE;
  DWORD type = 0, size = 0;
  LONG result = RegQueryValueExA(key_.get(), name, nullptr, &type, nullptr, &size);
  if (result != ERROR_SUCCESS) return result;
  if (type != REG_SZ) return ERROR_INVALID_DATATYPE;
  std::string read(size, '\0');
  result = RegQueryValueExA(key_.get(), name, nullptr, &type, reinterpret_cast<BYTE*>(read.data()), &size);
  if (result != ERROR_SUCCESS) return result;
  if (type != REG_SZ) return ERROR_INVALID_DATATYPE;
  read.resize(std::min<size_t>(size, read.size()));
  while (!read.empty() && read.back() == '\0') read.pop_back();
  text = std::move(read);
  return ERROR_SUCCESS;
}

LONG RegistryKey::DeleteSubKey(const std::string& name) const {
  if (!key_) return ERROR_INVALID_HANDLE;
  if (name.empty()) return ERROR_INVALID_PARAMETER;
  return RegDeleteKeyA(key_.get(), name.c_str());
}

LONG RegistryKey::DeleteValue(const char* name) const { return RegDeleteValueA(key_.get(), name); }

}  // namespace win32

namespace win32 {

LONG RegistryKey::Open(HKEY parent, const std::wstring& path, REGSAM access) {
  key_.reset();
  HKEY opened = nullptr;
  const LONG result = RegOpenKeyExW(parent, path.c_str(), 0, access, &opened);
  if (result == ERROR_SUCCESS) key_.reset(opened);
  return result;
}

LONG RegistryKey::Create(HKEY parent, const std::wstring& path, REGSAM access) {
  key_.reset();
  HKEY created = nullptr;
  const LONG result =
      RegCreateKeyExW(parent, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, access, nullptr, &created, nullptr);
  if (result == ERROR_SUCCESS) key_.reset(created);
  return result;
}

LONG RegistryKey::SetString(const wchar_t* name, const std::wstring& text) const {
  return RegSetValueExW(key_.get(), name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                        static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
}

LONG RegistryKey::QueryString(const wchar_t* name, std::wstring& text) const {
  if (!key_) return ERROR_INVALID_HANDLE;
  DWORD type = 0, size = 0;
  LONG result = RegQueryValueExW(key_.get(), name, nullptr, &type, nullptr, &size);
  if (result != ERROR_SUCCESS) return result;
  if (type != REG_SZ) return ERROR_INVALID_DATATYPE;
  std::wstring read(size / sizeof(wchar_t) + 1, L'\0');
  size = static_cast<DWORD>(read.size() * sizeof(wchar_t));
  result = RegQueryValueExW(key_.get(), name, nullptr, &type, reinterpret_cast<BYTE*>(read.data()), &size);
  if (result != ERROR_SUCCESS) return result;
  if (type != REG_SZ) return ERROR_INVALID_DATATYPE;
  read.resize(std::min<size_t>(size / sizeof(wchar_t), read.size()));
  while (!read.empty() && read.back() == L'\0') read.pop_back();
  text = std::move(read);
  return ERROR_SUCCESS;
}

LONG RegistryKey::DeleteSubKey(const std::wstring& name) const {
  if (!key_) return ERROR_INVALID_HANDLE;
  if (name.empty()) return ERROR_INVALID_PARAMETER;
  return RegDeleteKeyW(key_.get(), name.c_str());
}

}  // namespace win32

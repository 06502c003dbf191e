#include "common/win32/registry_key.h"

#include <algorithm>

namespace win32 {
namespace {

// The Reg* functions of one text form: the A ones on ANSI text, the W ones on UTF-16.
struct AnsiApi {
  using Char = char;
  static constexpr auto Open = RegOpenKeyExA;
  static constexpr auto Create = RegCreateKeyExA;
  static constexpr auto Set = RegSetValueExA;
  static constexpr auto Query = RegQueryValueExA;
  static constexpr auto DeleteKey = RegDeleteKeyA;
};

struct WideApi {
  using Char = wchar_t;
  static constexpr auto Open = RegOpenKeyExW;
  static constexpr auto Create = RegCreateKeyExW;
  static constexpr auto Set = RegSetValueExW;
  static constexpr auto Query = RegQueryValueExW;
  static constexpr auto DeleteKey = RegDeleteKeyW;
};

template <typename Api>
LONG OpenKey(OwnedKey& key, HKEY parent, const typename Api::Char* path, REGSAM access) {
  key.reset();
  HKEY opened = nullptr;
  const LONG result = Api::Open(parent, path, 0, access, &opened);
  if (result == ERROR_SUCCESS) key.reset(opened);
  return result;
}

template <typename Api>
LONG CreateKey(OwnedKey& key, HKEY parent, const typename Api::Char* path, REGSAM access) {
  key.reset();
  HKEY created = nullptr;
  const LONG result = Api::Create(parent, path, 0, nullptr, REG_OPTION_NON_VOLATILE, access, nullptr, &created, nullptr);
  if (result == ERROR_SUCCESS) key.reset(created);
  return result;
}

template <typename Api>
LONG SetText(HKEY key, const typename Api::Char* name, const std::basic_string<typename Api::Char>& text) {
  return Api::Set(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                  static_cast<DWORD>((text.size() + 1) * sizeof(typename Api::Char)));
}

template <typename Api>
LONG QueryText(HKEY key, const typename Api::Char* name, std::basic_string<typename Api::Char>& text) {
  using Char = typename Api::Char;
  if (!key) return ERROR_INVALID_HANDLE;
  DWORD type = 0, size = 0;
  LONG result = Api::Query(key, name, nullptr, &type, nullptr, &size);
  if (result != ERROR_SUCCESS) return result;
  if (type != REG_SZ) return ERROR_INVALID_DATATYPE;
  std::basic_string<Char> read(size / sizeof(Char) + 1, Char{});
  size = static_cast<DWORD>(read.size() * sizeof(Char));
  result = Api::Query(key, name, nullptr, &type, reinterpret_cast<BYTE*>(read.data()), &size);
  if (result != ERROR_SUCCESS) return result;
  if (type != REG_SZ) return ERROR_INVALID_DATATYPE;
  read.resize(std::min<size_t>(size / sizeof(Char), read.size()));
  while (!read.empty() && read.back() == Char{}) read.pop_back();
  text = std::move(read);
  return ERROR_SUCCESS;
}

template <typename Api>
LONG DeleteNamedSubKey(HKEY key, const std::basic_string<typename Api::Char>& name) {
  if (!key) return ERROR_INVALID_HANDLE;
  if (name.empty()) return ERROR_INVALID_PARAMETER;
  return Api::DeleteKey(key, name.c_str());
}

}  // namespace

LONG RegistryKey::Open(HKEY parent, const std::string& path, REGSAM access) {
  return OpenKey<AnsiApi>(key_, parent, path.c_str(), access);
}

LONG RegistryKey::Create(HKEY parent, const std::string& path, REGSAM access) {
  return CreateKey<AnsiApi>(key_, parent, path.c_str(), access);
}

LONG RegistryKey::SetString(const char* name, const std::string& text) const {
  return SetText<AnsiApi>(key_.get(), name, text);
}

LONG RegistryKey::SetDword(const char* name, DWORD number) const {
  return RegSetValueExA(key_.get(), name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), sizeof number);
}

LONG RegistryKey::QueryString(const char* name, std::string& text) const {
  return QueryText<AnsiApi>(key_.get(), name, text);
}

LONG RegistryKey::DeleteSubKey(const std::string& name) const { return DeleteNamedSubKey<AnsiApi>(key_.get(), name); }

LONG RegistryKey::DeleteValue(const char* name) const { return RegDeleteValueA(key_.get(), name); }

LONG RegistryKey::Open(HKEY parent, const std::wstring& path, REGSAM access) {
  return OpenKey<WideApi>(key_, parent, path.c_str(), access);
}

LONG RegistryKey::Create(HKEY parent, const std::wstring& path, REGSAM access) {
  return CreateKey<WideApi>(key_, parent, path.c_str(), access);
}

LONG RegistryKey::SetString(const wchar_t* name, const std::wstring& text) const {
  return SetText<WideApi>(key_.get(), name, text);
}

LONG RegistryKey::QueryString(const wchar_t* name, std::wstring& text) const {
  return QueryText<WideApi>(key_.get(), name, text);
}

LONG RegistryKey::DeleteSubKey(const std::wstring& name) const { return DeleteNamedSubKey<WideApi>(key_.get(), name); }

LONG RegistryKey::DeleteValue(const wchar_t* name) const { return RegDeleteValueW(key_.get(), name); }

}  // namespace win32

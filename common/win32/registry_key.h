#pragma once
// One registry key the object owns (as 7-Zip's CKey): opened or created under
// a parent key, closed when the object goes or opens another. Every call
// returns the LONG of the Reg* function it makes (the A functions for ANSI text,
// the W ones for wide text).
#include <windows.h>

#include <string>

#include "common/win32/handles.h"

namespace win32 {

class RegistryKey {
 public:
  // Both close the key held first; on failure the object holds no key.
  LONG Open(HKEY parent, const std::string& path, REGSAM access);
  LONG Create(HKEY parent, const std::string& path, REGSAM access);

  HKEY get() const { return key_.get(); }
  explicit operator bool() const { return static_cast<bool>(key_); }

  // REG_SZ, stored with its terminating NUL.
  LONG SetString(const char* name, const std::string& text) const;
  LONG SetDword(const char* name, DWORD number) const;
  // On ERROR_SUCCESS `text` holds the REG_SZ value without its trailing NULs.
  // On any other result `text` is left untouched: no key held
  // (ERROR_INVALID_HANDLE), the value missing or unreadable (the Reg* result),
  // or a value of another type (ERROR_INVALID_DATATYPE).
  LONG QueryString(const char* name, std::string& text) const;
  // An empty name fails with ERROR_INVALID_PARAMETER: RegDeleteKeyA would
  // delete the held key itself. Without a key held: ERROR_INVALID_HANDLE.
  LONG DeleteSubKey(const std::string& name) const;
  LONG DeleteValue(const char* name) const;

  // The same through the W functions, for names and texts that may hold
  // characters beyond the ANSI code page (the values stay REG_SZ).
  LONG Open(HKEY parent, const std::wstring& path, REGSAM access);
  LONG Create(HKEY parent, const std::wstring& path, REGSAM access);
  LONG SetString(const wchar_t* name, const std::wstring& text) const;
  LONG QueryString(const wchar_t* name, std::wstring& text) const;
  LONG DeleteSubKey(const std::wstring& name) const;
  LONG DeleteValue(const wchar_t* name) const;

 private:
  OwnedKey key_;
};

}  // namespace win32

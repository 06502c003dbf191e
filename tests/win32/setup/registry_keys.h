#pragma once
// Registry helpers of the engine's tests: a per-run key under
// HKCU\Software\JotterwickTests, and the uninstall entry in HKLM, both
// removed when the test ends.
#include <windows.h>

#include <optional>
#include <string>

#include "common/win32/handles.h"

namespace setup::testing {

inline bool KeyExists(HKEY root, const std::string& path) {
  HKEY key = nullptr;
  if (RegOpenKeyExA(root, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
  RegCloseKey(key);
  return true;
}

inline void CreateKey(HKEY root, const std::string& path) {
  HKEY key = nullptr;
  if (RegCreateKeyA(root, path.c_str(), &key) == ERROR_SUCCESS) RegCloseKey(key);
}

// The value's bytes exactly as stored (with its NUL when one was written).
inline std::optional<std::string> StoredValue(HKEY root, const std::string& path, const char* name, DWORD* type) {
  HKEY opened = nullptr;
  if (RegOpenKeyExA(root, path.c_str(), 0, KEY_READ, &opened) != ERROR_SUCCESS) return std::nullopt;
  win32::OwnedKey key(opened);
  char data[1024];
  DWORD size = sizeof data;
  if (RegQueryValueExA(key.get(), name, nullptr, type, reinterpret_cast<BYTE*>(data), &size) != ERROR_SUCCESS) {
    return std::nullopt;
  }
  return std::string(data, size);
}

// HKCU\Software\JotterwickTests\Engine<pid>\, deleted with everything in it.
class TestUserKey {
 public:
  TestUserKey() : parent_("Software\\JotterwickTests\\Engine" + std::to_string(GetCurrentProcessId()) + "\\") {
    CreateKey(HKEY_CURRENT_USER, parent_);
  }
  TestUserKey(const TestUserKey&) = delete;
  TestUserKey& operator=(const TestUserKey&) = delete;
  ~TestUserKey() {
    RegDeleteTreeA(HKEY_CURRENT_USER, parent_.c_str());
    RegDeleteKeyA(HKEY_CURRENT_USER, parent_.substr(0, parent_.size() - 1).c_str());
    RegDeleteKeyA(HKEY_CURRENT_USER, "Software\\JotterwickTests");  // only when no other run uses it
  }
  // Ends with a backslash, as regparent does.
  const std::string& parent() const { return parent_; }

 private:
  std::string parent_;
};

}  // namespace setup::testing

#pragma once
// Registry helpers of the engine's tests: a per-run key under
// HKCU\Software\JotterwickTests, and the uninstall entry in HKLM, both
// removed when the test ends.
#include <windows.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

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

// The deletions the system does at its next start (MoveFileEx's
// MOVEFILE_DELAY_UNTIL_REBOOT): those a test added, which go again with it.
class PendingRestartDeletions {
 public:
  PendingRestartDeletions() : before_(Read()) {}
  PendingRestartDeletions(const PendingRestartDeletions&) = delete;
  PendingRestartDeletions& operator=(const PendingRestartDeletions&) = delete;
  ~PendingRestartDeletions() {
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, kKey, 0, KEY_SET_VALUE, &key) != ERROR_SUCCESS) return;
    if (before_.empty()) RegDeleteValueW(key, kValue);
    else
      RegSetValueExW(key, kValue, 0, REG_MULTI_SZ, reinterpret_cast<const BYTE*>(before_.data()),
                     static_cast<DWORD>(before_.size() * sizeof(wchar_t)));
    RegCloseKey(key);
  }
  // The paths added since, in order, as the system names them ("\\??\\C:\\...").
  std::vector<std::wstring> Added() const {
    const std::vector<std::wstring> before = Deleted(before_), now = Deleted(Read());
    if (now.size() < before.size()) return {};
    return std::vector<std::wstring>(now.begin() + static_cast<std::ptrdiff_t>(before.size()), now.end());
  }

 private:
  static constexpr const wchar_t* kKey = L"SYSTEM\\CurrentControlSet\\Control\\Session Manager";
  static constexpr const wchar_t* kValue = L"PendingFileRenameOperations";

  // The value as stored: pairs of NUL-ended names, the second empty for a deletion.
  static std::wstring Read() {
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, kKey, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) return {};
    DWORD size = 0;
    std::wstring data;
    if (RegQueryValueExW(key, kValue, nullptr, nullptr, nullptr, &size) == ERROR_SUCCESS && size > 0) {
      data.resize(size / sizeof(wchar_t));
      RegQueryValueExW(key, kValue, nullptr, nullptr, reinterpret_cast<BYTE*>(data.data()), &size);
      data.resize(size / sizeof(wchar_t));
    }
    RegCloseKey(key);
    return data;
  }

  // The first name of each pair whose second is empty.
  static std::vector<std::wstring> Deleted(const std::wstring& value) {
    std::vector<std::wstring> names, deleted;
    for (size_t at = 0; at < value.size();) {
      const size_t end = std::min(value.find(L'\0', at), value.size());
      names.push_back(value.substr(at, end - at));
      at = end + 1;
    }
    for (size_t i = 0; i + 1 < names.size(); i += 2) {
      if (names[i].empty()) break;  // the list's end
      if (names[i + 1].empty()) deleted.push_back(names[i]);
    }
    return deleted;
  }

  std::wstring before_;
};

}  // namespace setup::testing

#pragma once
// LoadSettings and SaveSettings: the preferences, the note editor's font and
// colours and the main window's place and size in the per-user store, REG_SZ
// values under HKEY_CURRENT_USER\Software\Jotterwick\Settings.
#include <windows.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "common/win32/registry_key.h"
#include "jotterwk/settings/editor_look.h"
#include "jotterwk/base/preferences.h"
#include "jotterwk/settings/settings_text.h"

namespace jotterwk {

// Under HKEY_CURRENT_USER; the installer's setup list names the same key.
constexpr const char* kSettingsKeyPath = "Software\\Jotterwick\\Settings";

class SettingsStore {
 public:
  // Tests pass a key of their own.
  explicit SettingsStore(std::string keyPath = kSettingsKeyPath) : keyPath_(std::move(keyPath)) {}
  // The stored text, or nothing when the key (or the value) is missing or unreadable.
  std::optional<std::string> Read(const char* name) const;
  bool Write(const char* name, const std::string& text) const;
  const std::string& keyPath() const { return keyPath_; }

 private:
  std::string keyPath_;
};

// Reads through one handle of the key, opened once; a missing key reads as
// nothing stored.
class SettingsReader {
 public:
  explicit SettingsReader(const SettingsStore& store);
  std::optional<std::string> Read(const char* name) const;

 private:
  win32::RegistryKey key_;
};

// What loading applies to and saving reads from, besides the preferences.
struct SettingsWindow {
  HWND mainWindow = nullptr;
  EditorLook* editor = nullptr;
  // The place and size last seen in the normal state; nothing before the
  // window was first normal.
  const std::optional<WindowPlace>* restore = nullptr;
  std::function<void(bool)> onTop;
  std::function<void(int32_t keyCode, int32_t modifiers)> setHotKey;
  // Makes the window start minimised when it is shown.
  std::function<void()> startMinimized;
};

void LoadSettings(const SettingsStore& store, Preferences& prefs, bool reloading, const SettingsWindow& window);
void SaveSettings(const SettingsStore& store, const Preferences& prefs, const SettingsWindow& window);

// The window's outer place and size in twips (screen coordinates).
WindowPlace PlaceOf(HWND window);

// Moves a window that no monitor shows (one taken away since it was placed,
// as a laptop leaves its dock) onto the nearest monitor's work area.
void KeepOnAMonitor(HWND window);

}  // namespace jotterwk

#include "jotterwk/settings/settings_store.h"

#include <exception>
#include <vector>

#include "common/win32/handles.h"
#include "common/win32/window.h"

namespace jotterwk {

namespace {

// Every read-and-apply and every write below stands by itself: a failure skips it.
using win32::IgnoringFailures;

win32::OwnedKey OpenKey(const std::string& path, bool create) {
  HKEY key = nullptr;
  LONG result = create ? RegCreateKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr,
                                         &key, nullptr)
                       : RegOpenKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, KEY_QUERY_VALUE, &key);
  return win32::OwnedKey(result == ERROR_SUCCESS ? key : nullptr);
}

void MoveTo(HWND window, int x, int y) {
  SetWindowPos(window, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}
void SizeTo(HWND window, int width, int height) {
  SetWindowPos(window, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void ApplyPlace(HWND window, const StoredPlace& stored) {
  StoredPlace applied = PlaceToApply(stored, win32::ScreenWidthTwips(), win32::ScreenHeightTwips());
  auto current = [window] {
    RECT r{};
    GetWindowRect(window, &r);
    return r;
  };
  if (applied.left) IgnoringFailures([&] { MoveTo(window, win32::TwipsToPixels(*applied.left), current().top); });
  if (applied.top) IgnoringFailures([&] { MoveTo(window, current().left, win32::TwipsToPixels(*applied.top)); });
  if (applied.width) {
    IgnoringFailures([&] {
      RECT r = current();
      SizeTo(window, win32::TwipsToPixels(*applied.width), r.bottom - r.top);
    });
  }
  if (applied.height) {
    IgnoringFailures([&] {
      RECT r = current();
      SizeTo(window, r.right - r.left, win32::TwipsToPixels(*applied.height));
    });
  }
}

void ApplyEditorLook(const SettingLookup& lookup, EditorLook& editor) {
  auto textOf = [&](const char* key) { return SettingText(lookup, key); };
  std::optional<std::string> name;
  std::optional<double> points;
  IgnoringFailures([&] { name = textOf("TextFont"); });
  IgnoringFailures([&] { points = ReadFontSize(textOf("TextSize")); });
  IgnoringFailures([&] { editor.SetFont(name, points); });
  IgnoringFailures([&] {
    if (auto colour = ReadColour(textOf("TextBackColor"))) editor.SetBackColor(*colour);
  });
  IgnoringFailures([&] {
    if (auto colour = ReadColour(textOf("TextForeColor"))) editor.SetForeColor(*colour);
  });
}

// The place to store: the remembered normal one while minimised or maximised.
std::optional<WindowPlace> PlaceToStore(const SettingsWindow& window) {
  if (IsIconic(window.mainWindow) || IsZoomed(window.mainWindow)) {
    if (window.restore && *window.restore) return **window.restore;
    return std::nullopt;
  }
  return PlaceOf(window.mainWindow);
}

std::optional<std::string> ReadValue(HKEY key, const char* name) {
  if (!key) return std::nullopt;
  DWORD type = 0, size = 0;
  if (RegQueryValueExA(key, name, nullptr, &type, nullptr, &size) != ERROR_SUCCESS || type != REG_SZ)
    return std::nullopt;
  std::vector<char> buffer(size + 1, '\0');
  if (RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE*>(buffer.data()), &size) != ERROR_SUCCESS)
    return std::nullopt;
  buffer[size] = '\0';
  return std::string(buffer.data());
}

}  // namespace

std::optional<std::string> SettingsStore::Read(const char* name) const {
  return ReadValue(OpenKey(keyPath_, false).get(), name);
}

SettingsReader::SettingsReader(const SettingsStore& store) : key_(OpenKey(store.keyPath(), false)) {}

std::optional<std::string> SettingsReader::Read(const char* name) const { return ReadValue(key_.get(), name); }

bool SettingsStore::Write(const char* name, const std::string& text) const {
  win32::OwnedKey key = OpenKey(keyPath_, true);
  if (!key) return false;
  return RegSetValueExA(key.get(), name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                        static_cast<DWORD>(text.size() + 1)) == ERROR_SUCCESS;
}

WindowPlace PlaceOf(HWND window) {
  RECT r{};
  GetWindowRect(window, &r);
  return {win32::PixelsToTwips(r.left), win32::PixelsToTwips(r.top), win32::PixelsToTwips(r.right - r.left),
          win32::PixelsToTwips(r.bottom - r.top)};
}

void LoadSettings(const SettingsStore& store, Preferences& prefs, bool reloading, const SettingsWindow& window) {
  // One open of the key for all 23 reads; each read still fails on its own.
  const SettingsReader reader(store);
  SettingLookup lookup = [&reader](const char* key) { return reader.Read(key); };
  StoredPlace stored;
  IgnoringFailures([&] {
    auto windowValue = [&](const char* key) -> std::optional<int32_t> {
      std::optional<std::string> text = lookup(key);
      if (!text) return std::nullopt;
      return ReadLeadingInteger(*text);
    };
    stored.left = windowValue("Left");
    stored.top = windowValue("Top");
    stored.height = windowValue("Height");
    stored.width = windowValue("Width");
  });
  ReadPreferences(lookup, prefs);
  if (window.editor) ApplyEditorLook(lookup, *window.editor);
  NormaliseTrayChoice(prefs);
  if (window.onTop) IgnoringFailures([&] { window.onTop(prefs.bOnTop); });
  if (prefs.bStartMinimized && !reloading && window.startMinimized) IgnoringFailures([&] { window.startMinimized(); });
  if (window.mainWindow) ApplyPlace(window.mainWindow, stored);
  if (prefs.bHotKey && window.setHotKey)
    IgnoringFailures([&] { window.setHotKey(prefs.hotKeyCode, prefs.hotKeyModifiers); });
}

void SaveSettings(const SettingsStore& store, const Preferences& prefs, const SettingsWindow& window) {
  auto write = [&](const char* key, const std::string& text) { IgnoringFailures([&] { store.Write(key, text); }); };
  if (window.mainWindow) {
    if (std::optional<WindowPlace> place = PlaceToStore(window)) {
      write("Left", IntegerText(place->left));
      write("Top", IntegerText(place->top));
      write("Height", IntegerText(place->height));
      write("Width", IntegerText(place->width));
    }
  }
  for (const auto& [key, text] : PreferenceTexts(prefs)) write(key, text);
  if (window.editor) {
    const EditorStyle& look = window.editor->style();
    write("TextFont", look.fontName);
    write("TextSize", FontSizeText(look.fontSize));
    write("TextBackColor", IntegerText(look.backColor));
    write("TextForeColor", IntegerText(look.foreColor));
  }
}

}  // namespace jotterwk

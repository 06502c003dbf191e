#include "jotterwk/settings/settings_store.h"

#include <exception>

#include "common/win32/registry_key.h"
#include "common/win32/window.h"

namespace jotterwk {

namespace {

// Every read-and-apply and every write below stands by itself: a failure skips it.
using win32::IgnoringFailures;

win32::RegistryKey OpenForReading(const std::string& path) {
  win32::RegistryKey key;
  key.Open(HKEY_CURRENT_USER, path, KEY_QUERY_VALUE);
  return key;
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
  using win32::MoveWindowTo, win32::TwipsToPixels;
  if (applied.left) IgnoringFailures([&] { MoveWindowTo(window, TwipsToPixels(*applied.left), current().top); });
  if (applied.top) IgnoringFailures([&] { MoveWindowTo(window, current().left, TwipsToPixels(*applied.top)); });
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
  IgnoringFailures([&] { KeepOnAMonitor(window); });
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

// The text up to its first NUL, as the note keeper has always read its values.
std::optional<std::string> ReadValue(const win32::RegistryKey& key, const char* name) {
  std::string text;
  if (key.QueryString(name, text) != ERROR_SUCCESS) return std::nullopt;
  return std::string(text.c_str());
}

}  // namespace

void KeepOnAMonitor(HWND window) {
  RECT place{};
  if (IsIconic(window) || !GetWindowRect(window, &place) || MonitorFromRect(&place, MONITOR_DEFAULTTONULL)) return;
  MONITORINFO monitor{sizeof monitor};
  if (!GetMonitorInfoW(MonitorFromRect(&place, MONITOR_DEFAULTTONEAREST), &monitor)) return;
  const RECT& work = monitor.rcWork;
  const ScreenPoint onto =
      OntoWorkArea({place.left, place.top, place.right, place.bottom}, {work.left, work.top, work.right, work.bottom});
  win32::MoveWindowTo(window, onto.x, onto.y);
}

std::optional<std::string> SettingsStore::Read(const char* name) const {
  return ReadValue(OpenForReading(keyPath_), name);
}

SettingsReader::SettingsReader(const SettingsStore& store) : key_(OpenForReading(store.keyPath())) {}

std::optional<std::string> SettingsReader::Read(const char* name) const { return ReadValue(key_, name); }

bool SettingsStore::Write(const char* name, const std::string& text) const {
  win32::RegistryKey key;
  if (key.Create(HKEY_CURRENT_USER, keyPath_, KEY_SET_VALUE) != ERROR_SUCCESS) return false;
  return key.SetString(name, text) == ERROR_SUCCESS;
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

#pragma once
// The settings' text forms in the store and the rules for reading them back,
// the 23 keys in the order both loading and saving handle them, and the
// screen-size rules for the stored window place.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "jotterwk/base/preferences.h"

namespace jotterwk {

constexpr const char* kSettingsApplication = "Jotterwick";
constexpr const char* kSettingsSection = "Settings";

enum class SettingKind { WindowValue, Boolean, WholeNumber, FontName, FontSize, Colour };

struct SettingKey {
  const char* name;
  SettingKind kind;
  const char* defaultText;  // null: the key has no default (nothing is applied)
};

inline constexpr std::array<SettingKey, 23> kSettingKeys{{
    {"Left", SettingKind::WindowValue, nullptr},
    {"Top", SettingKind::WindowValue, nullptr},
    {"Height", SettingKind::WindowValue, nullptr},
    {"Width", SettingKind::WindowValue, nullptr},
    {"ConfirmDelete", SettingKind::Boolean, "True"},
    {"ConfirmPrint", SettingKind::Boolean, "True"},
    {"ConfirmClose", SettingKind::Boolean, "True"},
    {"OnTop", SettingKind::Boolean, "False"},
    {"StartMinimized", SettingKind::Boolean, "False"},
    {"MinOnClose", SettingKind::Boolean, "False"},
    {"ShowInTaskbar", SettingKind::Boolean, "False"},
    {"ShowInSystray", SettingKind::Boolean, "True"},
    {"SaveOnExit", SettingKind::Boolean, "True"},
    {"SaveEvery", SettingKind::WholeNumber, "0"},
    {"SaveOnMin", SettingKind::Boolean, "False"},
    {"Sorted", SettingKind::Boolean, "False"},
    {"HotKey", SettingKind::Boolean, "True"},
    {"HotKeyCode", SettingKind::WholeNumber, "72"},
    {"HotKeyModifiers", SettingKind::WholeNumber, "6"},
    {"TextFont", SettingKind::FontName, "Arial"},
    {"TextSize", SettingKind::FontSize, "9"},
    {"TextBackColor", SettingKind::Colour, "16777215"},
    {"TextForeColor", SettingKind::Colour, "0"},
}};

// The note editor's look as the store holds it.
struct EditorStyle {
  std::string fontName = "Arial";
  double fontSize = 9;
  uint32_t backColor = 16777215;  // red in the low byte
  uint32_t foreColor = 0;
};

// A window's place and size in twips. 32-bit: wide screens pass 32,767 twips.
struct WindowPlace {
  int32_t left = 0;
  int32_t top = 0;
  int32_t width = 0;
  int32_t height = 0;
};

// --- Text forms written to the store.
std::string BooleanText(bool value);
std::string IntegerText(int64_t value);
// At most four decimals, no trailing zeros: 9 -> "9", 8.25 -> "8.25".
std::string FontSizeText(double points);

// --- Reading rules. An empty optional means the text cannot be converted.
// "True"/"False" in any case, or a number (0 false, any other true).
std::optional<bool> ReadBoolean(std::string_view text);
// The whole text is a number, rounded to the nearest whole number (halves to
// even), within [low, high].
std::optional<int64_t> ReadWholeNumber(std::string_view text, int64_t low, int64_t high);
// The number at the start of the text (leading blanks skipped); 0 when the
// text does not start with one. Empty only for a number beyond double range.
std::optional<double> ReadLeadingNumber(std::string_view text);
// The number at the start, rounded halves to even, as a 32-bit integer.
std::optional<int32_t> ReadLeadingInteger(std::string_view text);
// A colour: the number at the start, a 24-bit red-low-byte value.
std::optional<uint32_t> ReadColour(std::string_view text);
// A font size in points: the number at the start; 0 reads as 9. Sizes the
// editor cannot take (negative, absurdly large) give nothing.
std::optional<double> ReadFontSize(std::string_view text);
// Rounds halves to the even neighbour.
double RoundHalfEven(double value);
// A stored font name the editor takes as it stands: not empty, no NUL, and
// no longer than a face name can be.
constexpr size_t kLongestFontName = 31;
bool UsableFontName(std::string_view name);
// A screen font's name the font list offers: a usable name, and not one of
// the vertical faces of East Asian fonts ("@MS Gothic"), which set the
// editor's text on its side.
bool OfferedInFontList(std::string_view name);

// --- Preferences from and to the store.
// The store's reader: the stored text of a key, or nothing when it is missing.
using SettingLookup = std::function<std::optional<std::string>(const char* key)>;

// The stored text of a key, or its default when it is missing ("" for none).
std::string SettingText(const SettingLookup& lookup, const char* key);

// Reads "ConfirmDelete" through "HotKeyModifiers" in order; a missing key
// takes its default, a text that cannot be converted leaves the variable.
void ReadPreferences(const SettingLookup& lookup, Preferences& prefs);
// Both tray and taskbar off never stands: it becomes "Show only in taskbar".
void NormaliseTrayChoice(Preferences& prefs);
// The fifteen preference keys with their text forms, in order.
std::vector<std::pair<const char*, std::string>> PreferenceTexts(const Preferences& prefs);

// --- Window place rules.
// Which stored values are applied: left and top up to the screen's size,
// width and height below it. A missing key applies nothing.
struct StoredPlace {
  std::optional<int32_t> left, top, height, width;
};
StoredPlace PlaceToApply(const StoredPlace& stored, int32_t screenWidth, int32_t screenHeight);

// A window's or a monitor's work area's edges, in pixels.
struct ScreenBox {
  int32_t left, top, right, bottom;
};
struct ScreenPoint {
  int32_t x, y;
};
// Where a window that no monitor shows goes: the nearest place within the
// work area; one larger than it keeps its top-left corner inside, so that
// the caption can still be reached.
ScreenPoint OntoWorkArea(const ScreenBox& window, const ScreenBox& workArea);

}  // namespace jotterwk

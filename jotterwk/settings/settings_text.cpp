#include "jotterwk/settings/settings_text.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <limits>

namespace jotterwk {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// Length of the decimal number at the start of text (sign, digits, point,
// exponent), 0 when it does not start with one.
size_t NumberLength(std::string_view text) {
  size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  size_t digits = 0;
  while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
  }
  if (digits == 0) return 0;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    size_t e = i + 1;
    if (e < text.size() && (text[e] == '+' || text[e] == '-')) ++e;
    size_t expDigits = 0;
    while (e < text.size() && IsDigit(text[e])) ++e, ++expDigits;
    if (expDigits > 0) i = e;
  }
  return i;
}

// The number spelt by exactly these characters (already checked by NumberLength).
std::optional<double> ParseNumber(std::string_view spelt) {
  std::string copy(spelt);
  double value = std::strtod(copy.c_str(), nullptr);
  if (!std::isfinite(value)) return std::nullopt;
  return value;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  }
  return true;
}

std::optional<double> ReadWholeText(std::string_view text) {
  text = Trimmed(text);
  size_t length = NumberLength(text);
  if (length == 0 || length != text.size()) return std::nullopt;
  return ParseNumber(text);
}

std::optional<int64_t> RoundedInRange(double value, int64_t low, int64_t high) {
  double rounded = RoundHalfEven(value);
  if (rounded < static_cast<double>(low) || rounded > static_cast<double>(high)) return std::nullopt;
  return static_cast<int64_t>(rounded);
}

constexpr double kLargestFontSize = 2048;
constexpr double kFallbackFontSize = 9;
constexpr uint32_t kLargestColour = 0xFFFFFF;

struct BooleanPreference {
  const char* key;
  bool Preferences::*member;
};

}  // namespace

double RoundHalfEven(double value) {
  double floor = std::floor(value);
  double fraction = value - floor;
  if (fraction > 0.5) return floor + 1;
  if (fraction < 0.5) return floor;
  return std::fmod(floor, 2) == 0 ? floor : floor + 1;
}

std::string BooleanText(bool value) { return value ? "True" : "False"; }

std::string IntegerText(int64_t value) { return std::to_string(value); }

std::string FontSizeText(double points) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.4f", points);
  std::string text(buffer);
  size_t point = text.find('.');
  if (point != std::string::npos) {
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
  }
  if (text == "-0") text = "0";
  return text;
}

std::optional<bool> ReadBoolean(std::string_view text) {
  std::string_view trimmed = Trimmed(text);
  if (EqualsIgnoringCase(trimmed, "True")) return true;
  if (EqualsIgnoringCase(trimmed, "False")) return false;
  std::optional<double> number = ReadWholeText(trimmed);
  if (!number) return std::nullopt;
  return *number != 0;
}

std::optional<int64_t> ReadWholeNumber(std::string_view text, int64_t low, int64_t high) {
  std::optional<double> number = ReadWholeText(text);
  if (!number) return std::nullopt;
  return RoundedInRange(*number, low, high);
}

std::optional<double> ReadLeadingNumber(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  size_t length = NumberLength(text);
  if (length == 0) return 0.0;
  return ParseNumber(text.substr(0, length));
}

std::optional<int32_t> ReadLeadingInteger(std::string_view text) {
  std::optional<double> number = ReadLeadingNumber(text);
  if (!number) return std::nullopt;
  std::optional<int64_t> rounded = RoundedInRange(*number, INT32_MIN, INT32_MAX);
  if (!rounded) return std::nullopt;
  return static_cast<int32_t>(*rounded);
}

std::optional<uint32_t> ReadColour(std::string_view text) {
  std::optional<double> number = ReadLeadingNumber(text);
  if (!number) return std::nullopt;
  std::optional<int64_t> rounded = RoundedInRange(*number, 0, kLargestColour);
  if (!rounded) return std::nullopt;
  return static_cast<uint32_t>(*rounded);
}

bool UsableFontName(std::string_view name) {
  return !name.empty() && name.size() <= kLongestFontName && name.find('\0') == std::string_view::npos;
}

bool OfferedInFontList(std::string_view name) { return UsableFontName(name) && name.front() != '@'; }

std::optional<double> ReadFontSize(std::string_view text) {
  std::optional<double> number = ReadLeadingNumber(text);
  if (!number || *number < 0 || *number > kLargestFontSize) return std::nullopt;
  if (*number == 0) return kFallbackFontSize;
  return *number;
}

namespace {

constexpr BooleanPreference kBooleansBeforeSaveEvery[] = {
    {"ConfirmDelete", &Preferences::bConfirmDelete}, {"ConfirmPrint", &Preferences::bConfirmPrint},
    {"ConfirmClose", &Preferences::bConfirmClose},   {"OnTop", &Preferences::bOnTop},
    {"StartMinimized", &Preferences::bStartMinimized}, {"MinOnClose", &Preferences::bMinOnClose},
    {"ShowInTaskbar", &Preferences::bShowInTaskbar}, {"ShowInSystray", &Preferences::bShowInSystray},
    {"SaveOnExit", &Preferences::bSaveOnExit},
};
constexpr BooleanPreference kBooleansAfterSaveEvery[] = {
    {"SaveOnMin", &Preferences::bSaveOnMin},
    {"Sorted", &Preferences::bSorted},
    {"HotKey", &Preferences::bHotKey},
};

const char* DefaultText(const char* key) {
  for (const SettingKey& setting : kSettingKeys) {
    if (std::string_view(setting.name) == key) return setting.defaultText;
  }
  return nullptr;
}


}  // namespace

std::string SettingText(const SettingLookup& lookup, const char* key) {
  std::optional<std::string> stored = lookup(key);
  if (stored) return *stored;
  const char* fallback = DefaultText(key);
  return fallback ? fallback : "";
}

namespace {

void ReadBooleans(const SettingLookup& lookup, Preferences& prefs, const BooleanPreference* first,
                  const BooleanPreference* last) {
  for (const BooleanPreference* item = first; item != last; ++item) {
    if (std::optional<bool> value = ReadBoolean(SettingText(lookup, item->key))) prefs.*(item->member) = *value;
  }
}

template <typename Integer>
void ReadInteger(const SettingLookup& lookup, const char* key, Integer& target) {
  std::optional<int64_t> value =
      ReadWholeNumber(SettingText(lookup, key), std::numeric_limits<Integer>::min(),
                      std::numeric_limits<Integer>::max());
  if (value) target = static_cast<Integer>(*value);
}

}  // namespace

void ReadPreferences(const SettingLookup& lookup, Preferences& prefs) {
  ReadBooleans(lookup, prefs, std::begin(kBooleansBeforeSaveEvery), std::end(kBooleansBeforeSaveEvery));
  ReadInteger(lookup, "SaveEvery", prefs.saveEvery);
  ReadBooleans(lookup, prefs, std::begin(kBooleansAfterSaveEvery), std::end(kBooleansAfterSaveEvery));
  ReadInteger(lookup, "HotKeyCode", prefs.hotKeyCode);
  ReadInteger(lookup, "HotKeyModifiers", prefs.hotKeyModifiers);
}

void NormaliseTrayChoice(Preferences& prefs) {
  if (!prefs.bShowInSystray) prefs.bShowInTaskbar = true;
}

std::vector<std::pair<const char*, std::string>> PreferenceTexts(const Preferences& prefs) {
  std::vector<std::pair<const char*, std::string>> texts;
  for (const BooleanPreference& item : kBooleansBeforeSaveEvery)
    texts.emplace_back(item.key, BooleanText(prefs.*(item.member)));
  texts.emplace_back("SaveEvery", IntegerText(prefs.saveEvery));
  for (const BooleanPreference& item : kBooleansAfterSaveEvery)
    texts.emplace_back(item.key, BooleanText(prefs.*(item.member)));
  texts.emplace_back("HotKeyCode", IntegerText(prefs.hotKeyCode));
  texts.emplace_back("HotKeyModifiers", IntegerText(prefs.hotKeyModifiers));
  return texts;
}

StoredPlace PlaceToApply(const StoredPlace& stored, int32_t screenWidth, int32_t screenHeight) {
  StoredPlace applied;
  if (stored.left && *stored.left <= screenWidth) applied.left = stored.left;
  if (stored.top && *stored.top <= screenHeight) applied.top = stored.top;
  if (stored.width && *stored.width < screenWidth) applied.width = stored.width;
  if (stored.height && *stored.height < screenHeight) applied.height = stored.height;
  return applied;
}

ScreenPoint OntoWorkArea(const ScreenBox& window, const ScreenBox& workArea) {
  const int64_t width = int64_t{window.right} - window.left, height = int64_t{window.bottom} - window.top;
  auto within = [](int32_t start, int64_t size, int32_t low, int32_t high) {
    const int64_t last = std::max<int64_t>(low, high - size);
    return static_cast<int32_t>(std::clamp<int64_t>(start, low, last));
  };
  return {within(window.left, width, workArea.left, workArea.right),
          within(window.top, height, workArea.top, workArea.bottom)};
}

}  // namespace jotterwk

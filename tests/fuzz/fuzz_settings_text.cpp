// Stored settings texts come from the user's registry, and the Options dialog
// reads what the user types: every reading rule must take any bytes, and what
// it yields must be in range and survive a round trip.
#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>

#include "jotterwk/settings/font_choices.h"
#include "jotterwk/settings/hotkey_keys.h"
#include "jotterwk/settings/options_rules.h"
#include "jotterwk/settings/settings_text.h"
#include "tests/fuzz/fuzz_support.h"

using namespace jotterwk;

namespace {

// Four decimals are kept: the text is off by at most half the last place
// (plus the binary representation's slack) and reads back to itself.
void CheckFontSizeStored(double points) {
  std::string stored = FontSizeText(points);
  auto again = ReadLeadingNumber(stored);
  FUZZ_CHECK(again && *again - points <= 0.0000501 && points - *again <= 0.0000501);
  FUZZ_CHECK(FontSizeText(*again) == stored);
}

void CheckSingleReadings(const std::string& text) {
  if (auto boolean = ReadBoolean(text)) FUZZ_CHECK(ReadBoolean(BooleanText(*boolean)) == boolean);
  if (auto whole = ReadWholeNumber(text, -32768, 32767)) {
    FUZZ_CHECK(*whole >= -32768 && *whole <= 32767);
    FUZZ_CHECK(ReadWholeNumber(IntegerText(*whole), -32768, 32767) == whole);
  }
  if (auto leading = ReadLeadingInteger(text)) FUZZ_CHECK(ReadLeadingInteger(IntegerText(*leading)) == leading);
  if (auto colour = ReadColour(text)) {
    FUZZ_CHECK(*colour <= 0xFFFFFF);
    FUZZ_CHECK(ReadColour(IntegerText(*colour)) == colour);
  }
  if (auto points = ReadFontSize(text)) {
    FUZZ_CHECK(*points > 0 && *points <= 2048);
    CheckFontSizeStored(*points);
  }
  // "TextFont" is taken as it stands when the editor can hold it.
  FUZZ_CHECK(UsableFontName(text) ==
        (!text.empty() && text.size() <= kLongestFontName && text.find('\0') == std::string::npos));
}

// "HotKeyCode" selects its entry in the Options dialog's key list, if any.
void CheckHotKeyCode(const std::string& text) {
  auto code = ReadWholeNumber(text, INT32_MIN, INT32_MAX);
  if (!code) return;
  int index = HotKeyEntryIndexOfCode(static_cast<int>(*code));
  const auto& entries = HotKeyEntries();
  FUZZ_CHECK(index >= -1 && index < static_cast<int>(entries.size()));
  if (index >= 0) FUZZ_CHECK(HotKeyCodeOfEntry(entries[static_cast<size_t>(index)]) == *code);
  bool listed = (*code >= 'A' && *code <= 'Z') || (*code >= '0' && *code <= '9') || (*code >= 112 && *code <= 123);
  FUZZ_CHECK(listed == (index >= 0));
  HotKeyCodeOfEntry(text);
}

// The minutes box: the number at its start, rounded, held to 16 bits on the
// side of its sign.
void CheckMinutes(const std::string& text) {
  int16_t minutes = MinutesFromText(text);
  std::optional<double> number = ReadLeadingNumber(text);
  size_t first = text.find_first_not_of(" \t\r\n");
  bool negative = first != std::string::npos && text[first] == '-';
  double wanted = number ? RoundHalfEven(*number) : negative ? -32768.0 : 32767.0;
  wanted = std::fmax(-32768.0, std::fmin(32767.0, wanted));
  FUZZ_CHECK(minutes == static_cast<int16_t>(wanted));
}

// The font dialog's size box: the whole text a plain decimal, read as the
// stored size would be.
void CheckTypedFontSize(const std::string& text) {
  auto typed = FontSizeFromText(text);
  if (!typed) return;
  FUZZ_CHECK(*typed > 0 && *typed <= 2048);
  FUZZ_CHECK(ReadLeadingNumber(text) == typed);
  FUZZ_CHECK(ReadFontSize(text) == typed);
  CheckFontSizeStored(*typed);
}

// The window's stored place: each value applied by itself against the screen.
void CheckPlace(FuzzedDataProvider& input) {
  StoredPlace stored;
  std::optional<int32_t>* values[] = {&stored.left, &stored.top, &stored.height, &stored.width};
  for (auto* value : values) {
    if (input.ConsumeBool()) *value = ReadLeadingInteger(input.ConsumeRandomLengthString(32));
  }
  const int32_t screenWidth = input.ConsumeIntegral<int32_t>(), screenHeight = input.ConsumeIntegral<int32_t>();
  StoredPlace applied = PlaceToApply(stored, screenWidth, screenHeight);
  auto same = [](const std::optional<int32_t>& got, const std::optional<int32_t>& value, bool fits) {
    FUZZ_CHECK(got == (value && fits ? value : std::nullopt));
  };
  same(applied.left, stored.left, stored.left && *stored.left <= screenWidth);
  same(applied.top, stored.top, stored.top && *stored.top <= screenHeight);
  same(applied.width, stored.width, stored.width && *stored.width < screenWidth);
  same(applied.height, stored.height, stored.height && *stored.height < screenHeight);
}

// Any preferences written as SaveSettings writes them, in the keys' order,
// read back to themselves whatever the variables held before.
void CheckPreferencesRoundTrip(FuzzedDataProvider& input) {
  Preferences prefs, before;
  for (Preferences* p : {&prefs, &before}) {
    for (bool* flag : {&p->bConfirmDelete, &p->bConfirmPrint, &p->bConfirmClose, &p->bOnTop, &p->bStartMinimized,
                       &p->bMinOnClose, &p->bShowInTaskbar, &p->bShowInSystray, &p->bSaveOnExit, &p->bSaveOnMin,
                       &p->bSorted, &p->bHotKey})
      *flag = input.ConsumeBool();
    p->saveEvery = input.ConsumeIntegral<int16_t>();
    p->hotKeyCode = input.ConsumeIntegral<int32_t>();
    p->hotKeyModifiers = input.ConsumeIntegral<int32_t>();
  }
  const auto texts = PreferenceTexts(prefs);
  FUZZ_CHECK(texts.size() == 15);
  for (size_t i = 0; i < texts.size(); ++i) FUZZ_CHECK(std::string(texts[i].first) == kSettingKeys[4 + i].name);
  Preferences back = before;
  ReadPreferences(
      [&](const char* key) -> std::optional<std::string> {
        for (const auto& [name, text] : texts) {
          if (std::string(name) == key) return text;
        }
        return std::nullopt;
      },
      back);
  // The text forms tell every value apart, so equal texts mean equal values.
  FUZZ_CHECK(PreferenceTexts(back) == texts);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  CheckSingleReadings(text);
  CheckHotKeyCode(text);
  CheckMinutes(text);
  CheckTypedFontSize(text);

  Preferences prefs;
  ReadPreferences([&](const char*) -> std::optional<std::string> { return text; }, prefs);
  NormaliseTrayChoice(prefs);
  FUZZ_CHECK(prefs.bShowInSystray || prefs.bShowInTaskbar);

  FuzzedDataProvider input(data, size);
  CheckPlace(input);
  CheckPreferencesRoundTrip(input);
  return 0;
}

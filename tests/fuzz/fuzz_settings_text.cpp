// Stored settings texts come from the user's registry: every reading rule must
// take any bytes, and what it yields must be in range and survive a round trip.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "jotterwk/settings/settings_text.h"

using namespace jotterwk;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);

  if (auto boolean = ReadBoolean(text)) {
    if (ReadBoolean(BooleanText(*boolean)) != boolean) std::abort();
  }
  if (auto whole = ReadWholeNumber(text, -32768, 32767)) {
    if (*whole < -32768 || *whole > 32767) std::abort();
    if (ReadWholeNumber(IntegerText(*whole), -32768, 32767) != whole) std::abort();
  }
  if (auto leading = ReadLeadingInteger(text)) {
    if (ReadLeadingInteger(IntegerText(*leading)) != leading) std::abort();
  }
  if (auto colour = ReadColour(text)) {
    if (*colour > 0xFFFFFF) std::abort();
  }
  if (auto points = ReadFontSize(text)) {
    if (!(*points > 0 && *points <= 2048)) std::abort();
    // Four decimals are kept: the text is off by at most half the last place
    // (plus the binary representation's slack) and reads back to itself.
    std::string stored = FontSizeText(*points);
    auto again = ReadLeadingNumber(stored);
    if (!again || *again - *points > 0.0000501 || *points - *again > 0.0000501) std::abort();
    if (FontSizeText(*again) != stored) std::abort();
  }

  Preferences prefs;
  ReadPreferences([&](const char*) -> std::optional<std::string> { return text; }, prefs);
  NormaliseTrayChoice(prefs);
  if (!prefs.bShowInSystray && !prefs.bShowInTaskbar) std::abort();
  return 0;
}

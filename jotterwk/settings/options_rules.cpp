#include "jotterwk/settings/options_rules.h"

#include <cstdlib>
#include <limits>
#include <optional>

#include "jotterwk/settings/settings_text.h"

namespace jotterwk {

int16_t MinutesFromText(const std::string& text) {
  // A number beyond double range is held like any other too large number of
  // its sign; strtod reads it as an infinity of that sign.
  std::optional<double> number = ReadLeadingNumber(text);
  double rounded = RoundHalfEven(number ? *number : std::strtod(text.c_str(), nullptr));
  constexpr double kLowest = std::numeric_limits<int16_t>::min();
  constexpr double kHighest = std::numeric_limits<int16_t>::max();
  if (rounded < kLowest) rounded = kLowest;
  if (rounded > kHighest) rounded = kHighest;
  return static_cast<int16_t>(rounded);
}

int HotKeyModifiersOf(bool alt, bool ctrl, bool shift) {
  return (alt ? modifiers::kAlt : 0) + (ctrl ? modifiers::kCtrl : 0) + (shift ? modifiers::kShift : 0);
}

bool HotKeyChoiceComplete(bool useHotKey, bool alt, bool ctrl, bool keySelected) {
  return !useHotKey || ((ctrl || alt) && keySelected);
}

ShowChoice ShowChoiceOf(bool showInSystray, bool showInTaskbar) {
  if (!showInSystray) return ShowChoice::TaskbarOnly;
  return showInTaskbar ? ShowChoice::Both : ShowChoice::SystrayOnly;
}

ShowPreferences ShowPreferencesOf(ShowChoice choice) {
  if (choice == ShowChoice::SystrayOnly) return {true, false};
  return {choice != ShowChoice::TaskbarOnly, true};
}

}  // namespace jotterwk

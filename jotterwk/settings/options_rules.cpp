#include "jotterwk/settings/options_rules.h"

#include <cctype>
#include <cmath>
#include <limits>

namespace jotterwk {

namespace {

bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// Sign, digits and a decimal part at the start of the text, after blanks.
double LeadingNumber(const std::string& text) {
  size_t at = 0;
  while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
  bool negative = false;
  if (at < text.size() && (text[at] == '-' || text[at] == '+')) negative = text[at++] == '-';
  double value = 0;
  bool anyDigit = false;
  for (; at < text.size() && IsDigit(text[at]); ++at, anyDigit = true) value = value * 10 + (text[at] - '0');
  if (at < text.size() && text[at] == '.') {
    double scale = 0.1;
    for (++at; at < text.size() && IsDigit(text[at]); ++at, scale /= 10, anyDigit = true)
      value += (text[at] - '0') * scale;
  }
  if (!anyDigit) return 0;
  return negative ? -value : value;
}

double RoundHalfEven(double value) {
  double floor = std::floor(value);
  double fraction = value - floor;
  if (fraction > 0.5) return floor + 1;
  if (fraction < 0.5) return floor;
  return std::fmod(floor, 2.0) == 0 ? floor : floor + 1;
}

}  // namespace

int16_t MinutesFromText(const std::string& text) {
  double rounded = RoundHalfEven(LeadingNumber(text));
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

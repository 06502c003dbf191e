#include "jotterwk/settings/options_rules.h"

#include <gtest/gtest.h>

#include "jotterwk/settings/font_choices.h"
#include "jotterwk/settings/hotkey_keys.h"

namespace jotterwk {
namespace {

TEST(HotKeyEntries, FortyEightKeysAndTheirCodes) {
  const auto& entries = HotKeyEntries();
  ASSERT_EQ(entries.size(), 48u);
  for (int i = 0; i < 26; ++i) {
    EXPECT_EQ(entries[i], std::string(1, static_cast<char>('A' + i)));
    EXPECT_EQ(HotKeyCodeOfEntry(entries[i]), 65 + i);
  }
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(entries[26 + i], std::string(1, static_cast<char>('0' + i)));
    EXPECT_EQ(HotKeyCodeOfEntry(entries[26 + i]), 48 + i);
  }
  for (int n = 1; n <= 12; ++n) {
    EXPECT_EQ(entries[35 + n], "F" + std::to_string(n));
    EXPECT_EQ(HotKeyCodeOfEntry(entries[35 + n]), 111 + n);
  }
}

TEST(HotKeyEntries, CodeToPositionAndBack) {
  for (int i = 0; i < 48; ++i) EXPECT_EQ(HotKeyEntryIndexOfCode(HotKeyCodeOfEntry(HotKeyEntries()[i])), i);
  EXPECT_EQ(HotKeyEntryIndexOfCode(72), 7);  // H, the default
  for (int code : {0, 47, 58, 64, 91, 97, 111, 124, 130, -1, 100000}) EXPECT_EQ(HotKeyEntryIndexOfCode(code), -1) << code;
  EXPECT_EQ(HotKeyCodeOfEntry(""), 0);
  EXPECT_EQ(HotKeyCodeOfEntry("Fx"), 0);
}

TEST(MinutesFromText, NumberAtTheStartRoundedHalvesToEven) {
  const std::pair<const char*, int> cases[] = {
      {"abc", 0}, {"", 0},   {"5", 5},    {"1.5", 2},   {"2.5", 2}, {"0.5", 0},   {"3.7", 4},
      {"12a", 12}, {" 7", 7}, {"-3", -3},  {"-2.5", -2}, {".6", 1},  {"999", 999}, {"-", 0},
      {"99999", 32767}, {"-99999", -32768}, {"1e999", 32767},
      // Beyond double range a number keeps its sign (found by fuzz_settings_text).
      {"-1e999", -32768}, {" -04e442\x1d)4F12A", -32768},
  };
  for (const auto& [text, minutes] : cases) EXPECT_EQ(MinutesFromText(text), minutes) << '"' << text << '"';
}

TEST(HotKeyChoice, ModifiersAndCompleteness) {
  EXPECT_EQ(HotKeyModifiersOf(false, true, true), 6);
  EXPECT_EQ(HotKeyModifiersOf(true, false, false), 1);
  EXPECT_EQ(HotKeyModifiersOf(true, true, true), 7);
  EXPECT_EQ(HotKeyModifiersOf(false, false, false), 0);
  EXPECT_TRUE(HotKeyChoiceComplete(true, false, true, true));
  EXPECT_TRUE(HotKeyChoiceComplete(true, true, false, true));
  EXPECT_FALSE(HotKeyChoiceComplete(true, false, false, true));
  EXPECT_FALSE(HotKeyChoiceComplete(true, true, true, false));
  EXPECT_TRUE(HotKeyChoiceComplete(false, false, false, false));
}

TEST(ShowChoice, ButtonsAndPreferences) {
  EXPECT_EQ(ShowChoiceOf(true, false), ShowChoice::SystrayOnly);
  EXPECT_EQ(ShowChoiceOf(true, true), ShowChoice::Both);
  EXPECT_EQ(ShowChoiceOf(false, true), ShowChoice::TaskbarOnly);
  EXPECT_EQ(ShowChoiceOf(false, false), ShowChoice::TaskbarOnly);
  for (auto choice : {ShowChoice::SystrayOnly, ShowChoice::TaskbarOnly, ShowChoice::Both}) {
    ShowPreferences p = ShowPreferencesOf(choice);
    EXPECT_EQ(ShowChoiceOf(p.showInSystray, p.showInTaskbar), choice);
  }
}

TEST(FontSizeFromText, WholeTextANumber) {
  const std::pair<const char*, std::optional<double>> cases[] = {
      {"11", 11.0}, {" 12 ", 12.0}, {"8.25", 8.25}, {"abc", std::nullopt}, {"", std::nullopt},
      {"11abc", std::nullopt}, {"0", std::nullopt}, {"-4", std::nullopt}, {"1.2.3", std::nullopt},
      {".", std::nullopt}, {"99999", std::nullopt},
  };
  for (const auto& [text, size] : cases) EXPECT_EQ(FontSizeFromText(text), size) << '"' << text << '"';
}

}  // namespace
}  // namespace jotterwk

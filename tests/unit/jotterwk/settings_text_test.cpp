#include "jotterwk/settings/settings_text.h"

#include <gtest/gtest.h>

#include <limits>

#include <map>

namespace jotterwk {
namespace {

constexpr int64_t kInt16Min = -32768, kInt16Max = 32767;

TEST(SettingsReading, EachRuleOverTheSameTexts) {
  struct Case {
    const char* text;
    std::optional<bool> boolean;
    std::optional<int64_t> whole;      // 16-bit whole-number rule
    std::optional<int32_t> leading;    // window values
    std::optional<double> fontSize;
  };
  const Case cases[] = {
      {"True", true, {}, 0, 9},
      {"true", true, {}, 0, 9},
      {"TRUE", true, {}, 0, 9},
      {"False", false, {}, 0, 9},
      {"fAlSe", false, {}, 0, 9},
      {"-1", true, -1, -1, {}},
      {"0", false, 0, 0, 9},
      {"abc", {}, {}, 0, 9},
      {"", {}, {}, 0, 9},
      {"1.5", true, 2, 2, 1.5},
      {"2.5", true, 2, 2, 2.5},
      {"-2.5", true, -2, -2, {}},
      {"3.5", true, 4, 4, 3.5},
      {" 7", true, 7, 7, 7},
      {"7 ", true, 7, 7, 7},
      {"12abc", {}, {}, 12, 12},
      {"8.25", true, 8, 8, 8.25},
      {"0.4", true, 0, 0, 0.4},
      {"1e3", true, 1000, 1000, 1000},
      {"32767", true, 32767, 32767, {}},
      {"32768", true, {}, 32768, {}},
      {"-32769", true, {}, -32769, {}},
      {"+5", true, 5, 5, 5},
      {".5", true, 0, 0, 0.5},
      {"-", {}, {}, 0, 9},
      {"1e999", {}, {}, {}, {}},
      {"99999999999", true, {}, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("text \"") + c.text + "\"");
    EXPECT_EQ(ReadBoolean(c.text), c.boolean);
    EXPECT_EQ(ReadWholeNumber(c.text, kInt16Min, kInt16Max), c.whole);
    EXPECT_EQ(ReadLeadingInteger(c.text), c.leading);
    EXPECT_EQ(ReadFontSize(c.text), c.fontSize);
  }
}

TEST(SettingsReading, ColoursAreTheNumberAtTheStartWithinTwentyFourBits) {
  const std::pair<const char*, std::optional<uint32_t>> cases[] = {
      {"16777215", 16777215u}, {"255", 255u}, {"0", 0u}, {"65280xyz", 65280u}, {"abc", 0u},
      {"16777216", {}}, {"-1", {}}, {"254.5", 254u},
  };
  for (const auto& [text, colour] : cases) EXPECT_EQ(ReadColour(text), colour) << text;
}

TEST(SettingsReading, RoundsHalvesToEven) {
  const std::pair<double, double> cases[] = {
      {0.5, 0}, {1.5, 2}, {2.5, 2}, {-0.5, 0}, {-1.5, -2}, {2.4999, 2}, {2.5001, 3}, {-2.6, -3}};
  for (const auto& [in, out] : cases) EXPECT_EQ(RoundHalfEven(in), out) << in;
}

TEST(SettingsTextForms, WrittenFormsReadBack) {
  EXPECT_EQ(BooleanText(true), "True");
  EXPECT_EQ(BooleanText(false), "False");
  EXPECT_EQ(IntegerText(-40000), "-40000");
  EXPECT_EQ(IntegerText(16777215), "16777215");
  const std::pair<double, const char*> sizes[] = {
      {9, "9"}, {8.25, "8.25"}, {10.5, "10.5"}, {8.123456, "8.1235"}, {12.00001, "12"}, {0.00001, "0"}};
  for (const auto& [points, text] : sizes) {
    EXPECT_EQ(FontSizeText(points), text) << points;
    EXPECT_NEAR(*ReadLeadingNumber(FontSizeText(points)), points, 0.00005);
  }
}

TEST(SettingKeys, TheTwentyThreeKeysInOrderWithTheirDefaults) {
  const char* names[] = {"Left", "Top", "Height", "Width", "ConfirmDelete", "ConfirmPrint", "ConfirmClose",
                         "OnTop", "StartMinimized", "MinOnClose", "ShowInTaskbar", "ShowInSystray", "SaveOnExit",
                         "SaveEvery", "SaveOnMin", "Sorted", "HotKey", "HotKeyCode", "HotKeyModifiers", "TextFont",
                         "TextSize", "TextBackColor", "TextForeColor"};
  ASSERT_EQ(std::size(names), kSettingKeys.size());
  for (size_t i = 0; i < kSettingKeys.size(); ++i) EXPECT_STREQ(kSettingKeys[i].name, names[i]);
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(kSettingKeys[i].defaultText, nullptr);
}

using Store = std::map<std::string, std::string>;

SettingLookup LookupIn(const Store& store) {
  return [&store](const char* key) -> std::optional<std::string> {
    auto found = store.find(key);
    if (found == store.end()) return std::nullopt;
    return found->second;
  };
}

TEST(ReadPreferences, DefaultsWhenNothingIsStored) {
  Store empty;
  Preferences prefs;
  ReadPreferences(LookupIn(empty), prefs);
  EXPECT_TRUE(prefs.bConfirmDelete);
  EXPECT_TRUE(prefs.bConfirmPrint);
  EXPECT_TRUE(prefs.bConfirmClose);
  EXPECT_FALSE(prefs.bOnTop);
  EXPECT_FALSE(prefs.bStartMinimized);
  EXPECT_FALSE(prefs.bMinOnClose);
  EXPECT_FALSE(prefs.bShowInTaskbar);
  EXPECT_TRUE(prefs.bShowInSystray);
  EXPECT_TRUE(prefs.bSaveOnExit);
  EXPECT_EQ(prefs.saveEvery, 0);
  EXPECT_FALSE(prefs.bSaveOnMin);
  EXPECT_FALSE(prefs.bSorted);
  EXPECT_TRUE(prefs.bHotKey);
  EXPECT_EQ(prefs.hotKeyCode, 72);
  EXPECT_EQ(prefs.hotKeyModifiers, 6);
}

TEST(ReadPreferences, AnUnreadableTextKeepsTheVariableAndSkipsOnlyThatKey) {
  Store store{{"ConfirmDelete", "maybe"}, {"ConfirmPrint", "0"}, {"SaveEvery", "99999"}, {"Sorted", "-1"},
              {"HotKeyCode", "12abc"}, {"HotKeyModifiers", "3"}};
  Preferences prefs;
  prefs.bConfirmDelete = false;
  prefs.saveEvery = 5;
  prefs.hotKeyCode = 65;
  ReadPreferences(LookupIn(store), prefs);
  EXPECT_FALSE(prefs.bConfirmDelete);
  EXPECT_FALSE(prefs.bConfirmPrint);
  EXPECT_EQ(prefs.saveEvery, 5);
  EXPECT_TRUE(prefs.bSorted);
  EXPECT_EQ(prefs.hotKeyCode, 65);
  EXPECT_EQ(prefs.hotKeyModifiers, 3);
  EXPECT_TRUE(prefs.bConfirmClose);  // the keys after a bad one are still read
}

TEST(ReadPreferences, WrittenTextsReadBackToTheSameValues) {
  Preferences written;
  written.bConfirmPrint = true;
  written.bMinOnClose = true;
  written.bShowInTaskbar = true;
  written.saveEvery = -3;
  written.bHotKey = true;
  written.hotKeyCode = 123;
  written.hotKeyModifiers = 5;
  Store store;
  for (const auto& [key, text] : PreferenceTexts(written)) store[key] = text;
  EXPECT_EQ(store.size(), 15u);
  Preferences read;
  ReadPreferences(LookupIn(store), read);
  EXPECT_EQ(PreferenceTexts(read), PreferenceTexts(written));
}

TEST(ReadPreferences, PreferenceTextsFollowTheKeyOrder) {
  auto texts = PreferenceTexts(Preferences{});
  ASSERT_EQ(texts.size(), 15u);
  for (size_t i = 0; i < texts.size(); ++i) EXPECT_STREQ(texts[i].first, kSettingKeys[i + 4].name);
}

TEST(NormaliseTrayChoice, BothOffBecomesTaskbarOnly) {
  const struct { bool tray, taskbar, trayAfter, taskbarAfter; } cases[] = {
      {false, false, false, true}, {false, true, false, true}, {true, false, true, false}, {true, true, true, true}};
  for (const auto& c : cases) {
    Preferences prefs;
    prefs.bShowInSystray = c.tray;
    prefs.bShowInTaskbar = c.taskbar;
    NormaliseTrayChoice(prefs);
    EXPECT_EQ(prefs.bShowInSystray, c.trayAfter);
    EXPECT_EQ(prefs.bShowInTaskbar, c.taskbarAfter);
  }
}

TEST(UsableFontName, TakenAsItStandsWhenAFaceNameCanHoldIt) {
  const std::pair<std::string, bool> cases[] = {
      {"Arial", true},
      {"Courier New", true},
      {"", false},
      {std::string(31, 'x'), true},  // a face name's longest
      {std::string(32, 'x'), false},
      {std::string("Ari\0al", 6), false},
  };
  for (const auto& [name, usable] : cases) EXPECT_EQ(UsableFontName(name), usable) << name.size();
}

TEST(OfferedInFontList, NoVerticalFaces) {
  const std::pair<std::string, bool> cases[] = {
      {"MS Gothic", true}, {"@MS Gothic", false}, {"@", false}, {"Name @ home", true}, {"", false},
  };
  for (const auto& [name, offered] : cases) EXPECT_EQ(OfferedInFontList(name), offered) << name;
}

TEST(PlaceToApply, LeftAndTopUpToTheScreenWidthAndHeightBelowIt) {
  const int32_t screenW = 15360, screenH = 11520;
  StoredPlace atEdge{screenW, screenH, screenH, screenW};
  StoredPlace applied = PlaceToApply(atEdge, screenW, screenH);
  EXPECT_EQ(applied.left, screenW);
  EXPECT_EQ(applied.top, screenH);
  EXPECT_FALSE(applied.width);
  EXPECT_FALSE(applied.height);

  StoredPlace inside{-200, 0, screenH - 1, screenW - 1};
  applied = PlaceToApply(inside, screenW, screenH);
  EXPECT_EQ(applied.left, -200);
  EXPECT_EQ(applied.top, 0);
  EXPECT_EQ(applied.width, screenW - 1);
  EXPECT_EQ(applied.height, screenH - 1);

  applied = PlaceToApply(StoredPlace{}, screenW, screenH);
  EXPECT_FALSE(applied.left || applied.top || applied.width || applied.height);
}

// A window left where no monitor shows it comes back within the work area
// (a second monitor's place, 1920 pixels wide, taskbar 40 high at the bottom).
TEST(OntoWorkArea, TheNearestPlaceInsideAndTheCaptionReachableWhenLarger) {
  constexpr int32_t kMost = std::numeric_limits<int32_t>::max(), kLeast = std::numeric_limits<int32_t>::min();
  const ScreenBox work{0, 0, 1920, 1040};
  const struct {
    const char* name;
    ScreenBox window;
    int32_t x, y;
  } cases[] = {
      {"on a monitor to the left, now gone", {-1500, 200, -900, 700}, 0, 200},
      {"beyond the bottom-right corner", {1920, 1080, 2520, 1580}, 1320, 540},
      {"above the top", {300, -900, 900, -400}, 300, 0},
      {"larger than the work area", {-3000, -3000, 1000, 2000}, 0, 0},
      {"already inside", {100, 100, 700, 600}, 100, 100},
      {"at the ends of the number range", {kLeast, kMost - 10, kMost, kMost}, 0, 1030},
  };
  for (const auto& c : cases) {
    const ScreenPoint onto = OntoWorkArea(c.window, work);
    EXPECT_EQ(onto.x, c.x) << c.name;
    EXPECT_EQ(onto.y, c.y) << c.name;
  }
}

}  // namespace
}  // namespace jotterwk

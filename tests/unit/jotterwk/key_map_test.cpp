#include "jotterwk/base/key_map.h"

#include <gtest/gtest.h>

namespace jotterwk {
namespace {

struct KeyCase {
  int code;
  bool shift, ctrl, alt;
  KeyAction action;
};

TEST(MapKeyDown, CtrlAloneTable) {
  const KeyCase cases[] = {
      {65, false, true, false, KeyAction::SelectAll}, {70, false, true, false, KeyAction::Find},
      {77, false, true, false, KeyAction::Minimise},  {78, false, true, false, KeyAction::New},
      {79, false, true, false, KeyAction::Options},   {80, false, true, false, KeyAction::PrintNote},
      {83, false, true, false, KeyAction::SaveAll},   {188, false, true, false, KeyAction::Previous},
      {190, false, true, false, KeyAction::Next},     {66, false, true, false, KeyAction::None},
      {27, false, true, false, KeyAction::None},
  };
  for (const auto& c : cases) EXPECT_EQ(MapKeyDown(c.code, c.shift, c.ctrl, c.alt), c.action) << c.code;
}

TEST(MapKeyDown, CtrlWithAnotherModifierIsNotCtrlAlone) {
  const KeyCase cases[] = {
      {83, true, true, false, KeyAction::None},  {83, false, true, true, KeyAction::None},
      {78, true, true, true, KeyAction::None},   {83, false, false, false, KeyAction::None},
      {83, true, false, false, KeyAction::None}, {83, false, false, true, KeyAction::None},
      {190, false, false, false, KeyAction::None},
  };
  for (const auto& c : cases) EXPECT_EQ(MapKeyDown(c.code, c.shift, c.ctrl, c.alt), c.action) << c.code;
}

TEST(MapKeyDown, FunctionKeysUnderEveryCombinationButCtrlAlone) {
  const std::pair<int, KeyAction> keys[] = {{112, KeyAction::Help}, {113, KeyAction::TimeStamp}, {114, KeyAction::Find}};
  for (const auto& [code, action] : keys) {
    for (int mask = 0; mask < 8; ++mask) {
      bool shift = mask & 1, ctrl = mask & 2, alt = mask & 4;
      bool ctrlAlone = ctrl && !shift && !alt;
      EXPECT_EQ(MapKeyDown(code, shift, ctrl, alt), ctrlAlone ? KeyAction::None : action) << code << " " << mask;
    }
  }
  EXPECT_EQ(MapKeyDown(115, false, false, false), KeyAction::None);  // F4
}

TEST(MapCharacter, OnlyEscapeMinimises) {
  EXPECT_EQ(MapCharacter(27), KeyAction::Minimise);
  for (int code : {0, 13, 26, 28, 65, 255}) EXPECT_EQ(MapCharacter(code), KeyAction::None) << code;
}

TEST(FilterEditorCharacter, TakesTheListedCodesAndDropsTheRest) {
  for (int code = 0; code <= 255; ++code) {
    bool taken = code == 3 || code == 8 || code == 9 || code == 10 || code == 13 || code == 22 || code == 24 ||
                 code == 26 || (code >= 32 && code <= 126) || code >= 160;
    EXPECT_EQ(FilterEditorCharacter(code), taken ? code : 0) << code;
  }
  EXPECT_EQ(FilterEditorCharacter(127), 0);   // Ctrl+Backspace's DEL, no box in the note
  EXPECT_EQ(FilterEditorCharacter(0x96), 0);  // the C1 control, not the en dash
  EXPECT_EQ(FilterEditorCharacter(-106), 0);
}

// The editor receives UTF-16 units: every script and symbol is text, and so
// is each half of a character beyond the first 65,536.
TEST(FilterEditorCharacter, TakesEveryCharacterBeyondTheControls) {
  for (int code : {0x100, 0x2013 /* en dash */, 0x20AC /* euro */, 0x2713 /* check mark */, 0x4E2D /* CJK */,
                   0x0416 /* Cyrillic */, 0xD83D, 0xDE00 /* a surrogate pair's halves */, 0xFEFF, 0xFFFD})
    EXPECT_EQ(FilterEditorCharacter(code), code) << code;
  EXPECT_EQ(FilterEditorCharacter(0x10000), 0);  // no UTF-16 unit
}

// Ctrl+M minimises; its character 13 must not also put a line break in the note.
TEST(IsShortcutCharacter, OnlyTheEnterCharacterUnderCtrlAlone) {
  struct Case {
    int code;
    bool shift, ctrl, alt, dropped;
  } cases[] = {
      {13, false, true, false, true},    // Ctrl+M
      {13, false, false, false, false},  // Enter
      {13, true, false, false, false},   // Shift+Enter
      {13, true, true, false, false},    // Ctrl+Shift+M: no shortcut
      {13, false, true, true, false},    // AltGr comes as Ctrl+Alt
      {10, false, true, false, false},   // Ctrl+Enter: a line feed
      {'m', false, true, false, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(IsShortcutCharacter(c.code, c.shift, c.ctrl, c.alt), c.dropped)
        << c.code << " shift " << c.shift << " ctrl " << c.ctrl << " alt " << c.alt;
}

}  // namespace
}  // namespace jotterwk

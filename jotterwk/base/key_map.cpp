#include "jotterwk/base/key_map.h"

namespace jotterwk {

namespace {

KeyAction MapCtrlAlone(int keyCode) {
  switch (keyCode) {
    case keys::kA: return KeyAction::SelectAll;
    case keys::kF: return KeyAction::Find;
    case keys::kM: return KeyAction::Minimise;
    case keys::kN: return KeyAction::New;
    case keys::kO: return KeyAction::Options;
    case keys::kP: return KeyAction::PrintNote;
    case keys::kS: return KeyAction::SaveAll;
    case keys::kComma: return KeyAction::Previous;
    case keys::kPeriod: return KeyAction::Next;
    default: return KeyAction::None;
  }
}

KeyAction MapOtherCombinations(int keyCode) {
  switch (keyCode) {
    case keys::kF1: return KeyAction::Help;
    case keys::kF2: return KeyAction::TimeStamp;
    case keys::kF3: return KeyAction::Find;
    default: return KeyAction::None;
  }
}

}  // namespace

KeyAction MapKeyDown(int keyCode, bool shift, bool ctrl, bool alt) {
  bool ctrlAlone = ctrl && !shift && !alt;
  return ctrlAlone ? MapCtrlAlone(keyCode) : MapOtherCombinations(keyCode);
}

KeyAction MapCharacter(int characterCode) {
  return characterCode == keys::kEscapeCharacter ? KeyAction::Minimise : KeyAction::None;
}

int FilterEditorCharacter(int code) {
  switch (code) {
    case 3:   // Ctrl+C, copy
    case 8:   // Backspace
    case 9:   // Tab
    case 10:  // line feed, Ctrl+Enter
    case 13:  // Enter
    case 22:  // Ctrl+V, paste
    case 24:  // Ctrl+X, cut
    case 26:  // Ctrl+Z, undo
      return code;
    default:
      break;
  }
  // Below 32, 127 (DEL, what Ctrl+Backspace types: the edit control would
  // put a box into the note) and 128 to 159 are the control characters;
  // every other UTF-16 unit is text, each half of a surrogate pair included.
  constexpr int kLastUnit = 0xFFFF;
  bool printable = (code >= 32 && code < 127) || (code >= 160 && code <= kLastUnit);
  return printable ? code : 0;
}

bool IsShortcutCharacter(int code, bool shift, bool ctrl, bool alt) {
  // Enter with Ctrl types a line feed (10), so a 13 under Ctrl alone is Ctrl+M.
  constexpr int kCtrlMCharacter = 13;
  return code == kCtrlMCharacter && MapKeyDown(keys::kM, shift, ctrl, alt) == KeyAction::Minimise;
}

}  // namespace jotterwk

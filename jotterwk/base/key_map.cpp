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

int FilterEditorCharacter(int ansiCode) {
  switch (ansiCode) {
    case 3:   // Ctrl+C, copy
    case 8:   // Backspace
    case 9:   // Tab
    case 10:  // line feed, Ctrl+Enter
    case 13:  // Enter
    case 22:  // Ctrl+V, paste
    case 24:  // Ctrl+X, cut
    case 26:  // Ctrl+Z, undo
      return ansiCode;
    default:
      break;
  }
  bool printable = (ansiCode >= 32 && ansiCode <= 127) || (ansiCode >= 160 && ansiCode <= 255);
  return printable ? ansiCode : 0;
}

bool IsShortcutCharacter(int ansiCode, bool shift, bool ctrl, bool alt) {
  // Enter with Ctrl types a line feed (10), so a 13 under Ctrl alone is Ctrl+M.
  constexpr int kCtrlMCharacter = 13;
  return ansiCode == kCtrlMCharacter && MapKeyDown(keys::kM, shift, ctrl, alt) == KeyAction::Minimise;
}

}  // namespace jotterwk

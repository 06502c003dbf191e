#pragma once
// The main window's keyboard map: which command a key-down or a typed
// character stands for, and which characters the note editor takes.
namespace jotterwk {

enum class KeyAction {
  None,
  SelectAll,   // the editor's whole text
  Find,        // next occurrence, or open the Find window
  Minimise,
  New,
  Options,
  PrintNote,   // at once, without the confirmation question
  SaveAll,     // also when nothing changed
  Previous,    // when the < button is enabled
  Next,        // when the > button is enabled
  Help,
  TimeStamp,
};

// Virtual-key codes the map knows.
namespace keys {
constexpr int kA = 65, kF = 70, kM = 77, kN = 78, kO = 79, kP = 80, kS = 83;
constexpr int kComma = 188, kPeriod = 190;
constexpr int kF1 = 112, kF2 = 113, kF3 = 114;
constexpr int kEscapeCharacter = 27;
}  // namespace keys

// A key-down with the state of the three modifier keys. The Ctrl table
// applies only to Ctrl held alone; F1 to F3 to every other combination.
KeyAction MapKeyDown(int keyCode, bool shift, bool ctrl, bool alt);

// A character typed anywhere in the main window: only Escape does something.
KeyAction MapCharacter(int characterCode);

// The code the note editor receives for a typed character (a UTF-16 unit):
// the code itself when the editor takes it, 0 to drop it. Control characters
// are dropped but for the editing keys; every other character is taken.
int FilterEditorCharacter(int code);

// True for the character that a Ctrl shortcut's key itself types and the
// editor must not take: Ctrl+M (minimise) comes as the Enter character 13,
// which the filter above lets through for Enter.
bool IsShortcutCharacter(int code, bool shift, bool ctrl, bool alt);

}  // namespace jotterwk

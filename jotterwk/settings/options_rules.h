#pragma once
// Decision rules of the Options dialog, apart from its controls.
#include <cstdint>
#include <string>

namespace jotterwk {

// The minutes box's value: the number at the start of the text (0 when there
// is none), rounded to a whole number with halves to the even one, held to
// the range of the 16-bit interval.
int16_t MinutesFromText(const std::string& text);

// Modifier bits of the hotkey: 1 Alt, 2 Ctrl, 4 Shift.
namespace modifiers {
constexpr int kAlt = 1, kCtrl = 2, kShift = 4;
}
int HotKeyModifiersOf(bool alt, bool ctrl, bool shift);

// A ticked hotkey box needs Ctrl or Alt and a key; an unticked one takes anything.
bool HotKeyChoiceComplete(bool useHotKey, bool alt, bool ctrl, bool keySelected);

// The three tray and taskbar option buttons.
enum class ShowChoice { SystrayOnly, TaskbarOnly, Both };

// The button that stands for the two preferences (both false reads as taskbar only).
ShowChoice ShowChoiceOf(bool showInSystray, bool showInTaskbar);

struct ShowPreferences {
  bool showInSystray;
  bool showInTaskbar;
};
ShowPreferences ShowPreferencesOf(ShowChoice choice);

}  // namespace jotterwk

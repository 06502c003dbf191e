#pragma once
// The keys the Options dialog offers for the hotkey: its key list's entries
// and their virtual-key codes.
#include <string>
#include <vector>

namespace jotterwk {

// "A" to "Z", "0" to "9", "F1" to "F12", in the list's order.
const std::vector<std::string>& HotKeyEntries();

// An entry's virtual-key code: a one-character entry its character code, a
// longer one 111 + the number after its first character. 0 for an entry
// that is neither.
int HotKeyCodeOfEntry(const std::string& entry);

// The list position of a code's entry, -1 when the list has none for it.
int HotKeyEntryIndexOfCode(int code);

}  // namespace jotterwk

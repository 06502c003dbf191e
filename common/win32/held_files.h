#pragma once
// A virus scanner, a sync client or a backup tool often holds a file open
// for a moment just after it changed. A step that failed for that alone is
// tried again until such a hold has had time to pass; then its failure stands.
#include <functional>

namespace win32 {

// Another program has the file open in a way that refuses the step.
bool HeldOpen(unsigned long error);
// The same for a rename or a move: one onto or of a file that another
// program holds open without sharing its deletion is refused as access denied.
bool HeldAgainstReplacing(unsigned long error);

// The step's result once it succeeds, fails for another reason, or the wait
// (about two seconds) is over; GetLastError() then gives the last failure.
bool TriedWhileHeld(const std::function<bool()>& step, bool (*held)(unsigned long error));

}  // namespace win32

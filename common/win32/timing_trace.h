#pragma once
// Timing marks for the start-up benchmark. When the environment variable
// JW_TIMING_TRACE names a file, each mark appends one line to it:
// "mark <name> <QueryPerformanceCounter ticks>" for a moment, or
// "spent <name> <ticks>" for time already counted within the next mark.
// Without the variable a mark costs one check of a flag.
#include <windows.h>

namespace win32 {

void TraceMark(const char* name);
void TraceSpent(const char* name, LONGLONG ticks);
LONGLONG TraceTicks();

}  // namespace win32

#pragma once
// The benchmark process's own peak working set, in MB.
#include <windows.h>
#include <psapi.h>

inline double PeakMemoryMb() {
  PROCESS_MEMORY_COUNTERS counters{sizeof counters};
  if (!GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters)) return 0;
  return static_cast<double>(counters.PeakWorkingSetSize) / (1 << 20);
}

#include "common/win32/timing_trace.h"

#include <cstdio>

namespace win32 {
namespace {

constexpr const char* kVariable = "JW_TIMING_TRACE";

// The trace file, opened at the first mark; none when tracing is off.
HANDLE TraceFile() {
  static HANDLE file = [] {
    char path[MAX_PATH] = {};
    DWORD length = GetEnvironmentVariableA(kVariable, path, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return INVALID_HANDLE_VALUE;
    return CreateFileA(path, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
  }();
  return file;
}

void WriteLine(const char* kind, const char* name, LONGLONG ticks) {
  HANDLE file = TraceFile();
  if (file == INVALID_HANDLE_VALUE) return;
  char line[128];
  int length = std::snprintf(line, sizeof line, "%s %s %lld\n", kind, name, static_cast<long long>(ticks));
  if (length <= 0 || length >= static_cast<int>(sizeof line)) return;
  DWORD written = 0;
  /* ok = */ WriteFile(file, line, static_cast<DWORD>(length), &written, nullptr);
}

}  // namespace

LONGLONG TraceTicks() {
  LARGE_INTEGER now{};
  QueryPerformanceCounter(&now);
  return now.QuadPart;
}

void TraceMark(const char* name) {
  if (TraceFile() != INVALID_HANDLE_VALUE) WriteLine("mark", name, TraceTicks());
}

void TraceSpent(const char* name, LONGLONG ticks) { WriteLine("spent", name, ticks); }

}  // namespace win32
